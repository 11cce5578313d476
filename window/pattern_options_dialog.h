// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small dialog for the pattern options: one row per entry of the
// options' table, each control named by its entry's key.

#include "window/pattern_settings.h"

#include <QDialog>
#include <QWidget>
#include <map>

class TPatternOptionsDialog : public QDialog {
public:
    TPatternOptionsDialog(QWidget* parent, const TPatternChoices& choices);

    // What the controls show now.
    TPatternChoices Choices() const;

    // Closes only on choices that make options; otherwise a box says which
    // field is wrong and why, and the dialog stays open.
    void accept() override;

private:
    std::map<QString, QWidget*> FControls;
};
