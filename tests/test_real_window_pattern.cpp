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


// The pattern window's fields as the screen shows them: the boxes typed
// into and of digits are white runs in the left column, and a reason is red text under
// its box.
struct TFieldColumn {
    QList<QRect> Boxes;    // the boxes typed into, top to bottom
    QList<int> RedRows;    // rows of the column with red text
};

// The boxes' rows, for a failure's message.
std::string Rows(const TFieldColumn& column)
{
    QStringList rows;
    for (const QRect& box : column.Boxes)
        rows << QStringLiteral("%1-%2").arg(box.top()).arg(box.bottom());
    return rows.join(u' ').toStdString();
}

TFieldColumn ReadFieldColumn(const QImage& shot)
{
    const auto white = [&](int x, int y) { return shot.pixel(x, y) == qRgb(255, 255, 255); };
    // The preview starts at the first column white from near the top
    // downwards for longer than any box of the fields is tall.
    const auto whiteDown = [&](int x) {
        for (int y = 20; y < 170; ++y)
            if (!white(x, y))
                return false;
        return true;
    };
    int right = 0;
    while (right < shot.width() && !whiteDown(right))
        ++right;
    TFieldColumn column;
    for (int row = 0; row < shot.height(); ++row) {
        // A box typed into or of digits is more than 40 pixels of white
        // across, its text and all; a check box is less.
        int whites = 0, first = -1, red = 0;
        for (int x = 0; x < right - 4; ++x) {
            if (white(x, row)) {
                ++whites;
                first = first < 0 ? x : first;
            }
            const QRgb c = shot.pixel(x, row);
            red += qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
        }
        if (red > 0)
            column.RedRows << row;
        // A box goes on while its rows are white across, or at least at its
        // left edge, left of a grey placeholder.
        const bool next = !column.Boxes.isEmpty() && column.Boxes.back().bottom() == row - 1;
        if (next && (whites > 40 || white(column.Boxes.back().left(), row)))
            column.Boxes.back().setBottom(row);
        else if (whites > 40)
            column.Boxes << QRect(first, row, whites, 1);
    }
    // A list's face is white in its top rows only.
    column.Boxes.removeIf([](const QRect& box) { return box.height() < 10; });
    return column;
}

