// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain message box (modal, one OK button) and the application's
// standard error box, both titled with the application title.
//
// Tests install an observer: boxes are then handed to it instead of being
// shown, so no person has to close them.

#include "platform/errors.h"

#include <QString>
#include <functional>

enum class TBoxKind { Message, Error };

struct TShownBox {
    TBoxKind Kind;
    QString Title;
    QString Text;
};

using TBoxObserver = std::function<void(const TShownBox&)>;

// Installs observer (an empty one restores real boxes); returns the old one.
TBoxObserver SetBoxObserver(TBoxObserver observer);

void ShowMessage(const QString& text);

void ShowErrorBox(const QString& message);
