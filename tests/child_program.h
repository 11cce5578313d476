// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every test that runs another program runs it here: its exit status, its
// standard output and standard error, and whether it ended in time.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct TRun {
    int Status = -1;  // -1 when it did not start, crashed or ran out of time
    QString Out, Err;
    QByteArray OutBytes;
    bool Finished = false;
};

inline TRun RunChild(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                     int milliseconds = 60000, const QString& folder = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    TRun run;
    run.Finished = process.waitForFinished(milliseconds);
    if (!run.Finished)
        process.kill();
    if (run.Finished && process.exitStatus() == QProcess::NormalExit)
        run.Status = process.exitCode();
    run.OutBytes = process.readAllStandardOutput();
    run.Out = QString::fromUtf8(run.OutBytes);
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The built programs.
inline TRun RunKarvelNet(const QStringList& arguments,
                         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                         const QString& folder = {})
{
    return RunChild(QStringLiteral(KARVEL_NET_PATH), arguments, environment, 60000, folder);
}

inline TRun RunKarvelP(const QStringList& arguments,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    return RunChild(QStringLiteral(KARVELP_PATH), arguments, environment);
}
