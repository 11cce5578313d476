// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_messages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

void KeepQtMessagesOffStandardError()
{
    // The handler serves the whole process; the lambda captures nothing because Qt takes a plain
    // function pointer.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    });
}
