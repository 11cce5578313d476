// karvel-net: the development of a truncated cone at true size, for cutting.
//
// This program needs QtCore alone, so that the numbers, the SVG and the DXF
// start as fast as a plain console program. A PDF or the window's picture
// needs the GUI application: for those the same command line goes to
// karvel-net-gui, which replaces this process.

#include "pattern/cli.h"
#include "platform/format_settings.h"

#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {
// Beside this program in the build, in libexec when installed.
std::filesystem::path GuiProgram()
{
    const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (const auto& candidate : {here / "karvel-net-gui", here / KARVEL_NET_GUI_FROM_BIN})
        if (std::filesystem::exists(candidate))
            return candidate;
    return {};
}
}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    if (KarvelNetNeedsGui(arguments)) {
        std::error_code ignored;
        const std::filesystem::path gui = std::filesystem::exists("/proc/self/exe", ignored) ? GuiProgram() : "";
        if (!gui.empty()) {
            argv[0] = const_cast<char*>(gui.c_str());
            execv(gui.c_str(), argv);
        }
        std::fprintf(stderr, "karvel-net-gui を起動できません。Cannot start karvel-net-gui for --pdf or --png.\n");
        return 1;
    }

    QCoreApplication application(argc, argv);
    GetFormatSettings();
    QTextStream out(stdout), err(stderr);
    return RunKarvelNet(arguments, out, err);
}
