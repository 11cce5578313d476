// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, split at NUL bytes into an argument vector, run through
// karvel-net's parser and writers in a scratch folder: it ends with status
// 0, 1 or 2, a message on standard error whenever it is not 0, and writes
// files only when it succeeds. The PDF is left out (it needs Qt Gui).

#include "cli/karvel_net.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_karvel_net";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    (void)application;

    QStringList arguments;
    for (const QByteArray& part : QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0')) {
        // Names stay in the scratch folder.
        QString argument = QString::fromUtf8(part);
        arguments << argument.replace(u'/', u'_');
    }
    // Huge pieces counts and sizes are refused by the parser; keep each run short.
    if (arguments.size() > 32)
        return 0;

    // A folder of its own for each run, so that no run sees another's files.
    QTemporaryDir scratch;
    const QDir folder(scratch.path());
    const QString here = QDir::currentPath();
    QDir::setCurrent(scratch.path());
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString errors;
    QTextStream err(&errors);
    const int status = TKarvelNet(arguments).Run(out, err);
    err.flush();
    const bool wrote = !folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
    QDir::setCurrent(here);

    if (status != 0 && status != 1 && status != 2)
        std::abort();
    if ((status != 0) != !errors.isEmpty())
        std::abort();
    if (status != 0 && wrote)
        std::abort();
    return 0;
}
