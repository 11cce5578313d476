// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_messages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

// Installs a process-wide Qt message handler that drops everything but a fatal message, which it
// prints before _Exit ends the process without running destructors.
void KeepQtMessagesOffStandardError()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtFatalMsg)
            return;
        std::fprintf(stderr, "Qt が止まりました。Qt cannot go on: %s\n", message.toUtf8().constData());
        std::_Exit(1);
    });
}
