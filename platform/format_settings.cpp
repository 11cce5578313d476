// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/format_settings.h"

#include <QLocale>

TFormatSettings FormatSettings;

void GetFormatSettings()
{
    const QString point = QLocale::system().decimalPoint();
    // Assigned in both cases, so a repeated call never keeps an earlier locale's separator.
    FormatSettings.DecimalSeparator = point.size() == 1 ? point.front() : QChar(u'.');
}
