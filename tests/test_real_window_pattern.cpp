// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern saved from the real program in a real X window, with the keys
// and the mouse as a person uses them: the files are karvel-net's for the
// same inputs and options.

#include "pattern_output.h"
#include "real_window_fixture.h"

#include <QTemporaryDir>

namespace {

const QString kWindowName = QStringLiteral("円錐台の展開図");
const QString kSaveDialogName = QStringLiteral("型紙を保存");

class RealWindowPatternTest : public RealWindowTest {
protected:
    void SetUp() override
    {
        RealWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        // The program keeps its settings in the test's folder, where a person
        // chose these options before.
        const QString config = folder.filePath(QStringLiteral("config"));
        ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/KarvelP")));
        QFile settings(config + QStringLiteral("/KarvelP/KarvelP.conf"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[pattern]\nunit=cm\npaper=A3\nseam=0.5\ncutOnly=false\n");
        settings.close();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    }

    QString File(const QString& name) const { return folder.filePath(name); }

    void Xdotool(const QStringList& arguments) { Run(QStringLiteral("xdotool"), arguments); }

    bool WindowShown(const QString& name)
    {
        return !Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), name})
                    .trimmed()
                    .isEmpty();
    }

    // Starts the program and draws the inputs typed into the three boxes,
    // reached with Tab from the draw button that has the focus at start.
    void StartAndDraw(const QStringList& inputs)
    {
        StartProgram();
        Xdotool({QStringLiteral("search"), QStringLiteral("--name"), kWindowName, QStringLiteral("windowactivate"),
                 QStringLiteral("--sync")});
        for (const QString& input : inputs)
            Xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("ctrl+a"), QStringLiteral("type"),
                     input});
        Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QThread::msleep(300);
    }

    // In the open save dialog: the name typed over the one offered, then
    // Enter; waits for the file saved (path unless told) and for the dialog
    // to close.
    void TypeFileName(const QString& path, QString saved = {})
    {
        if (saved.isEmpty())
            saved = path;
        ASSERT_TRUE(WaitUntil([&] { return WindowShown(kSaveDialogName); }, 10000))
            << "no save dialog; the program said: " << program.readAll().toStdString();
        QThread::msleep(300);
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
        Xdotool({QStringLiteral("type"), path});
        Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        EXPECT_TRUE(WaitUntil([&] { return QFile::exists(saved) && !WindowShown(kSaveDialogName); }, 10000))
            << saved.toStdString();
    }

    QTemporaryDir folder;
};

const QStringList kInputs = {QStringLiteral("7.18"), QStringLiteral("22.41"), QStringLiteral("5.38")};
const QStringList kNetOptions = {QStringLiteral("--unit"), QStringLiteral("cm"), QStringLiteral("--paper"),
                                 QStringLiteral("A3"), QStringLiteral("--seam"), QStringLiteral("0.5")};

TEST_F(RealWindowPatternTest, CtrlSTypedNameAndEnterSaveKarvelNetsPdf)
{
    StartAndDraw(kInputs);
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    TypeFileName(File("window.pdf"));

    ASSERT_EQ(RunKarvelNetProgram(kInputs + QStringList{"--pdf", File("net.pdf")} + kNetOptions), QString());
    const QByteArray pdf = ReadBytes(File("window.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(WithoutPdfDates(pdf), WithoutPdfDates(ReadBytes(File("net.pdf"))));
}

TEST_F(RealWindowPatternTest, TheButtonsMenuSavesKarvelNetsSvg)
{
    StartAndDraw(kInputs);
    // 型紙 sits above 終了 in the bottom panel: 56 + 32 pixels into the
    // panel, 117 - 44 - 12 pixels above the bottom of the client area.
    const QRect window = WindowGeometry();
    const int x = window.right() + 1 - kPanelWidth + 1 + 56 + 32;
    const int y = window.bottom() - 1 - 117 + 1 + 44 + 12;
    Xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
             QStringLiteral("1")});
    QThread::msleep(500);
    // The menu's first command, 型紙を保存….
    Xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
    TypeFileName(File("window.svg"));

    ASSERT_EQ(RunKarvelNetProgram(kInputs + QStringList{"--svg", File("net.svg")} + kNetOptions), QString());
    const QByteArray svg = ReadBytes(File("window.svg"));
    EXPECT_TRUE(svg.startsWith("<?xml"));
    EXPECT_EQ(svg, ReadBytes(File("net.svg")));
}

// With the keys alone: a new top typed without Enter, the 型紙 menu by
// Alt+K, its first command, and a name whose last dot is no extension.
TEST_F(RealWindowPatternTest, KeysAloneSaveTheConeTypedWithoutEnter)
{
    StartAndDraw(kInputs);
    // The focus is in the height's box; the top's is two back.
    Xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("ctrl+a"),
             QStringLiteral("type"), QStringLiteral("10")});
    Xdotool({QStringLiteral("key"), QStringLiteral("alt+k")});
    QThread::msleep(500);
    Xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
    TypeFileName(File("cone 1.5mm"), File("cone 1.5mm.pdf"));

    const QStringList typed = {QStringLiteral("10"), kInputs[1], kInputs[2]};
    ASSERT_EQ(RunKarvelNetProgram(typed + QStringList{"--pdf", File("net.pdf")} + kNetOptions), QString());
    const QByteArray pdf = ReadBytes(File("cone 1.5mm.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(WithoutPdfDates(pdf), WithoutPdfDates(ReadBytes(File("net.pdf"))));
    EXPECT_FALSE(QFile::exists(File("cone 1.5mm")));
}

}  // namespace
