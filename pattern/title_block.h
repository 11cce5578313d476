// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing's title block: its name, the shape, the dimensions as typed,
// the options that change the part, and what made it when. The date is left
// out when SOURCE_DATE_EPOCH is set, so that files made again from the same
// input come out the same.

#include "pattern/pattern_options.h"

#include <QStringList>

// shape: what the pattern is of (TPreparedPattern::Title()); dimensions:
// "label word value unit" for each number typed for the shape, its label in
// Japanese and its word in English. The labels are in the options' language.
QStringList TitleBlockLines(const QString& shape, const QStringList& dimensions, const TPatternOptions& options);
