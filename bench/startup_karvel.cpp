// KarvelP's start-up, ending once its first picture has been painted on the
// screen: the program's own entry sequence, then a quit after the surface's
// first paint that shows the drawn figures.

#include "app/form_main.h"
#include "platform/application.h"

#include <QEvent>
#include <QTimer>

namespace {
class QuitAfterFirstPicture : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && FormMain && watched == FormMain->Image && FormMain->OC != 0)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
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
