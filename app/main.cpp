// KarvelP: draws the development of a truncated cone; with --png, writes the
// window's picture without showing it.

#include "controls/application.h"
#include "window/form_main.h"
#include "window/window_picture.h"

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (AsksForWindowPicture(arguments))
        return WriteWindowPicture(arguments, argv[0]);

    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(FormMain);
    return Application->Run();
}
