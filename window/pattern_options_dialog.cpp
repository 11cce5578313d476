// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_options_dialog.h"

#include "controls/controls.h"
#include "controls/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

TPatternOptionsDialog::TPatternOptionsDialog(QWidget* parent, const TPatternChoices& choices) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("型紙の設定"));
    auto* form = new QFormLayout(this);
    for (const TPatternOption& option : PatternOptionTable()) {
        if (option.ShapeMeasure)
            continue;  // the window's cone is the one on the screen
        const QString text = choices.value(option.Key, option.Default);
        QWidget* control = nullptr;
        switch (option.Kind) {
        case TOptionKind::Choice: {
            auto* box = new QComboBox(this);
            for (int i = 0; i < option.Choices.size(); ++i)
                box->addItem(option.ChoiceLabels.isEmpty() ? option.Choices[i] : option.ChoiceLabels[i], option.Choices[i]);
            box->setCurrentIndex(std::max(0, int(option.Choices.indexOf(text))));
            control = box;
            break;
        }
        case TOptionKind::Length: {
            auto* edit = new TEdit(this);
            edit->SetText(text);
            control = edit;
            break;
        }
        case TOptionKind::Count: {
            auto* spin = new QSpinBox(this);
            spin->setRange(option.Least, option.Most);
            spin->setValue(text.toInt());
            control = spin;
            break;
        }
        case TOptionKind::Flag: {
            auto* check = new QCheckBox(this);
            check->setChecked(text == u"true");
            control = check;
            break;
        }
        }
        control->setObjectName(option.Key);
        form->addRow(option.Label, control);
        FControls[option.Key] = control;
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
        PatternOptionsFrom(Choices());
    } catch (const EPatternRejected& rejected) {
        ShowMessage(RefusalText(rejected));
        return;
    }
    QDialog::accept();
}
