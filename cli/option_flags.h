// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's spelling of the pattern options: "--" and the option's
// key. The core names an option by its key alone; karvel-net words it here,
// as the window words it by its field's label.

#include "pattern/choices.h"
#include "pattern/pattern_options.h"

#include <QString>

QString OptionFlag(const QString& key);

// The option of the table that word names, or none.
const TPatternOption* OptionOfFlag(const QString& word);

// A refusal as the command line words it: the option's name first, when it
// is about one.
QString RefusalText(const EPatternRejected& rejected);
