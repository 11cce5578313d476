// SPDX-License-Identifier: GPL-3.0-or-later
// KarvelP: draws the development of a truncated cone; with --png, writes the
// window's picture without showing it; with --version, prints its version.

#include "controls/application.h"
#include "window/form_main.h"
#include "platform/errors.h"
#include "platform/save_file.h"
#include "window/window_picture.h"

#include <cstdio>

int main(int argc, char** argv)
{
    EndOnUncaughtErrors();
    HandleSavingSignals();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << DecodeFileName(argv[i]);  // any bytes, as given
    // Answered before any application exists, so that it needs no display;
    // output that was lost is no success, as in karvel-net.
    if (arguments.contains(QStringLiteral("--version")))
        return std::fputs("KarvelP " KARVEL_VERSION "\n", stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
    if (AsksForWindowPicture(arguments))
        return WriteWindowPicture(arguments, argv[0]);

    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(FormMain);
    return Application->Run();
}
