// SPDX-License-Identifier: GPL-3.0-or-later
// KarvelP's start-up, ending once its first picture has been painted on the
// screen: the program's own entry sequence, then, after the surface's first
// paint that shows the drawn figures, the surface's size on standard output
// and the stop for the bench (first_picture.h) before the quit.

#include "window/form_main.h"
#include "first_picture.h"
#include "controls/application.h"

#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace {
class QuitAfterFirstPicture : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && FormMain && watched == FormMain->Image && FormMain->OC != 0 && !FSeen) {
            FSeen = true;
            // After the paint itself, which the filter only precedes.
            QTimer::singleShot(0, qApp, [] {
                const QImage& bitmap = FormMain->Image->Bitmap();
                std::printf("%d %d\n", bitmap.width(), bitmap.height());
                std::fflush(stdout);
                StopAtFirstPicture();
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool FSeen = false;
};
}  // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    QuitAfterFirstPicture probe;
    qApp->installEventFilter(&probe);
    Application->Initialize();
    Application->CreateForm(FormMain);
    return Application->Run();
}
