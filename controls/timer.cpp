// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/timer.h"

#include "controls/application.h"
#include "controls/form.h"

#include <QEvent>

// Counts only while enabled and while the window has been painted since its last resize or hide.
// The paint listener sets that flag and arms the timer; the event filter clears it and stops the
// count.
TTimer::TTimer(TForm* owner) : QObject(owner)
{
    owner->installEventFilter(this);
    owner->AddPaintListener([this] {
        FWindowPainted = true;
        Arm();
    });
    connect(&FTimer, &QTimer::timeout, this, [this] {
        if (FEnabled && OnTimer)
            Application->Guarded([this] { OnTimer(this); });
    });
}

void TTimer::SetInterval(int milliseconds)
{
    FInterval = milliseconds;
    if (FTimer.isActive())
        FTimer.start(FInterval);
}

void TTimer::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    if (enabled)
        Arm();
    else
        FTimer.stop();
}

void TTimer::Arm()
{
    // Without the isActive test each repaint would restart the count, and frequent paints could
    // hold off the event indefinitely.
    if (FEnabled && FWindowPainted && !FTimer.isActive())
        FTimer.start(FInterval);
}

bool TTimer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Hide) {
        FWindowPainted = false;
        FTimer.stop();
    }
    return QObject::eventFilter(watched, event);
}
