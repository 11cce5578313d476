// karvel-net-gui: karvel-net with the GUI application, for the tiled PDF and
// the window's picture; karvel-net hands such command lines over.

#include "pattern/gui_outputs.h"
#include "platform/application.h"

int main(int argc, char** argv)
{
    // No display is needed: the window draws off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    QTextStream out(stdout), err(stderr);
    return RunKarvelNet(QCoreApplication::arguments().mid(1), out, err, KarvelNetGuiOutputs());
}
