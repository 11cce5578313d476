#include "pattern/length_unit.h"

#include "platform/format_float.h"

QString TLengthUnit::Length(double value) const { return Format(LengthFormat(), value) + u' ' + Name; }

std::optional<TLengthUnit> LengthUnitNamed(const QString& name)
{
    if (name == u"mm")
        return TLengthUnit{name, 1, 1, 50, 5, QStringLiteral("50 mm")};
    if (name == u"cm")
        return TLengthUnit{name, 10, 2, 50, 5, QStringLiteral("5 cm")};
    if (name == u"in")
        return TLengthUnit{name, 25.4, 3, 50.8, 4, QStringLiteral("2 in")};
    return std::nullopt;
}
