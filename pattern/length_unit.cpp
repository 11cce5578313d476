#include "pattern/length_unit.h"

#include "platform/format_float.h"

QString TLengthUnit::Length(double value) const { return Format(LengthFormat(), value) + u' ' + Name; }
