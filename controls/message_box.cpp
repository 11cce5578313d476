// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/message_box.h"

#include "controls/application.h"

#include <QMessageBox>

namespace {
// Both kinds of box go through Show, which hands them to the installed observer or else blocks in
// a modal dialog until it is closed. The observer is a function-local static, so it is constructed
// at first use.
TBoxObserver& Observer()
{
    static TBoxObserver observer;
    return observer;
}

void Show(TBoxKind kind, const QString& text)
{
    const QString title = Application ? Application->Title() : QString();
    if (Observer()) {
        Observer()({kind, title, text});
        return;
    }
    QMessageBox box(kind == TBoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok);
    // The message may quote what the user typed, tags and all.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
}  // namespace

// The exchange hands back the previous observer, so a caller can reinstall it afterwards.
TBoxObserver SetBoxObserver(TBoxObserver observer) { return std::exchange(Observer(), std::move(observer)); }

void ShowMessage(const QString& text) { Show(TBoxKind::Message, text); }

void ShowErrorBox(const QString& message) { Show(TBoxKind::Error, ErrorBoxText(message)); }