// Every field of the shape stays on the screen whatever is typed into
// another, and a text that can't be taken is told in red under its own box,
// as typed and after the shape was changed and chosen again.
TEST_F(RealWindowPatternTest, EveryBadValueIsToldUnderItsOwnFieldAndHidesNone)
{
    // The white boxes of each shape, top to bottom: its numbers, then the
    // tab, the thickness, the pieces and bend lines (boxes of digits), the
    // sheet, the gap, the nesting's seconds (digits) and the drawing's name;
    // the elbow's pieces are its gores, their box disabled.
    const QStringList options = {"seam",       "join-width", "notches", "thickness",    "pieces",
                                 "bend-lines", "sheet", "gap", "nest-seconds", "title"};
    QStringList elbowOptions = options;
    elbowOptions.removeOne("pieces");
    const struct {
        QString Shape;
        int Index;  // in the shape list
        QStringList Boxes;
    } shapes[] = {
        {"frustum", 0, QStringList{"top", "bottom", "height"} + options},
        {"eccentric", 1, QStringList{"top", "bottom", "height", "offset"} + options},
        {"sloped", 2, QStringList{"top", "bottom", "height", "offset", "top-slope", "bottom-slope"} + options},
        {"elbow", 3, QStringList{"diameter", "radius", "angle", "gores"} + elbowOptions},
    };
    const struct {
        QString Shape, Key, Bad, Good;
    } cases[] = {
        {"frustum", "top", "", "7.18"},        {"frustum", "height", "-1", "5.38"},
        {"frustum", "seam", "-5", "0.5"},      {"eccentric", "offset", "abc", "0"},
        {"sloped", "bottom-slope", "80", "0"}, {"sloped", "sheet", "A5", ""},
        {"elbow", "gores", "2.5", "4"},        {"elbow", "thickness", "-1", "0"},
        {"frustum", "gap", "x", ""},
    };
    StartAndDraw(kInputs);
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+k")});
    ASSERT_TRUE(WaitUntil([&] { return WindowShown(kPatternWindowName); }, 10000))
        << "no pattern window; the program said: " << program.readAll().toStdString();
    QThread::msleep(500);
    const QRect window = WindowGeometry(kPatternWindowName);
    const auto look = [&] {
        QThread::msleep(400);
        return ReadFieldColumn(Screenshot().copy(window));
    };
    const auto at = [&](QPoint p) {
        Xdotool({QStringLiteral("mousemove"), QString::number(window.left() + p.x()),
                 QString::number(window.top() + p.y()), QStringLiteral("click"), QStringLiteral("1")});
    };
    // The shape's list stands a row above its first number: as far as the
    // closest two boxes are apart.
    const auto choose = [&](int index) {
        const TFieldColumn column = look();
        ASSERT_GE(column.Boxes.size(), 2);
        int pitch = column.Boxes[1].top() - column.Boxes[0].top();
        for (qsizetype i = 2; i < column.Boxes.size(); ++i)
            pitch = std::min(pitch, column.Boxes[i].top() - column.Boxes[i - 1].top());
        const QRect first = column.Boxes[0];
        at(QPoint(first.center().x(), first.center().y() - pitch));
        QThread::msleep(400);
        QStringList keys = {QStringLiteral("key"), QStringLiteral("Home")};
        for (int i = 0; i < index; ++i)
            keys << QStringLiteral("Down");
        Xdotool(keys << QStringLiteral("Return"));
    };
    const auto type = [&](QRect box, const QString& text) {
        at(box.center());
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
        if (!text.isEmpty())
            Xdotool({QStringLiteral("type"), text});
    };
    for (const auto& c : cases) {
        const auto& shape = *std::find_if(std::begin(shapes), std::end(shapes), [&](const auto& s) { return s.Shape == c.Shape; });
        const auto& other = shapes[shape.Index == 3 ? 0 : 3];
        const int bad = int(shape.Boxes.indexOf(c.Key));
        choose(shape.Index);
        TFieldColumn column = look();
        ASSERT_EQ(column.Boxes.size(), shape.Boxes.size()) << c.Shape.toStdString() << " before anything is typed: " << Rows(column);
        EXPECT_TRUE(column.RedRows.isEmpty()) << c.Shape.toStdString();
        type(column.Boxes[bad], c.Bad);
        for (const char* when : {"as typed", "after the shape was changed and chosen again"}) {
            SCOPED_TRACE((c.Shape + " " + c.Key + " '" + c.Bad + "' " + QString::fromLatin1(when)).toStdString());
            if (QByteArray(when) != "as typed") {
                choose(other.Index);
                const TFieldColumn elsewhere = look();
                EXPECT_EQ(elsewhere.Boxes.size(), other.Boxes.size()) << "every field of the other shape: " << Rows(elsewhere);
                // An option both shapes have keeps its reason; the shape's
                // own number is not the other's.
                EXPECT_EQ(elsewhere.RedRows.isEmpty(), !other.Boxes.contains(c.Key));
                choose(shape.Index);
            }
            column = look();
            ASSERT_EQ(column.Boxes.size(), shape.Boxes.size()) << "every field of the shape is on the screen: " << Rows(column);
            // The reason's red stands between its box and the next, nowhere else.
            const int top = column.Boxes[bad].bottom();
            const int bottom = bad + 1 < column.Boxes.size() ? column.Boxes[bad + 1].top() : window.height();
            ASSERT_FALSE(column.RedRows.isEmpty()) << "a reason is shown";
            EXPECT_GT(column.RedRows.front(), top);
            EXPECT_LT(column.RedRows.back(), bottom);
            EXPECT_GE(column.RedRows.back() - column.RedRows.front(), 8) << "a line of text";
        }
        type(column.Boxes[bad], c.Good);
        column = look();
        EXPECT_EQ(column.Boxes.size(), shape.Boxes.size());
        EXPECT_TRUE(column.RedRows.isEmpty()) << c.Key.toStdString() << " taken again";
    }
}

}  // namespace
