// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern window's fields, one row of a form each: an option of the
// options' table (a list for a choice, a box of digits for a count, a check
// box for a flag, an edit box for the rest) or a number of the shape, each
// control named by its key. Beside a field stands its unit (a length's
// follows the pattern's unit) and range; under a field typed into, while its
// text can't be taken, why, in the words of the pattern's refusal. The
// reason is part of its field's row: shown or hidden, it moves no other row.

#include "pattern/choices.h"
#include "shapes/shape_registry.h"

#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <QObject>
#include <QWidget>
#include <functional>
#include <map>

class TPatternFields : public QObject {
public:
    // The fields' widgets are children of owner.
    explicit TPatternFields(QWidget* owner);

    // Each adds its row to the grid: the label, and the control beside it;
    // an option beside another's field goes on that row, after label.
    void AddOption(QGridLayout* grid, const TPatternOption& option, const QString& text, const QString& beside = {},
                   const QString& label = {});
    void AddNumber(QGridLayout* grid, const TShapeField& field, const QString& text);

    QWidget* Control(const QString& key) const { return FFields.at(key).Control; }
    // What the field shows, as the option's or the number's text; digits
    // typed full width read as the command line's (TypedNumberText).
    QString Text(const QString& key) const;
    // Of a field typed into.
    void SetText(const QString& key, const QString& text);
    // The texts of the fields of keys.
    QMap<QString, QString> Texts(const QStringList& keys) const;

    // A field shown again says why it can't be taken at the next ShowReasons.
    void SetShown(const QString& key, bool shown);
    void SetLabel(const QString& key, const QString& label);
    void SetEnabled(const QString& key, bool enabled);
    // A list offers only the choices of names (its option's, in their
    // order) and shows chosen.
    void SetChoices(const QString& key, const QStringList& names, const QString& chosen);
    // The keys of the fields that hold a length in the pattern's unit.
    QStringList LengthKeys() const;
    // The name of the pattern's unit, beside every length.
    void ShowUnit(const QString& unit);

    // Marks each field typed into that is shown and enabled with why its
    // text can't be taken; true when all can.
    bool ShowReasons();

    // Called whenever a field changes.
    std::function<void()> OnChange;

private:
    struct TField {
        QWidget* Control = nullptr;
        QLabel* Label = nullptr;
        QWidget* Row = nullptr;    // the control, its unit and its reason
        QLabel* Unit = nullptr;    // a length's, which follows the pattern's unit
        QLabel* Reason = nullptr;  // a field typed into, under the control
        bool Shown = true;
    };
    // The form's row: the label, and beside it the control with its unit
    // and, for a field typed into, the reason under them.
    void AddRow(QGridLayout* grid, const QString& key, const QString& label, QWidget* control, const QString& unit,
                bool length, const QString& beside = {});
    void Changed();

    QWidget* FOwner;
    std::map<QString, TField> FFields;
};
