// karvel-net: the development of a truncated cone at true size, for cutting.

#include "pattern/cli.h"
#include "platform/application.h"
#include "platform/format_settings.h"

#include <QCoreApplication>
#include <memory>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // Numbers need no display: only a picture or a PDF starts the GUI
    // application, and then off screen unless told otherwise.
    std::unique_ptr<TApplication> gui;
    std::unique_ptr<QCoreApplication> core;
    if (KarvelNetNeedsGui(arguments)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        gui = std::make_unique<TApplication>(argc, argv);
    } else {
        core = std::make_unique<QCoreApplication>(argc, argv);
        GetFormatSettings();
    }
    QTextStream out(stdout), err(stderr);
    return RunKarvelNet(arguments, out, err);
}
