// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text-to-number conversion.
//
// Accepted, and nothing else:
//   spaces* [+|-] digits-with-at-most-one-separator [(E|e) [+|-] digits*] spaces*
// where the mantissa needs at least one digit or the separator (a lone
// separator reads as 0), the separator is FormatSettings.DecimalSeparator,
// "spaces" are U+0020 only, and exponent digits are read only while the
// exponent so far is below 500 (a digit left over makes the text invalid).
// The value is formed in extended precision. Any other text, or a value
// beyond the extended range, raises EConvertError naming the whole text.

#include "platform/extended.h"

#include <QString>

Extended StrToFloat(const QString& text);
