// SPDX-License-Identifier: GPL-3.0-or-later
// karvel-net: the development of a truncated cone at true size, for cutting.
//
// Numbers, SVG and DXF need QtCore alone and start as fast as a plain
// console program. A PDF needs Qt Gui: the plugin that paints it is loaded
// from the program's library folder only when a PDF is asked for.

#include "cli/karvel_net.h"
#include "pattern/pdf_maker.h"
#include "platform/errors.h"
#include "platform/save_file.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {
// The PDF plugin in lib/<arch>/karvelp beside this program's bin/, in the
// build as when installed; found from the program's real file, so that a
// symbolic link to it finds it too, and never in the current folder. The
// path stays the bytes the system gave, as an install folder's name need not
// be UTF-8 and Qt's own loader would turn such a byte into another name.
TPdfMaker* LoadPdfMaker(QString& reason)
{
    QByteArray program(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", program.data(), program.size());
    if (length <= 0 || length == program.size()) {
        reason = QStringLiteral("/proc/self/exe: ") + QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    program.truncate(length);
    const QByteArray file = program.left(program.lastIndexOf('/') + 1) + KARVEL_LIBDIR_FROM_BIN "/" +
                            QFile::encodeName(kPdfPluginFile);
    // Loaded for good, as Qt keeps its plugins: the painting lives in it to the end.
    void* library = ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    const auto instance = library ? reinterpret_cast<QObject* (*)()>(::dlsym(library, "qt_plugin_instance")) : nullptr;
    auto* maker = instance ? qobject_cast<TPdfMaker*>(instance()) : nullptr;
    if (!maker)
        reason = library && instance ? DecodeFileName(file) + QStringLiteral(": not karvel-net's PDF plugin")
                                     : QString::fromLocal8Bit(::dlerror());
    return maker;
}
}  // namespace

int main(int argc, char** argv)
{
    EndOnUncaughtErrors();
    HandleSavingSignals();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << DecodeFileName(argv[i]);  // any bytes, as given
    const TKarvelNet command(arguments);

    // No application object sees the user's arguments: only the parser above does.
    int count = 1;
    std::unique_ptr<QCoreApplication> application;
    TPdfWriter pdf;
    if (command.AsksForPdf()) {
        QString reason;
        TPdfMaker* maker = LoadPdfMaker(reason);
        if (!maker) {
            std::fprintf(stderr, "PDF を作る部品を読み込めません。Cannot load the PDF plugin: %s\n", qPrintable(reason));
            return 1;
        }
        application = maker->Application(argv[0]);
        pdf = [maker](const TPreparedPattern& pattern, const TPatternOptions& options) {
            return maker->Pdf(pattern, options);
        };
    } else {
        application = std::make_unique<QCoreApplication>(count, argv);
    }
    // Numbers are read and written with a full stop whatever the locale, as
    // scripts expect: the user's number settings are the window's.
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    QTextStream err(stderr);
    return command.Run(out, err, pdf);
}
