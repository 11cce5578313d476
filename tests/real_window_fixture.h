// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real program in a real X window: a virtual X server (Xvfb) with a
// window manager, as on a user's desktop, and the tools that look at the
// screen and act as a person would.

#include "child_program.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

// Runs a fresh X server and window manager for each test, starts the program in them and reads the
// result back as screenshots and window geometry. SetUp builds env in steps: DISPLAY can go in
// only after Xvfb has printed its number, and Start and Run hand env to the children they launch.
// StartProgram polls Screenshot until enough yellow shows. TearDown stops the processes in the
// reverse of their starting order.
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 800;
inline constexpr int kPanelWidth = 185;

// The limit counts the sleeps, not the time spent inside the condition. With 30000, as in
// StartProgram, there are up to 300 sleeps and 301 tests, so slow screenshots stretch the wait. A
// limit of zero still tests the condition once.
inline bool WaitUntil(const std::function<bool()>& condition, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 100) {
        if (condition())
            return true;
        QThread::msleep(100);
    }
    return condition();
}

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "openbox", "import", "xdotool", "xwininfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";

        env = QProcessEnvironment::systemEnvironment();
        // An inherited platform choice such as offscreen would keep the program's window off the X
        // display.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // Xvfb takes a display number nobody uses and says which, so that
        // two of these tests can run at once.
        xvfb.setProcessEnvironment(env);
        xvfb.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
        ASSERT_TRUE(xvfb.waitForStarted(5000));
        // No event loop runs here, so waitForReadyRead is what takes in the server's output. A
        // whole line is required, because a number read before its newline could be cut short.
        ASSERT_TRUE(WaitUntil(
            [&] {
                xvfb.waitForReadyRead(100);
                return xvfb.canReadLine();
            },
            10000))
            << "Xvfb named no display: " << xvfb.readAllStandardError().toStdString();
        display = xvfb.readLine().trimmed().toInt();
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
        Start(windowManager, QStringLiteral("openbox"), {});
        // A started process is not yet a window manager at work; the pause gives it time to take
        // over the screen.
        QThread::msleep(500);
    }

    void TearDown() override
    {
        // Clients go before the server, which would otherwise take their connection away while
        // they run. After a skipped SetUp the processes are NotRunning and are passed over.
        for (QProcess* p : {&program, &windowManager, &xvfb}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000))
                    p->kill();
                // Collects a process that had to be killed, so that its QProcess is not destroyed
                // while it still runs.
                p->waitForFinished(1000);
            }
        }
    }

    void Start(QProcess& process, const QString& command, const QStringList& arguments)
    {
        process.setProcessEnvironment(env);
        // Error output joins standard output, so the readAll in StartProgram's failure message
        // also shows what the program wrote to stderr.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(command, arguments);
        ASSERT_TRUE(process.waitForStarted(5000)) << command.toStdString();
    }

    QByteArray Run(const QString& command, const QStringList& arguments)
    {
        return RunChild(command, arguments, env, 10000).OutBytes;
    }

    QImage Screenshot()
    {
        QImage shot;
        shot.loadFromData(Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                         QStringLiteral("png:-")}),
                          "PNG");
        // RGB32 pixels have alpha 0xFF, as qRgb values do, so Count can compare them whole. Data
        // that does not load leaves a null image, which StartProgram tests for.
        return shot.convertToFormat(QImage::Format_RGB32);
    }

    static int Count(const QImage& image, QRect area, QRgb color)
    {
        int n = 0;
        // Clipping keeps pixel() inside the image; an area wholly outside becomes empty and counts
        // 0.
        area &= image.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) == color;
        return n;
    }

    // Starts the program and waits for its first picture.
    QImage StartProgram()
    {
        Start(program, QStringLiteral(KARVELP_PATH), {});
        QImage shot;
        const bool drawn = WaitUntil(
            [&] {
                shot = Screenshot();
                return !shot.isNull() && Count(shot, shot.rect(), qRgb(255, 255, 0)) > 1000;
            },
            30000);
        EXPECT_TRUE(drawn) << "no picture on the screen; the program said: "
                           << program.readAll().toStdString();
        return shot;
    }

    // The client area of the program's window of that title on the screen.
    QRect WindowGeometry(const QString& title = QStringLiteral("円錐台の展開図"))
    {
        const QString out = QString::fromUtf8(Run(QStringLiteral("xwininfo"), {QStringLiteral("-name"), title}));
        QRect r;
        for (QString line : out.split(u'\n')) {
            line = line.trimmed();
            // A line "Width: 800" yields 800. Lines without a number yield 0, which does no harm
            // unless one of the prefixes below matches.
            const int v = line.section(u':', 1).trimmed().toInt();
            // moveLeft and moveTop keep the size, setWidth and setHeight keep the corner, so the
            // order of the lines does not matter. If no line matches, the rectangle stays null.
            if (line.startsWith(u"Absolute upper-left X:")) r.moveLeft(v);
            if (line.startsWith(u"Absolute upper-left Y:")) r.moveTop(v);
            if (line.startsWith(u"Width:")) r.setWidth(v);
            if (line.startsWith(u"Height:")) r.setHeight(v);
        }
        return r;
    }

    bool ProgramEndsCleanly()
    {
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        return program.waitForFinished(10000) && program.exitStatus() == QProcess::NormalExit &&
               program.exitCode() == 0;
    }

    int display = 0;
    QProcessEnvironment env;
    QProcess xvfb, windowManager, program;
};
