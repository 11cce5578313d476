// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt console program: a core application that prints one line.
// The yardstick for karvel-net's measurements without a window; it links Qt
// Core only.

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "{}" << Qt::endl;
    return 0;
}
