// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Font faces. The form asks for the Windows Japanese gothic faces by name;
// where they are not installed (any machine but Windows) the names stand for
// the installed Japanese gothic faces of the same kind, proportional and
// fixed, so that every Japanese text and U+309C shows, never as boxes.

#include <QFont>
#include <QString>

inline const QString kProportionalGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kFixedGothic = QStringLiteral("ＭＳ ゴシック");

// Registers the substitutes once; called by the application's start-up.
void RegisterFontSubstitutes();

// A font of the given face whose character height is pixelHeight pixels
// (the form description's negative font heights).
QFont MakeFont(const QString& face, int pixelHeight);
