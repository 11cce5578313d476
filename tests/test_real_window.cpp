// The real program in a real X window: a virtual X server (Xvfb) with a
// window manager, as on a user's desktop. Looks at what the screen shows and
// closes the program both ways a user can.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
constexpr int kPanelWidth = 185;

bool WaitUntil(const std::function<bool()>& condition, int milliseconds)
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

        // A display number nobody uses.
        for (display = 90; QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)); ++display) {
        }
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));

        Start(xvfb, QStringLiteral("Xvfb"),
              {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
               QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight), QStringLiteral("-nolisten"),
               QStringLiteral("tcp")});
        ASSERT_TRUE(WaitUntil([&] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 10000));
        Start(windowManager, QStringLiteral("openbox"), {});
        QThread::msleep(500);
    }

    void TearDown() override
    {
        for (QProcess* p : {&program, &windowManager, &xvfb}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000))
                    p->kill();
                p->waitForFinished(1000);
            }
        }
    }

    void Start(QProcess& process, const QString& command, const QStringList& arguments)
    {
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(command, arguments);
        ASSERT_TRUE(process.waitForStarted(5000)) << command.toStdString();
    }

    QByteArray Run(const QString& command, const QStringList& arguments)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(command, arguments);
        p.waitForFinished(10000);
        return p.readAllStandardOutput();
    }

    QImage Screenshot()
    {
        QImage shot;
        shot.loadFromData(Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                         QStringLiteral("png:-")}),
                          "PNG");
        return shot.convertToFormat(QImage::Format_RGB32);
    }

    static int Count(const QImage& image, QRect area, QRgb color)
    {
        int n = 0;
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

    // The client area of the program's window on the screen.
    QRect WindowGeometry()
    {
        const QString out = QString::fromUtf8(
            Run(QStringLiteral("xwininfo"), {QStringLiteral("-name"), QStringLiteral("円錐台の展開図")}));
        QRect r;
        for (QString line : out.split(u'\n')) {
            line = line.trimmed();
            const int v = line.section(u':', 1).trimmed().toInt();
            if (line.startsWith(u"Absolute upper-left X:")) r.moveLeft(v);
            if (line.startsWith(u"Absolute upper-left Y:")) r.moveTop(v);
            if (line.startsWith(u"Width:")) r.setWidth(v);
            if (line.startsWith(u"Height:")) r.setHeight(v);
        }
        return r;
    }

    bool ProgramEndsCleanly()
    {
        return program.waitForFinished(10000) && program.exitStatus() == QProcess::NormalExit &&
               program.exitCode() == 0;
    }

    int display = 90;
    QProcessEnvironment env;
    QProcess xvfb, windowManager, program;
};

TEST_F(RealWindowTest, FillsTheScreenWithBothFiguresAndThePanelAtTheRightEdge)
{
    const QImage shot = StartProgram();
    ASSERT_EQ(shot.size(), QSize(kScreenWidth, kScreenHeight));
    const QRect window = WindowGeometry();
    // Maximised: as wide as the screen, as high as it less the title bar.
    EXPECT_EQ(window.width(), kScreenWidth);
    EXPECT_EQ(window.left(), 0);
    EXPECT_GT(window.height(), kScreenHeight * 9 / 10);
    EXPECT_EQ(window.bottom(), kScreenHeight - 1);

    // The panel: a plain, non-white strip of 185 pixels at the right edge.
    const int panelLeft = kScreenWidth - kPanelWidth;
    const QRgb panelColor = shot.pixel(kScreenWidth - 20, window.top() + 300);
    EXPECT_NE(panelColor, qRgb(255, 255, 255));
    EXPECT_GT(Count(shot, QRect(panelLeft + 5, window.top() + 200, kPanelWidth - 10, 150), panelColor),
              (kPanelWidth - 10) * 150 * 9 / 10);
    EXPECT_EQ(Count(shot, QRect(panelLeft, window.top(), kPanelWidth, window.height()), qRgb(255, 255, 0)), 0);

    // The surface: white, with the side view in its left half and the
    // development in its right half, both filled yellow.
    const QRect surface(0, window.top(), panelLeft, window.height());
    EXPECT_GT(Count(shot, surface, qRgb(255, 255, 255)), surface.width() * surface.height() / 2);
    const QRect leftHalf(0, window.top(), panelLeft / 2, window.height());
    const QRect rightHalf(panelLeft / 2, window.top(), panelLeft / 2, window.height());
    EXPECT_GT(Count(shot, leftHalf, qRgb(255, 255, 0)), 1000);
    EXPECT_GT(Count(shot, rightHalf, qRgb(255, 255, 0)), 10000);
    for (QRgb ink : {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)})
        EXPECT_GT(Count(shot, rightHalf, ink), 20) << std::hex << ink;
    shot.save(QDir::temp().filePath(QStringLiteral("karvelp-real-window.png")));
}

TEST_F(RealWindowTest, CloseButtonEndsTheProgram)
{
    StartProgram();
    const QRect window = WindowGeometry();
    // 終了 sits 56 + 32 pixels into the panel, 117 - 77 - 12 pixels above the
    // bottom of the client area (less the panel's bevel).
    const int x = window.right() + 1 - kPanelWidth + 1 + 56 + 32;
    const int y = window.bottom() - 1 - 117 + 1 + 77 + 12;
    Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                    QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(ProgramEndsCleanly());
}

TEST_F(RealWindowTest, WindowCloseBoxEndsTheProgram)
{
    StartProgram();
    // The window manager's close command, as its close box sends it.
    Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("円錐台の展開図"),
                                    QStringLiteral("windowactivate"), QStringLiteral("--sync"), QStringLiteral("key"),
                                    QStringLiteral("alt+F4")});
    EXPECT_TRUE(ProgramEndsCleanly());
}

}  // namespace
