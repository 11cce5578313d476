// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// karvel-net's pattern files for comparison with the window's, and the
// answers to the window's modal dialogs in headless tests.

#include "child_program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs karvel-net; its standard error when it failed.
inline QString RunKarvelNetProgram(const QStringList& arguments)
{
    const TRun run = RunKarvelNet(arguments);
    if (!run.Finished)
        return QStringLiteral("karvel-net did not finish");
    return run.Status == 0 ? QString() : run.Err;
}

// A PDF's bytes less the moment it was made, the one thing that differs
// between two runs of the writer.
inline QByteArray WithoutPdfDates(QByteArray pdf)
{
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[^)]*\\)|/ID \\[[^\\]]*\\]"));
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

// Runs act on the first modal dialog of type Dialog that opens while the
// answer lives, and closes the dialog if act left it open; any other modal
// widget is closed and noted, so that a test never waits for a person.
template <class Dialog>
class TModalAnswer {
public:
    explicit TModalAnswer(std::function<void(Dialog*)> act) : FAct(std::move(act))
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (modal == FDialog) {
                modal->close();
            } else if (auto* dialog = dynamic_cast<Dialog*>(modal); dialog && !FAnswered) {
                FAnswered = true;
                FDialog = dialog;
                FAct(dialog);
            } else {
                FUnexpected << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        FTimer.start(10);
    }
    bool Answered() const { return FAnswered; }
    QStringList Unexpected() const { return FUnexpected; }

private:
    std::function<void(Dialog*)> FAct;
    QTimer FTimer;
    bool FAnswered = false;
    QPointer<QWidget> FDialog;  // null once that dialog is gone
    QStringList FUnexpected;
};
