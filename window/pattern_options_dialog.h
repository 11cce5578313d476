// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small dialog for the pattern options: one row per entry of the
// options' table, each control named by its entry's key. A length shows its
// unit beside it (the label "<key>-unit") and, while it can't be taken, why
// under it ("<key>-reason"); OK waits until every field can be taken.

#include "window/pattern_settings.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <map>
#include <vector>

class TPatternOptionsDialog : public QDialog {
public:
    TPatternOptionsDialog(QWidget* parent, const TPatternChoices& choices);

    // What the controls show now.
    TPatternChoices Choices() const;

    // Closes only on choices that make options; otherwise a box says which
    // field is wrong and why, and the dialog stays open.
    void accept() override;

private:
    // The length's row, with its unit, and the row of its reason under it.
    void AddLengthRows(QFormLayout* form, const TPatternOption& option, QLineEdit* edit);
    void ShowReasons();
    void ShowUnit();

    std::map<QString, QWidget*> FControls;
    std::map<QString, QLabel*> FReasons;  // by the key of each length
    std::vector<QLabel*> FUnits;
    QPushButton* FOk = nullptr;
};
