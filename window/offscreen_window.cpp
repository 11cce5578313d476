// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/offscreen_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>

bool ShowWithSurface(TFormMain& form, QSize surface, int milliseconds)
{
    form.resize(surface.width() + form.PanelMain->width(), surface.height());
    form.show();
    QElapsedTimer clock;
    clock.start();
    // The timer fires once the window has been painted, then disables itself.
    while (!form.Image || form.TimerCreate->Enabled()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}
