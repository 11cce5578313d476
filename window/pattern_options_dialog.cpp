// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_options_dialog.h"

#include "controls/controls.h"
#include "controls/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>

namespace {
// The unit's key in the options' table, which the lengths are in.
const QString kUnitKey = QStringLiteral("unit");
}  // namespace

// Builds a control for each option that isn't a measure of the shape and keeps it in FControls
// under its key, where ShowUnit, ShowReasons and Choices find it. Controls get their text before
// their signals are connected, so ShowReasons can't run while FOk is still null; the first
// ShowUnit and ShowReasons are called by hand at the end.
TPatternOptionsDialog::TPatternOptionsDialog(QWidget* parent, const TPatternChoices& choices) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("型紙の設定"));
    auto* form = new QFormLayout(this);
    // The dialog grows and shrinks with the reasons shown.
    form->setSizeConstraint(QLayout::SetFixedSize);
    for (const TPatternOption& option : PatternOptionTable()) {
        if (option.ShapeMeasure)
            continue;  // the window's cone is the one on the screen
        // A key missing from choices shows the table's default.
        const QString text = choices.value(option.Key, option.Default);
        QWidget* control = nullptr;
        switch (option.Kind) {
        case TOptionKind::Choice: {
            auto* box = new QComboBox(this);
            // Each item carries the option's text as its data and shows the label, if there is
            // one. ShowUnit and Choices read the data, so labels can be reworded without changing
            // what is stored.
            for (int i = 0; i < option.Choices.size(); ++i)
                box->addItem(option.ChoiceLabels.isEmpty() ? option.Choices[i] : option.ChoiceLabels[i], option.Choices[i]);
            // indexOf gives -1 for a text that isn't in the list; max turns that into 0, the first
            // choice, so that the box isn't left without a selection.
            box->setCurrentIndex(std::max(0, int(option.Choices.indexOf(text))));
            control = box;
            break;
        }
        case TOptionKind::Length:
        case TOptionKind::Angle:
        case TOptionKind::Sheet: {
            auto* edit = new TEdit(this);
            edit->SetText(text);
            control = edit;
            break;
        }
        case TOptionKind::Count: {
            auto* spin = new QSpinBox(this);
            spin->setRange(option.Least, option.Most);
            // toInt gives 0 for a text that is no number, and the box pulls a value outside its
            // range to the nearer end: with a range of 1 to 20, "abc" shows 1 and "50" shows 20.
            // The range has to be set first for this.
            spin->setValue(text.toInt());
            control = spin;
            break;
        }
        case TOptionKind::Flag: {
            auto* check = new QCheckBox(this);
            // Only the exact text "true" checks the box, the same word Choices writes back.
            check->setChecked(text == u"true");
            control = check;
            break;
        }
        }
        control->setObjectName(option.Key);
        FControls[option.Key] = control;
        if (option.Kind == TOptionKind::Length)
            AddLengthRows(form, option, static_cast<QLineEdit*>(control));
        else
            form->addRow(option.Label, control);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    FOk = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);

    // The table must have a choice with this key: at() throws when there is none, and the cast
    // isn't checked.
    connect(static_cast<QComboBox*>(FControls.at(kUnitKey)), &QComboBox::currentIndexChanged, this,
            &TPatternOptionsDialog::ShowUnit);
    ShowUnit();
    ShowReasons();
}

void TPatternOptionsDialog::AddLengthRows(QFormLayout* form, const TPatternOption& option, QLineEdit* edit)
{
    auto* field = new QHBoxLayout;
    auto* unit = new QLabel(this);
    unit->setObjectName(option.Key + QStringLiteral("-unit"));
    field->addWidget(edit);
    field->addWidget(unit);
    form->addRow(option.Label, field);

    auto* reason = new QLabel(this);
    reason->setObjectName(option.Key + QStringLiteral("-reason"));
    reason->setTextFormat(Qt::PlainText);  // it quotes what was typed
    reason->setWordWrap(true);
    // Wrapped to the dialog's width rather than widening it.
    reason->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette red = reason->palette();
    red.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
    reason->setPalette(red);
    form->addRow(reason);

    // Both labels are children of the dialog, which deletes them; FUnits and FReasons only point
    // to them.
    FUnits.push_back(unit);
    FReasons[option.Key] = reason;
    connect(edit, &QLineEdit::textChanged, this, &TPatternOptionsDialog::ShowReasons);
}

// Tests each length's text by itself and greys OK when one is refused: of three lengths with the
// second refused, taken goes true, false, false. Every reason is still updated, as the loop
// doesn't stop early. Only lengths are in FReasons; the other controls' texts are tried in
// accept().
void TPatternOptionsDialog::ShowReasons()
{
    bool taken = true;
    for (const auto& [key, reason] : FReasons) {
        const QString refusal = RefusalOf(key, static_cast<QLineEdit*>(FControls.at(key))->text());
        reason->setText(refusal);
        reason->setVisible(!refusal.isEmpty());
        taken = taken && refusal.isEmpty();
    }
    FOk->setEnabled(taken);
}

void TPatternOptionsDialog::ShowUnit()
{
    const QString unit = static_cast<QComboBox*>(FControls.at(kUnitKey))->currentData().toString();
    for (QLabel* label : FUnits)
        label->setText(unit);
}

// The type of each control tells how to read it back into the text form of the table; a TEdit is
// met as a QLineEdit. A control of a new type needs a branch here, or its key is left out of the
// result.
TPatternChoices TPatternOptionsDialog::Choices() const
{
    TPatternChoices choices;
    for (const auto& [key, control] : FControls) {
        if (auto* box = qobject_cast<QComboBox*>(control))
            choices[key] = box->currentData().toString();
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            choices[key] = edit->text();
        else if (auto* spin = qobject_cast<QSpinBox*>(control))
            choices[key] = QString::number(spin->value());
        else if (auto* check = qobject_cast<QCheckBox*>(control))
            choices[key] = check->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return choices;
}

void TPatternOptionsDialog::accept()
{
    try {
        // The options made are dropped; the call is there for its exception, which names what is
        // refused. OK and a direct call of accept() both pass this test.
        PatternOptionsFrom(Choices());
    } catch (const EPatternRejected& rejected) {
        ShowMessage(RefusalText(rejected));
        return;
    }
    QDialog::accept();
}
