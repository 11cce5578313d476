// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number formatting for the figures' texts: a format string with one
// "%[width].<precision>f" directive (and "%%" for a percent sign) applied to
// one extended value, in the user's decimal separator.
//
// The value is rounded as a person rounds by hand: half away from zero,
// judged on its first 15 significant digits. So the double nearest 0.15,
// 0.1499999999999999944..., shows as 0.2, as it was typed. Negative zero,
// and any negative value that rounds to zero, shows without a sign.

#include "platform/extended.h"

#include <QString>

QString Format(const QString& format, Extended value);
