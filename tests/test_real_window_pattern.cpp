// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern saved from the real program in a real X window, with the keys
// and the mouse as a person uses them: the files are karvel-net's for the
// same inputs and options.

#include "pattern_output.h"
#include "real_window_fixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QString kWindowName = QStringLiteral("円錐台の展開図");
const QString kSaveDialogName = QStringLiteral("型紙を保存");
const QString kPatternWindowName = QStringLiteral("型紙");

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

    // A window of that title, exactly.
    bool WindowShown(const QString& name)
    {
        return !Run(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--name"), u'^' + QRegularExpression::escape(name) + u'$'})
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
    // The menu's second command, 型紙を保存….
    Xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    TypeFileName(File("window.svg"));

    ASSERT_EQ(RunKarvelNetProgram(kInputs + QStringList{"--svg", File("net.svg")} + kNetOptions), QString());
    const QByteArray svg = ReadBytes(File("window.svg"));
    EXPECT_TRUE(svg.startsWith("<?xml"));
    EXPECT_EQ(svg, ReadBytes(File("net.svg")));
}

// With the keys alone: a new top typed without Enter, the 型紙 menu by
// Alt+K, its second command, and a name whose last dot is no extension.
TEST_F(RealWindowPatternTest, KeysAloneSaveTheConeTypedWithoutEnter)
{
    StartAndDraw(kInputs);
    // The focus is in the height's box; the top's is two back.
    Xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("ctrl+a"),
             QStringLiteral("type"), QStringLiteral("10")});
    Xdotool({QStringLiteral("key"), QStringLiteral("alt+k")});
    QThread::msleep(500);
    Xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    TypeFileName(File("cone 1.5mm"), File("cone 1.5mm.pdf"));

    const QStringList typed = {QStringLiteral("10"), kInputs[1], kInputs[2]};
    ASSERT_EQ(RunKarvelNetProgram(typed + QStringList{"--pdf", File("net.pdf")} + kNetOptions), QString());
    const QByteArray pdf = ReadBytes(File("cone 1.5mm.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(WithoutPdfDates(pdf), WithoutPdfDates(ReadBytes(File("net.pdf"))));
    EXPECT_FALSE(QFile::exists(File("cone 1.5mm")));
}

// The pattern window from the keys alone: Ctrl+K opens it with the shape's
// list in focus, the arrow key picks 偏心円錐台, Tab goes through its
// numbers, typed over the main window's, and Ctrl+S saves through the
// Japanese save dialog; the file is karvel-net's for the same numbers.
TEST_F(RealWindowPatternTest, PatternWindowFromTheKeysSavesTheShapeTyped)
{
    StartAndDraw(kInputs);
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+k")});
    ASSERT_TRUE(WaitUntil([&] { return WindowShown(kPatternWindowName); }, 10000))
        << "no pattern window; the program said: " << program.readAll().toStdString();
    QThread::msleep(500);
    Xdotool({QStringLiteral("key"), QStringLiteral("Down")});
    const QStringList typed = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("5")};
    for (const QString& number : typed)
        Xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("ctrl+a"), QStringLiteral("type"), number});
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    TypeFileName(File("reducer.dxf"));

    ASSERT_EQ(RunKarvelNetProgram(typed.mid(0, 3) +
                                  QStringList{"--offset", typed[3], "--dxf", File("net.dxf")} + kNetOptions),
              QString());
    const QByteArray dxf = ReadBytes(File("reducer.dxf"));
    EXPECT_TRUE(dxf.startsWith("999\ndxflib"));
    EXPECT_EQ(dxf, ReadBytes(File("net.dxf")));

    // Still open, the file named in it; Esc closes it.
    EXPECT_TRUE(WindowShown(kPatternWindowName));
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(WaitUntil([&] { return !WindowShown(kPatternWindowName); }, 5000));
    EXPECT_TRUE(WindowShown(QStringLiteral("円錐台の展開図")));
}

// Opened from the 型紙 menu's first entry, every shape is previewed in black
// lines on the preview's white, beside the fields.
TEST_F(RealWindowPatternTest, PatternWindowPreviewsEveryShape)
{
    StartAndDraw(kInputs);
    Xdotool({QStringLiteral("key"), QStringLiteral("alt+k")});
    QThread::msleep(500);
    Xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitUntil([&] { return WindowShown(kPatternWindowName); }, 10000))
        << "no pattern window; the program said: " << program.readAll().toStdString();
    QThread::msleep(500);
    const QRect window = WindowGeometry(kPatternWindowName);
    ASSERT_TRUE(QRect(0, 0, kScreenWidth, kScreenHeight).contains(window)) << "the window fits the screen";
    const auto dark = [](const QImage& image, QRect area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += qGray(image.pixel(x, y)) < 100;
        return n;
    };
    for (int shape = 0; shape < 4; ++shape) {
        SCOPED_TRACE(shape);
        if (shape > 0)
            Xdotool({QStringLiteral("key"), QStringLiteral("Down")});
        QThread::msleep(500);
        EXPECT_EQ(WindowGeometry(kPatternWindowName), window) << "the window keeps its size";
        const QImage shot = Screenshot().copy(window);
        ASSERT_FALSE(shot.isNull());
        // The preview stands at the top right, white with the pattern's
        // lines; the fields at the left.
        const QRect preview(shot.width() / 2, 0, shot.width() / 2, shot.height() / 2);
        EXPECT_GT(dark(shot, preview), 300);
        EXPECT_GT(Count(shot, preview, qRgb(255, 255, 255)), preview.width() * preview.height() / 2);
        const QRect fields(0, 0, shot.width() / 4, shot.height());
        EXPECT_LT(Count(shot, fields, qRgb(255, 255, 255)), fields.width() * fields.height() / 4);
    }
}

}  // namespace
