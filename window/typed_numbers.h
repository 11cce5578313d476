// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as a person types them into the pattern window. With the input
// method on, digits come full width and the full stop as 。 or ．; the window
// reads them as the command line's digits, while the main window keeps its
// own strict rule. A change of the pattern's unit converts the lengths typed
// rather than reading the same digits in the new unit.

#include "pattern/length_unit.h"

#include <QString>

// text with full-width digits, signs, letters and spaces as their ASCII
// forms (Unicode's compatibility forms), and 。 as the full stop.
QString TypedNumberText(const QString& text);

// The text of a length typed in from, as the same length in to: a number,
// or a stock sheet's "WxH". A text that is neither is kept as it is.
QString LengthTextIn(const QString& text, const TLengthUnit& from, const TLengthUnit& to);
