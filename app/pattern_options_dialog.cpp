/*
 * Builds a form with one control per entry of PatternSettings() and reads it back as a map of key
 * to text. The constructor fills the controls and keeps them in FControls, Choices() walks that
 * map, and accept() puts the texts through PatternOptionsFrom() before the dialog may close. A new
 * entry needs a change here only if it brings a new TSettingKind.
 */
#include "app/pattern_options_dialog.h"

#include "platform/application.h"
#include "platform/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

TPatternOptionsDialog::TPatternOptionsDialog(QWidget* parent, const TPatternChoices& choices) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("型紙の設定"));
    auto* form = new QFormLayout(this);
    for (const TPatternSetting& setting : PatternSettings()) {
        const QString text = choices.value(setting.Key, setting.Default);
        QWidget* control = nullptr;
        switch (setting.Kind) {
        case TSettingKind::Choice: {
            auto* box = new QComboBox(this);
            box->addItems(setting.Choices);
            // A text that is not in the list leaves the box at its first item, since the box is
            // not editable.
            box->setCurrentText(text);
            control = box;
            break;
        }
        case TSettingKind::Number: {
            auto* edit = new TEdit(this);
            edit->SetText(text);
            control = edit;
            break;
        }
        case TSettingKind::Flag: {
            auto* check = new QCheckBox(this);
            check->setChecked(text == u"true");
            control = check;
            break;
        }
        }
        control->setObjectName(setting.Key);
        form->addRow(setting.Label, control);
        FControls[setting.Key] = control;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

TPatternChoices TPatternOptionsDialog::Choices() const
{
    TPatternChoices choices;
    for (const auto& [key, control] : FControls) {
        // The control's class, not the setting's kind, decides how it is read, so a new kind of
        // control needs its own branch or its key is left out.
        if (auto* box = qobject_cast<QComboBox*>(control))
            choices[key] = box->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            choices[key] = edit->text();
        else if (auto* check = qobject_cast<QCheckBox*>(control))
            choices[key] = check->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return choices;
}

void TPatternOptionsDialog::accept()
{
    // Set only after the conversion returns: a number that raises leaves it false, and the dialog
    // stays open with the typed text. The converted options are dropped; the caller gets text from
    // Choices().
    bool readable = false;
    Application->Guarded([&] {
        PatternOptionsFrom(Choices());
        readable = true;
    });
    if (readable)
        QDialog::accept();
}
