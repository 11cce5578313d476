// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's number settings, read from the system locale at start-up.

#include <QChar>

struct TFormatSettings {
    QChar DecimalSeparator = u'.';
};

extern TFormatSettings FormatSettings;

// Reads the decimal separator of the user's locale; a locale whose separator
// is not one character keeps ".".
void GetFormatSettings();
