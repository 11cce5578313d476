// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern options the window's user chooses, kept between runs: each as
// the text the user chose or typed, by the key of its row in the options'
// table (PatternOptionTable()), so that the pattern window, the settings file and
// the writers' options are made from that one table.

#include "pattern/pattern_options.h"
#include "shapes/shape_registry.h"

#include <QMap>
#include <QString>

// Key to text, every key of the table present.
using TPatternChoices = QMap<QString, QString>;

TPatternChoices DefaultPatternChoices();

// The choices kept from the last run; a value that is not one of an entry's
// choices, or is missing, gives that entry's default.
TPatternChoices LoadPatternChoices();
void StorePatternChoices(const TPatternChoices& choices);

// The pattern window's shape, a kind's name, kept from the last run; the
// first kind when none or no kind of that name was kept.
QString LoadShapeName();
void StoreShapeName(const QString& name);

// The texts of each shape's numbers as they were last typed for it, by key,
// kept from the last run; a text missing or that can't be taken is left out.
QMap<QString, QString> LoadShapeNumbers(const TShapeKind& kind);
void StoreShapeNumbers(const TShapeKind& kind, const QMap<QString, QString>& texts);

// Why text can't be the choice of the entry of that key, or the number of
// the shape of that key, in the window's plain Japanese (the refusal's
// Japanese words, 「数を入れてください。」 for an empty field), empty when it can.
QString RefusalOf(const QString& key, const QString& text);

// The Japanese part of a message of the pattern's, which says it in
// Japanese and then in English: up to the 。 that the English follows.
QString JapanesePart(const QString& message);

// A refusal as the window words it: the field's label first, Japanese only.
QString RefusalText(const EPatternRejected& rejected);

// The pattern window's size and place (QWidget::saveGeometry), empty
// before it was first closed.
QByteArray LoadPatternWindowGeometry();
void StorePatternWindowGeometry(const QByteArray& geometry);

// Where the last pattern was saved and as what type (a file dialog filter);
// empty before the first save.
struct TLastPatternFile {
    QString Folder;
    QString Filter;
};
TLastPatternFile LoadLastPatternFile();
void StoreLastPatternFile(const TLastPatternFile& last);
