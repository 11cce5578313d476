// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/length_unit.h"

#include "platform/format_float.h"

#include <QLocale>

#include <cmath>

QString TLengthUnit::Length(double value) const { return Format(LengthFormat(), value) + u' ' + Name; }

QString TLengthUnit::Given(double value) const
{
    // The shortest digits that read back as the same double, so 28.85 stays 28.85 whatever
    // Decimals is.
    return QString::number(value, 'g', QLocale::FloatingPointShortest) + u' ' + Name;
}

double TLengthUnit::RoundedDown(double value) const
{
    // A whole power of ten, so that a bound of whole units stays whole.
    const double scale = std::pow(10.0, Decimals);
    return std::floor(value * scale) / scale;
}
