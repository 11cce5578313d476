// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern window, headless: what is typed reaches the preview, the
// measurements and the files saved as karvel-net makes them for the same
// numbers; every shape is previewed; a field that can't be taken says why
// at the field and a pattern that can't be made says why in one place while
// saving and printing wait; the choices are kept between runs.

#include "pattern_export_fixture.h"
#include "pattern/report_columns.h"
#include "window/pattern_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QWheelEvent>

namespace {

class PatternWindowTest : public PatternExportTest {
protected:
    // Opened from the main window, as Ctrl+K does.
    TPatternWindow* Open()
    {
        form->ActionPatternWindow->trigger();
        TPatternWindow* window = form->PatternWindow;
        EXPECT_TRUE(window && window->isVisible());
        EXPECT_TRUE(Active(window));
        Settle();
        return window;
    }

    // Waits until the window is the one the keys go to, as the window
    // manager makes it after a dialog closes.
    static bool Active(QWidget* window)
    {
        window->activateWindow();
        return WaitFor([&] { return QApplication::activeWindow() == window; });
    }

    // Lets the window make the pattern of what was typed.
    // Until every pattern window has made its pattern, which a large one
    // does off the input thread.
    static void Settle()
    {
        QTest::qWait(20);
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
                const QWidgetList windows = QApplication::topLevelWidgets();
                return std::none_of(windows.begin(), windows.end(), [](QWidget* w) {
                    const auto* window = dynamic_cast<TPatternWindow*>(w);
                    return window && window->Busy();
                });
            },
            60000));
    }

    static QLineEdit* Edit(TPatternWindow* window, const QString& key)
    {
        auto* edit = window->findChild<QLineEdit*>(key);
        EXPECT_NE(edit, nullptr) << key.toStdString();
        return edit;
    }

    // Types text over what the field holds, key by key.
    static void Type(TPatternWindow* window, const QString& key, const QString& text)
    {
        QLineEdit* edit = Edit(window, key);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Types text over what the field holds as an input method commits it.
    static void Commit(TPatternWindow* window, const QString& key, const QString& text)
    {
        QLineEdit* edit = Edit(window, key);
        edit->clear();
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(edit, &committed);
    }

    static void Choose(TPatternWindow* window, const QString& shape)
    {
        window->ShapeBox->setCurrentIndex(window->ShapeBox->findData(shape));
    }

    // The reason shown under the field, empty while it is hidden.
    static QString Reason(TPatternWindow* window, const QString& key)
    {
        auto* reason = window->findChild<QLabel*>(key + "-reason");
        return reason && reason->isVisibleTo(window) ? reason->text() : QString();
    }

    static QString Refusal(TPatternWindow* window)
    {
        return window->Refusal->isVisibleTo(window) ? window->Refusal->text() : QString();
    }

    // The report as Ctrl+C on the table copies it, every row when none is
    // selected.
    static QString Copied(TPatternWindow* window)
    {
        window->Measurements->clearSelection();
        window->Measurements->setFocus();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(window->Measurements, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    }

    // Pixels of the preview that are not the background.
    static int Drawn(TPatternWindow* window)
    {
        const QImage picture = window->Preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += picture.pixel(x, y) != qRgb(255, 255, 255);
        return drawn;
    }
};

struct TShapeCase {
    const char* Name;
    QString Shape;
    QMap<QString, QString> Typed;  // by field, options too
    QStringList Net;               // karvel-net's arguments for the same
    QString Title;                 // the start of the pattern's title
};

const TShapeCase kShapes[] = {
    {"a truncated cone with a tab",
     "frustum",
     {{"top", "71.8"}, {"bottom", "224.1"}, {"height", "53.8"}, {"seam", "10"}},
     {"71.8", "224.1", "53.8", "--seam", "10"},
     "円錐台の展開図"},
    {"the flat-on-one-side reducer with bend lines",
     "eccentric",
     {{"top", "100"}, {"bottom", "200"}, {"height", "100"}, {"offset", "50"}, {"bend-lines", "8"}},
     {"100", "200", "100", "--offset", "50", "--bend-lines", "8"},
     "偏心円錐台の展開図"},
    {"a roof collar with an offset, in centimetres",
     "sloped",
     {{"top", "10"}, {"bottom", "30"}, {"height", "20"}, {"offset", "2"}, {"top-slope", "-10"},
      {"bottom-slope", "30"}, {"unit", "cm"}},
     {"10", "30", "20", "--offset", "2", "--top-slope", "-10", "--bottom-slope", "30", "--unit", "cm"},
     "偏心円錐台の展開図"},
    {"a pipe mitred at 45 degrees, in two pieces",
     "sloped",
     {{"top", "150"}, {"bottom", "150"}, {"height", "200"}, {"top-slope", "45"}, {"pieces", "2"}},
     {"150", "150", "200", "--top-slope", "45", "--pieces", "2"},
     "斜めに切った円柱の展開図"},
    {"an elbow in four gores, seam at the back",
     "elbow",
     {{"diameter", "100"}, {"radius", "150"}, {"angle", "90"}, {"gores", "4"}, {"seam", "6"}, {"seam-at", "back"}},
     {"elbow", "100", "150", "90", "4", "--seam", "6", "--seam-at", "back"},
     "エルボのピースの展開図"},
};

// Sets each field as a person does: a list's entry, a box of digits'
// number, a text typed; the unit first, which converts the lengths typed.
void Fill(TPatternWindow* window, const QMap<QString, QString>& typed)
{
    QList<QMap<QString, QString>::const_iterator> fields;
    for (auto field = typed.begin(); field != typed.end(); ++field)
        fields.insert(field.key() == "unit" ? 0 : fields.size(), field);
    for (const auto& field : fields) {
        QWidget* control = window->Fields->Control(field.key());
        if (auto* box = qobject_cast<QComboBox*>(control))
            box->setCurrentIndex(box->findData(field.value()));
        else if (auto* spin = qobject_cast<QSpinBox*>(control))
            spin->setValue(field.value().toInt());
        else {
            auto* edit = static_cast<QLineEdit*>(control);
            edit->clear();
            QTest::keyClicks(edit, field.value());
        }
    }
}

TEST_F(PatternWindowTest, WhatIsTypedReachesThePreviewTheMeasurementsAndTheFiles)
{
    TPatternWindow* window = Open();
    for (const TShapeCase& c : kShapes) {
        SCOPED_TRACE(c.Name);
        for (const QString& name : FilesWritten())
            QFile::remove(File(name));
        Choose(window, c.Shape);
        Fill(window, c.Typed);
        Settle();
        ASSERT_EQ(Refusal(window), QString());
        ASSERT_TRUE(window->Pattern().has_value());
        EXPECT_TRUE(window->ButtonSave->isEnabled() && window->ButtonPrint->isEnabled());
        EXPECT_TRUE(window->Pattern()->Title().startsWith(c.Title)) << window->Pattern()->Title().toStdString();

        const TRun net = RunKarvelNet(c.Net + QStringList{"--svg", File("net.svg"), "--dxf", File("net.dxf")});
        ASSERT_EQ(net.Status, 0) << net.Err.toStdString();
        // The preview's pattern is the one karvel-net writes.
        ASSERT_TRUE(window->Preview->Pattern().has_value());
        TPreparedPattern previewed = *window->Pattern();
        previewed.Shape = *window->Preview->Pattern();
        EXPECT_EQ(PatternSvg(previewed, window->Options()), ReadBytes(File("net.svg")));
        EXPECT_GT(Drawn(window), 500);
        // Its numbers are karvel-net's report's.
        // Its report is karvel-net's, line by line, the label and the value
        // in columns of their own.
        const QString copied = Copied(window);
        EXPECT_EQ(copied, ReportTsv(ReportColumns(net.Out)));
        EXPECT_EQ(copied.count(u'\n'), net.Out.count(u'\n'));
        EXPECT_EQ(copied.count(u'\t'), net.Out.count(u'\n'));
        EXPECT_GE(copied.count(u'\n'), 5);

        for (const QString& name : {QStringLiteral("window.svg"), QStringLiteral("window.dxf")}) {
            ASSERT_TRUE(SaveThrough([&] { window->ButtonSave->click(); }, File(name)));
            EXPECT_EQ(window->NoticeSaved->text(), "保存しました:\n" + name);
            EXPECT_TRUE(window->NoticeSaved->isVisible());
        }
        EXPECT_EQ(ReadBytes(File("window.svg")), ReadBytes(File("net.svg")));
        EXPECT_EQ(ReadBytes(File("window.dxf")), ReadBytes(File("net.dxf")));
        EXPECT_TRUE(boxes.empty());
        Fill(window, {{"unit", "mm"}, {"seam", "0"}, {"pieces", "1"}, {"bend-lines", "0"}, {"seam-at", "short"},
                      {"offset", "0"}, {"top-slope", "0"}, {"bottom-slope", "0"}});
    }
}

// Each shape shows its own numbers, each with its unit; the options it
// has no use for are disabled, and the preview follows the shape chosen.
TEST_F(PatternWindowTest, EachShapeAsksForItsNumbersAndIsPreviewed)
{
    TPatternWindow* window = Open();
    // The main window's three boxes, as typed there.
    EXPECT_EQ(Edit(window, "top")->text(), form->EditAD->Text());
    EXPECT_EQ(Edit(window, "bottom")->text(), form->EditBC->Text());
    EXPECT_EQ(Edit(window, "height")->text(), form->EditMN->Text());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("型紙"));

    const struct {
        QString Shape;
        QStringList Fields;
        QString Title;
    } shapes[] = {
        {"frustum", {"top", "bottom", "height"}, "円錐台の展開図"},
        {"eccentric", {"top", "bottom", "height", "offset"}, "円錐台の展開図"},
        {"sloped", {"top", "bottom", "height", "offset", "top-slope", "bottom-slope"}, "円錐台の展開図"},
        {"elbow", {"diameter", "radius", "angle", "gores"}, "エルボのピースの展開図"},
        {"transition", {"width", "length", "round", "rise", "offset"}, "角から丸への展開図"},
        {"hopper", {"width", "length", "top-width", "top-length", "rise", "offset"}, "角ホッパーの展開図"},
        {"branch", {"main", "branch", "branch-angle", "branch-length", "offset", "fit"}, "分岐管と主管の穴の展開図"},
    };
    EXPECT_EQ(window->ShapeBox->count(), int(std::size(shapes)));
    QStringList labels;
    for (int i = 0; i < window->ShapeBox->count(); ++i)
        labels << window->ShapeBox->itemText(i);
    EXPECT_EQ(labels, (QStringList{"円錐台", "偏心円錐台", "斜め切り", "エルボ", "角から丸", "角ホッパー", "分岐管"}));
    const QStringList every = {"top", "bottom", "height", "offset", "top-slope", "bottom-slope", "diameter", "radius",
                               "angle", "gores", "width", "length", "round", "top-width", "top-length", "rise",
                               "main", "branch", "branch-angle", "branch-length", "fit"};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.Shape.toStdString());
        Choose(window, shape.Shape);
        Settle();
        for (const QString& key : every)
            EXPECT_EQ(window->Fields->Control(key)->isVisibleTo(window), shape.Fields.contains(key)) << key.toStdString();
        const bool duct = shape.Shape == "transition" || shape.Shape == "hopper";
        EXPECT_EQ(window->Fields->Control("seam-side")->isVisibleTo(window), duct);
        ASSERT_TRUE(window->Pattern().has_value()) << Refusal(window).toStdString();
        EXPECT_TRUE(window->Pattern()->Title().startsWith(shape.Title));
        EXPECT_GT(Drawn(window), 500);
        EXPECT_EQ(window->Measurements->rowCount(),
                  MeasurementReport(window->Pattern()->Rows, window->Options().Unit, window->Pattern()->Facts()).count(u'\n'));
        const bool elbow = shape.Shape == "elbow";
        EXPECT_EQ(window->Fields->Control("pieces")->isEnabled(), !elbow);
        EXPECT_EQ(window->Pattern()->Kind == TPartKind::Elbow, elbow);
    }

    // A field a shape names its own way: a branch's offset is its axis's.
    const auto labelOf = [&](const QString& key) {
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() == window->Fields->Control(key))
                return label->text();
        return QString();
    };
    for (const auto& [shape, label] : {std::pair{"branch", "軸のずれ"}, std::pair{"eccentric", "上面の中心のずれ"}}) {
        Choose(window, shape);
        Settle();
        EXPECT_EQ(labelOf(QStringLiteral("offset")), QString::fromUtf8(label)) << shape;
    }
    // A duct's seam goes on the side chosen; a cone's pattern has no sides
    // and keeps its own.
    Choose(window, "transition");
    for (const char* key : {"seam-side", "fit"})
        EXPECT_NE(qobject_cast<QComboBox*>(window->Fields->Control(key)), nullptr) << key << ": a shape's choice is a list";
    Fill(window, {{"seam-side", "-y"}});
    Settle();
    ASSERT_TRUE(window->Pattern().has_value()) << Refusal(window).toStdString();
    EXPECT_EQ(window->Options().SeamSide, 3);
    EXPECT_TRUE(window->Pattern()->Notes.join(u' ').contains(u"the -y side")) << window->Pattern()->Notes.join(u' ').toStdString();
    Choose(window, "frustum");
    Settle();
    EXPECT_TRUE(window->Pattern().has_value()) << Refusal(window).toStdString();
    // A branch's seam has three places; the throat chosen on an elbow stays
    // the throat on a branch.
    Choose(window, "elbow");
    Fill(window, {{"seam-at", "throat"}});
    Choose(window, "branch");
    Settle();
    const auto* places = static_cast<QComboBox*>(window->Fields->Control("seam-at"));
    QStringList offered;
    for (int i = 0; i < places->count(); ++i)
        offered << places->itemData(i).toString();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"heel", "side", "throat"}));
    EXPECT_EQ(window->Fields->Text("seam-at"), u"throat");
    Fill(window, {{"seam-at", "side"}});
    Settle();
    ASSERT_TRUE(window->Pattern().has_value()) << Refusal(window).toStdString();
    EXPECT_TRUE(window->Pattern()->Notes.join(u' ').contains(u"the seam on the side")) << window->Pattern()->Notes.join(u' ').toStdString();
    Choose(window, "frustum");
    Settle();

    // Units: the pattern's beside each length, degrees beside each angle.
    Choose(window, "sloped");
    for (const QString& unit : {"in", "cm", "mm"}) {
        Fill(window, {{"unit", unit}});
        Settle();
        for (const QString& key : {"top", "bottom", "height", "offset", "seam", "thickness", "sheet", "gap", "diameter"})
            EXPECT_EQ(window->findChild<QLabel*>(key + "-unit")->text(), unit) << key.toStdString();
        EXPECT_EQ(window->Options().Unit.Name, unit);
    }
    EXPECT_TRUE(window->findChild<QLabel*>("top-slope-unit")->text().startsWith("度"));
    EXPECT_EQ(window->findChild<QLabel*>("angle-unit")->text(), "度");

    // The elbow's pieces are its gores: its box of pieces is disabled and
    // whatever it holds is not the pattern's.
    static_cast<QSpinBox*>(window->Fields->Control("pieces"))->setValue(3);
    Choose(window, "elbow");
    Settle();
    ASSERT_TRUE(window->Pattern().has_value()) << Refusal(window).toStdString();
    EXPECT_EQ(window->Options().Pieces, 1);
    Choose(window, "frustum");
    Settle();
    EXPECT_EQ(window->Options().Pieces, 3);
    EXPECT_EQ(window->Options().Offset, 0) << "the offset is the eccentric cone's";
}

// A text that can't be taken is marked under its field, as it is typed, in
// the pattern's words; a pattern that can't be made as asked says why in
// one place, naming the field; saving and printing wait for both.
TEST_F(PatternWindowTest, WhatCantBeTakenIsToldAtItsFieldAndSavingWaits)
{
    TPatternWindow* window = Open();
    const struct {
        QString Shape, Key, Typed, Reason;
    } fields[] = {
        {"frustum", "top", "-5", "直径と高さは 0 以上、直径の一方は 0 より大きくしてください。"},
        {"frustum", "height", "0", "高さ 0 の円錐台は展開できません。"},
        {"frustum", "bottom", "2 0 0", "「2 0 0」は数ではありません。数字で入れてください。"},
        {"frustum", "bottom", "abc", "「abc」は数ではありません。数字で入れてください。"},
        {"frustum", "top", "", "数を入れてください。"},
        {"eccentric", "offset", "-1", "上面の中心のずれは 0 以上の数にしてください（「-1」）。"},
        {"sloped", "bottom-slope", "80", "下面の傾きは -80 より大きく 80 より小さい角度（度）にしてください（「80」）。"},
        {"elbow", "gores", "2.5", "エルボのピースの数は整数にしてください（「2.5」）。"},
        {"elbow", "angle", "", "数を入れてください。"},
        {"elbow", "gores", "  ", "数を入れてください。"},
        {"frustum", "seam", "<b>2</b>", "のりしろの幅は 0 以上の数にしてください（「<b>2</b>」）。"},
        {"elbow", "thickness", "-1", "板厚は 0 以上の数にしてください（「-1」）。"},
        {"frustum", "seam", "1e999", "のりしろの幅は 0 以上の数にしてください（「1e999」）。"},
        {"frustum", "thickness", "", "数を入れてください。"},
        {"frustum", "thickness", "2 mm", "板厚は 0 以上の数にしてください（「2 mm」）。"},
        {"frustum", "sheet", "A5", "板の大きさは「幅x高さ」（どちらも 0 より大きい数）か A4、A3、Letter のどれかにしてください（「A5」）。"},
        {"frustum", "gap", "-3", "片の間隔は 0 以上の数にしてください（「-3」）。"},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE((field.Key + " " + field.Typed).toStdString());
        Choose(window, field.Shape);
        const QString kept = Edit(window, field.Key)->text();
        Type(window, field.Key, field.Typed);
        Settle();
        EXPECT_EQ(Reason(window, field.Key), field.Reason);
        EXPECT_EQ(Refusal(window), QString()) << "told at its field only";
        EXPECT_FALSE(window->Pattern().has_value());
        EXPECT_FALSE(window->ButtonSave->isEnabled());
        EXPECT_FALSE(window->ButtonPrint->isEnabled());
        EXPECT_EQ(window->Measurements->rowCount(), 0);
        EXPECT_EQ(Drawn(window), 0) << "nothing would be written";
        // Neither key asks for a file or a printer.
        TModalAnswer<QDialog> anyDialog([](QDialog* dialog) { dialog->reject(); });
        QTest::keyClick(Edit(window, field.Key), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(Edit(window, field.Key), Qt::Key_P, Qt::ControlModifier);
        EXPECT_FALSE(anyDialog.Answered());
        // Enter neither closes the window nor takes the field.
        QTest::keyClick(Edit(window, field.Key), Qt::Key_Return);
        EXPECT_TRUE(window->isVisible());
        Type(window, field.Key, kept);
        Settle();
        EXPECT_EQ(Reason(window, field.Key), QString());
        EXPECT_TRUE(window->ButtonSave->isEnabled()) << Refusal(window).toStdString();
    }

    // Two at once: saving waits for both; a field of another shape is not
    // asked, and is told again when its shape is chosen again.
    Choose(window, "frustum");
    Type(window, "seam", "x");
    Type(window, "thickness", "-2");
    Type(window, "seam", "3");
    Settle();
    EXPECT_FALSE(window->ButtonSave->isEnabled());
    Type(window, "thickness", "0");
    Choose(window, "eccentric");
    Type(window, "offset", "-1");
    Choose(window, "frustum");
    Settle();
    EXPECT_EQ(Reason(window, "offset"), QString()) << "the offset is not the truncated cone's";
    EXPECT_TRUE(window->ButtonSave->isEnabled());
    Choose(window, "eccentric");
    Settle();
    EXPECT_EQ(Edit(window, "offset")->text(), "-1");
    EXPECT_FALSE(Reason(window, "offset").isEmpty());
    EXPECT_FALSE(window->ButtonSave->isEnabled());
    Type(window, "offset", "0");

    const struct {
        const char* Name;
        QString Shape;
        QMap<QString, QString> Typed;
        QString Refusal;
    } patterns[] = {
        {"a tab wider than the gap", "frustum", {{"top", "71.8"}, {"bottom", "224.1"}, {"height", "53.8"}, {"seam", "1000"}},
         "型紙の設定「のりしろの幅」: のりしろ（幅 1000 mm）が扇形のすき間に入りません。"
         "幅を 253.0 mm 以下にするか、片の数を増やしてください。"},
        {"both diameters 0", "frustum", {{"top", "0"}, {"bottom", "0"}, {"height", "5"}},
         "　　不適切なデータ　　\n直径と高さは 0 以上、直径の一方は 0 より大きくしてください。"},
        {"a bend radius under half the diameter", "elbow", {{"diameter", "100"}, {"radius", "40"}},
         "エルボの直径は 0 より大きく、曲げ半径は直径の半分以上にしてください（腹が折り重なります）。"},
        {"a slope through the apex", "sloped", {{"top", "0"}, {"bottom", "100"}, {"height", "50"}, {"bottom-slope", "60"}},
         "型紙の設定「下面の傾き」: 下面の傾き 60° の切り口は上面か頂点にかかります。傾きは 44.7° までにしてください。"},
    };
    for (const auto& pattern : patterns) {
        SCOPED_TRACE(pattern.Name);
        Choose(window, pattern.Shape);
        Fill(window, pattern.Typed);
        Settle();
        EXPECT_EQ(Refusal(window), pattern.Refusal);
        for (const QString& key : pattern.Typed.keys())
            EXPECT_EQ(Reason(window, key), QString()) << key.toStdString();
        EXPECT_FALSE(window->Pattern().has_value());
        EXPECT_FALSE(window->ButtonSave->isEnabled());
        EXPECT_FALSE(window->ButtonPrint->isEnabled());
        EXPECT_EQ(Drawn(window), 0);
        Fill(window, {{"seam", "0"}, {"radius", "150"}, {"bottom-slope", "0"}});
    }
    EXPECT_TRUE(FilesWritten().isEmpty());
    EXPECT_TRUE(boxes.empty());
}

// What a person types with the input method on is read as the digits it
// stands for; the main window keeps its own rule. A change of unit converts
// the lengths typed, every shape's, and leaves the rest alone. Only the
// seam places of the shape are offered, the same side kept across shapes.
TEST_F(PatternWindowTest, WhatAPersonTypesIsReadAsMeant)
{
    TPatternWindow* window = Open();
    const struct {
        QString Shape, Key, Typed, Row;  // Row: the report's line of that number
    } typed[] = {
        {"frustum", "top", "１００．５", "上面の直径 AD = 100.5 mm"},
        {"frustum", "top", "７１。８", "上面の直径 AD = 71.8 mm"},
        {"frustum", "height", "　５３．８　", "高さ MN = 53.8 mm"},
        {"sloped", "top-slope", "－１０", "上面の傾き = -10.00゜"},
        {"elbow", "gores", "５", "ピースの数 = 5"},
    };
    for (const auto& t : typed) {
        SCOPED_TRACE(t.Typed.toStdString());
        Choose(window, t.Shape);
        const QString kept = Edit(window, t.Key)->text();
        Commit(window, t.Key, t.Typed);
        Settle();
        EXPECT_EQ(Edit(window, t.Key)->text(), t.Typed);
        EXPECT_EQ(Reason(window, t.Key), QString());
        ASSERT_TRUE(window->Pattern().has_value()) << Refusal(window).toStdString();
        QStringList rows;
        for (const TMeasurementRow& row : window->Pattern()->Rows)
            rows << row.Label + " = " + row.TextWithUnit();
        EXPECT_TRUE(rows.contains(t.Row)) << rows.join(u'\n').toStdString();
        Type(window, t.Key, kept);
    }
    // Quoted as read, 。 a full stop: the English after the last 。 is all that is left out.
    Choose(window, "frustum");
    Commit(window, "seam", "２。Five");
    Settle();
    EXPECT_EQ(Reason(window, "seam"), "のりしろの幅は 0 以上の数にしてください（「2.Five」）。");
    Type(window, "seam", "0");
    Commit(window, "sheet", "６００ｘ９００");
    Settle();
    ASSERT_TRUE(window->Pattern() && window->Pattern()->Sheets);
    EXPECT_EQ(window->Pattern()->Sheets->Width, 600);
    Type(window, "sheet", "");
    // The main window reads digits as it always has.
    Draw("１００", "200", "100");
    EXPECT_EQ(boxes.size(), 1u);
    boxes.clear();

    // Every length typed, of the shape shown and of the others, in the new unit.
    Choose(window, "elbow");
    Fill(window, {{"diameter", "100"}, {"radius", "150"}, {"angle", "90"}});
    Choose(window, "eccentric");
    Fill(window, {{"top", "150"}, {"bottom", "300.5"}, {"height", "200"}, {"offset", "25"}, {"seam", "10"},
                  {"thickness", "1.2"}, {"sheet", "600x900"}, {"gap", ""}});
    const QStringList keys = {"top", "bottom", "height", "offset", "seam", "thickness", "sheet", "gap"};
    const auto texts = [&] {
        QStringList shown;
        for (const QString& key : keys)
            shown << Edit(window, key)->text();
        return shown;
    };
    const QStringList millimetres = texts();
    Fill(window, {{"unit", "cm"}});
    EXPECT_EQ(texts(), (QStringList{"15", "30.05", "20", "2.5", "1", "0.12", "60x90", ""}));
    Settle();
    ASSERT_TRUE(window->Pattern().has_value()) << Refusal(window).toStdString();
    EXPECT_EQ(window->Pattern()->Rows.front().TextWithUnit(), "15.00 cm");
    Fill(window, {{"unit", "in"}});
    Fill(window, {{"unit", "mm"}});
    EXPECT_EQ(texts(), millimetres) << "and back as typed";
    Fill(window, {{"unit", "cm"}});
    Type(window, "sheet", "A4");
    Choose(window, "elbow");
    EXPECT_EQ(Edit(window, "diameter")->text(), "10");
    EXPECT_EQ(Edit(window, "radius")->text(), "15");
    EXPECT_EQ(Edit(window, "angle")->text(), "90") << "an angle is no length";
    Fill(window, {{"unit", "mm"}});
    EXPECT_EQ(Edit(window, "sheet")->text(), "A4") << "a paper is the same in any unit";
    EXPECT_EQ(Edit(window, "diameter")->text(), "100");
    Type(window, "sheet", "");

    // The seam's places: a cone's generators, an elbow's throat and heel.
    auto* seam = static_cast<QComboBox*>(window->Fields->Control("seam-at"));
    const auto offered = [&] {
        QStringList items;
        for (int i = 0; i < seam->count(); ++i)
            items << seam->itemText(i);
        return items;
    };
    Choose(window, "frustum");
    EXPECT_EQ(offered(), (QStringList{"最も短い母線", "最も長い母線"}));
    Fill(window, {{"seam-at", "long"}});
    Choose(window, "elbow");
    EXPECT_EQ(offered(), (QStringList{"腹（内側）", "背（外側）"}));
    EXPECT_EQ(window->Fields->Text("seam-at"), "back") << "the longest side, in the elbow's words";
    Settle();
    ASSERT_TRUE(window->Pattern().has_value()) << Refusal(window).toStdString();
    EXPECT_TRUE(window->Options().SeamPlace == 1);
    Choose(window, "sloped");
    EXPECT_EQ(window->Fields->Text("seam-at"), "long");
    EXPECT_TRUE(boxes.empty());
}

// Ctrl+S typed straight after a key saves what that key made, before the
// preview had its turn.
TEST_F(PatternWindowTest, SavingRightAfterTypingSavesWhatWasTyped)
{
    TPatternWindow* window = Open();
    Choose(window, "frustum");
    Fill(window, {{"top", "71.8"}, {"bottom", "224.1"}, {"height", "53.8"}});
    Settle();
    QLineEdit* top = Edit(window, "top");
    top->setFocus();
    QTest::keyClick(top, Qt::Key_0);  // 71.80
    QTest::keyClick(top, Qt::Key_Backspace);
    QTest::keyClick(top, Qt::Key_Backspace);  // 71.
    ASSERT_TRUE(SaveThrough([&] { QTest::keyClick(top, Qt::Key_S, Qt::ControlModifier); }, File("typed.svg")));
    ASSERT_EQ(RunKarvelNetProgram({"71.", "224.1", "53.8", "--svg", File("net.svg")}), QString());
    EXPECT_EQ(ReadBytes(File("typed.svg")), ReadBytes(File("net.svg")));

    // And an invalid key typed last saves nothing.
    QTest::keyClick(top, Qt::Key_X);
    TModalAnswer<QDialog> anyDialog([](QDialog* dialog) { dialog->reject(); });
    QTest::keyClick(top, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(anyDialog.Answered());
}

// A pattern that takes long is made off the input thread: typing goes on,
// nothing is saved of it meanwhile, and only the pattern of the fields as
// they were last shows, however late an earlier one comes.
TEST_F(PatternWindowTest, ALargePatternIsMadeWhileTypingGoesOn)
{
    TPatternWindow* window = Open();
    Choose(window, "elbow");
    // The nesting's search is not what this is about.
    Fill(window, {{"nest-seconds", "0"}});
    Fill(window, {{"diameter", "100"}, {"radius", "150"}, {"angle", "180"}, {"gores", "360"}, {"bend-lines", "360"},
                  {"sheet", "A4"}});
    QTest::qWait(0);  // the change made: the gores' nesting takes seconds
    ASSERT_TRUE(window->Busy());
    EXPECT_FALSE(window->ButtonSave->isEnabled());
    EXPECT_EQ(window->Refusal->text(), "型紙を作っています…");

    Fill(window, {{"gores", "4"}, {"bend-lines", "0"}, {"sheet", ""}});
    Settle();
    ASSERT_TRUE(window->Pattern());
    EXPECT_EQ(window->Pattern()->Shape.Pieces.size(), 4u);
    // The first pattern, made after all, changes nothing.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(20);
    EXPECT_EQ(window->Pattern()->Shape.Pieces.size(), 4u);
    EXPECT_TRUE(window->ButtonSave->isEnabled());
    EXPECT_FALSE(window->Refusal->isVisible());
}

TEST_F(PatternWindowTest, PrintingNamesTheJobByTheShape)
{
    TPatternWindow* window = Open();
    const struct {
        QString Shape;
        QMap<QString, QString> Typed;
        QString Job;
    } rows[] = {
        {"eccentric", {{"top", "100"}, {"bottom", "200"}, {"height", "100"}, {"offset", "50"}}, "円錐台 100 × 200 × 100 mm"},
        {"elbow", {{"diameter", "100"}, {"radius", "150"}, {"angle", "90"}, {"gores", "4"}}, "エルボ 100 × 150 mm 90° 4 ピース"},
    };
    for (const auto& row : rows) {
        Choose(window, row.Shape);
        Fill(window, row.Typed);
        QString job;
        TModalAnswer<QPrintDialog> print([&](QPrintDialog* dialog) {
            job = dialog->printer()->docName();
            dialog->reject();
        });
        ASSERT_TRUE(Active(window));
        QTest::keyClick(Edit(window, row.Typed.firstKey()), Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(print.Answered());
        EXPECT_EQ(job, row.Job);
    }
    EXPECT_TRUE(boxes.empty());
}

// The shape, every shape's numbers and every option are kept for the next
// run; numbers kept that can't be taken give the defaults.
TEST_F(PatternWindowTest, ChoicesAreKeptBetweenRuns)
{
    EXPECT_EQ(LoadPatternChoices(), DefaultPatternChoices());
    TPatternWindow* window = Open();
    Fill(window, {{"unit", "cm"}});
    Choose(window, "eccentric");
    Fill(window, {{"top", "9"}, {"offset", "3"}});
    Choose(window, "elbow");
    Fill(window, {{"paper", "Letter"}, {"seam", "2.5"}, {"diameter", "8"}, {"radius", "12"}, {"gores", "5"}});
    static_cast<QCheckBox*>(window->Fields->Control("cut-only"))->setChecked(true);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible()) << "Esc closes the window";
    TPatternChoices kept = Choices("cm", "Letter", "2.5", true);
    kept["seam-at"] = "throat";  // the shortest side, in the elbow's words
    EXPECT_EQ(LoadPatternChoices(), kept);
    EXPECT_EQ(LoadShapeName(), "elbow");
    const auto kind = [](const char* name) { return *ShapeKindNamed(QString::fromLatin1(name)); };
    EXPECT_EQ(LoadShapeNumbers(kind("elbow")),
              (QMap<QString, QString>{{"diameter", "8"}, {"radius", "12"}, {"angle", "90"}, {"gores", "5"}}));
    EXPECT_EQ(LoadShapeNumbers(kind("eccentric")),
              (QMap<QString, QString>{{"top", "9"}, {"bottom", "22.41"}, {"height", "5.38"}, {"offset", "3"}}));
    EXPECT_EQ(LoadShapeNumbers(kind("frustum")).value("top"), "7.18") << "the main window's, as first taken, in cm";

    // The next run's window shows them, whatever the main window holds now.
    delete form->PatternWindow;
    form->PatternWindow = nullptr;
    form->EditAD->SetText("12");
    window = Open();
    EXPECT_EQ(window->ShapeBox->currentData().toString(), "elbow");
    EXPECT_EQ(Edit(window, "diameter")->text(), "8");
    EXPECT_TRUE(static_cast<QCheckBox*>(window->Fields->Control("cut-only"))->isChecked());
    ASSERT_TRUE(window->Pattern().has_value());
    EXPECT_EQ(window->Options().Unit.Name, "cm");
    Choose(window, "eccentric");
    EXPECT_EQ(Edit(window, "top")->text(), "9");
    EXPECT_EQ(Edit(window, "offset")->text(), "3");

    // Stored numbers that can't be taken fall back, each on its own.
    delete form->PatternWindow;
    form->PatternWindow = nullptr;
    {
        QSettings settings(QStringLiteral("KarvelP"), QStringLiteral("KarvelP"));
        settings.setValue("pattern/shape", "cube");
        settings.setValue("pattern/elbow/diameter", "abc");
        settings.setValue("pattern/sloped/top-slope", "95");
        settings.setValue("pattern/elbow/gores", "-4");
        settings.setValue("pattern/elbow/radius", "200");
        settings.setValue("pattern/frustum/height", "0");
    }
    EXPECT_EQ(LoadShapeName(), "frustum");
    const QMap<QString, QString> elbow = LoadShapeNumbers(kind("elbow"));
    EXPECT_FALSE(elbow.contains("diameter"));
    EXPECT_FALSE(elbow.contains("gores"));
    EXPECT_EQ(elbow["radius"], "200");
    EXPECT_FALSE(LoadShapeNumbers(kind("sloped")).contains("top-slope"));
    window = Open();
    EXPECT_EQ(window->ShapeBox->currentData().toString(), "frustum");
    EXPECT_EQ(Edit(window, "height")->text(), form->EditMN->Text()) << "a cone's number that fell back is the main window's";
    EXPECT_TRUE(window->Pattern().has_value());
    Choose(window, "elbow");
    EXPECT_EQ(Edit(window, "diameter")->text(), ShapeField("diameter").Default);
    EXPECT_EQ(Edit(window, "gores")->text(), ShapeField("gores").Default);
    Choose(window, "sloped");
    EXPECT_EQ(Edit(window, "top-slope")->text(), "0");
}

// The window offers the join, its width and the notches' depth with their
// Japanese labels, makes the pattern with them as karvel-net does, and
// keeps them for the next run.
TEST_F(PatternWindowTest, TheWindowOffersTheJoinAndKeepsIt)
{
    TPatternWindow* window = Open();
    auto* join = window->findChild<QComboBox*>("join");
    auto* width = window->findChild<QLineEdit*>("join-width");
    auto* notches = window->findChild<QLineEdit*>("notches");
    ASSERT_TRUE(join && width && notches);
    QStringList shown;
    for (int i = 0; i < join->count(); ++i)
        shown << join->itemText(i);
    EXPECT_EQ(shown, (QStringList{"のりしろ", "重ね", "はぜ組み", "フランジ"}));
    for (const auto& [key, label] : {std::pair{"join", "継ぎ手"}, std::pair{"join-width", "幅"},
                                     std::pair{"notches", "Vノッチの深さ"}}) {
        const auto labels = window->findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) {
            return l->buddy() && l->buddy()->objectName() == QString::fromLatin1(key) && l->text() == QString::fromUtf8(label);
        })) << key;
    }
    Fill(window, {{"join", "lock"}, {"join-width", "6"}, {"notches", "2"}});
    Settle();
    const TJoin made = window->Options().JoinOf();
    EXPECT_EQ(made.Kind, TJoinKind::Lock);
    EXPECT_EQ(made.Width, 6);
    EXPECT_EQ(made.NotchDepth, 2);
    ASSERT_TRUE(window->Pattern().has_value());
    EXPECT_EQ(window->Pattern()->Join, "lock");
    QTest::keyClick(window, Qt::Key_Escape);
    const TPatternChoices kept = LoadPatternChoices();
    EXPECT_EQ(kept.value("join"), "lock");
    EXPECT_EQ(kept.value("join-width"), "6");
    EXPECT_EQ(kept.value("notches"), "2");
}

// Each shape keeps the numbers typed for it: closed with Esc and opened
// again, or chosen after another shape, it shows and saves them, not the
// main window's; it says when they differ from the main window's, which a
// button takes. The main window's own save and print write its cone with
// the window's options and say so.
TEST_F(PatternWindowTest, EachShapeKeepsTheNumbersTypedForIt)
{
    TPatternWindow* window = Open();
    const QString source = "直径と高さはメイン画面と同じ値です。";
    EXPECT_EQ(window->ConeSource->text(), source);
    EXPECT_FALSE(window->ButtonMainCone->isEnabled());
    Choose(window, "eccentric");
    Fill(window, {{"top", "300"}, {"bottom", "1200"}, {"height", "900"}, {"offset", "300"}});
    Settle();
    EXPECT_EQ(window->ConeSource->text(), "直径と高さはこの形に入力した値です（メイン画面: 71.8 × 224.1 × 53.8）。");
    EXPECT_TRUE(window->ButtonMainCone->isEnabled());
    QTest::keyClick(window, Qt::Key_Escape);
    form->EditAD->SetText("50");
    Open();
    Settle();
    const QStringList hopper = {"300", "1200", "900", "300"};
    const QStringList keys = {"top", "bottom", "height", "offset"};
    const auto shown = [&] {
        QStringList texts;
        for (const QString& key : keys)
            texts << Edit(window, key)->text();
        return texts;
    };
    EXPECT_EQ(shown(), hopper);
    EXPECT_EQ(window->ConeSource->text(), "直径と高さはこの形に入力した値です（メイン画面: 50 × 224.1 × 53.8）。")
        << "the main window's boxes as they are now";
    ASSERT_TRUE(SaveThrough([&] { window->ButtonSave->click(); }, File("hopper.svg")));
    ASSERT_EQ(RunKarvelNetProgram({"300", "1200", "900", "--offset", "300", "--svg", File("net.svg")}), QString());
    EXPECT_EQ(ReadBytes(File("hopper.svg")), ReadBytes(File("net.svg")));

    // The truncated cone has its own, the main window's as first taken.
    Choose(window, "frustum");
    EXPECT_EQ(Edit(window, "top")->text(), " 71.8");
    Type(window, "top", "40");
    Choose(window, "eccentric");
    EXPECT_EQ(shown(), hopper);
    Choose(window, "frustum");
    EXPECT_EQ(Edit(window, "top")->text(), "40");
    Choose(window, "elbow");
    Settle();
    EXPECT_FALSE(window->ConeSource->isVisibleTo(window)) << "an elbow has no cone";
    EXPECT_FALSE(window->ButtonMainCone->isVisibleTo(window));

    // Taken from the main window on the button only, that shape's alone.
    Choose(window, "eccentric");
    window->ButtonMainCone->click();
    Settle();
    EXPECT_EQ(shown(), (QStringList{"50", "224.1", "53.8", "300"}));
    EXPECT_EQ(window->ConeSource->text(), source);
    EXPECT_FALSE(window->ButtonMainCone->isEnabled());
    Choose(window, "frustum");
    EXPECT_EQ(Edit(window, "top")->text(), "40");

    // The main window's save writes its own cone with the window's tab.
    Fill(window, {{"seam", "10"}});
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(SaveAs(File("main.svg")));
    EXPECT_EQ(form->NoticeSaved->text(), "型紙の設定で保存しました:\nmain.svg");
    ASSERT_EQ(RunKarvelNetProgram({"50", "224.1", "53.8", "--seam", "10", "--svg", File("net.svg")}), QString());
    EXPECT_EQ(ReadBytes(File("main.svg")), ReadBytes(File("net.svg")));
    EXPECT_TRUE(boxes.empty());
}

// The save dialog offers a name that says what the part is, in the type
// saved last; the window opens where and as large as it was left.
TEST_F(PatternWindowTest, TheFileIsNamedByThePartAndTheWindowKeepsItsPlace)
{
    TPatternWindow* window = Open();
    const struct {
        QString Shape;
        QMap<QString, QString> Typed;
        QString Filter, Offered;
    } rows[] = {
        {"eccentric", {{"top", "300"}, {"bottom", "1200"}, {"height", "900"}, {"offset", "300"}}, "DXF (*.dxf)",
         "偏心円錐台 300×1200×900.dxf"},
        {"sloped", {{"top", " 10"}, {"bottom", "30 "}, {"height", "20"}, {"top-slope", "15"}}, "PDF (*.pdf)",
         "斜め切り 10×30×20.pdf"},
        {"elbow", {{"diameter", "100"}, {"radius", "150"}, {"angle", "90"}, {"gores", "4"}}, "SVG (*.svg)",
         "エルボ 100×150 90° 4ピース.svg"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Offered.toStdString());
        StoreLastPatternFile({QString(), row.Filter});
        Choose(window, row.Shape);
        Fill(window, row.Typed);
        QString offered;
        TModalAnswer<QFileDialog> save([&](QFileDialog* dialog) {
            offered = QFileInfo(dialog->selectedFiles().front()).fileName();
            dialog->reject();
        });
        window->ButtonSave->click();
        EXPECT_TRUE(save.Answered());
        EXPECT_EQ(offered, row.Offered);
    }
    // The main window's save offers its own cone's.
    QTest::keyClick(window, Qt::Key_Escape);
    QString offered;
    TModalAnswer<QFileDialog> save([&](QFileDialog* dialog) {
        offered = QFileInfo(dialog->selectedFiles().front()).fileName();
        dialog->reject();
    });
    form->ActionSavePattern->trigger();
    EXPECT_EQ(offered, "円錐台 71.8×224.1×53.8.svg");

    window = Open();
    const QRect left(QPoint(40, 30), QSize(900, 640));
    window->setGeometry(left);
    QTest::keyClick(window, Qt::Key_Escape);
    delete form->PatternWindow;
    form->PatternWindow = nullptr;
    window = Open();
    EXPECT_EQ(window->geometry(), left) << "in the next run too";
    EXPECT_TRUE(boxes.empty());
}

// The report says what karvel-net's says, notes included; rows selected
// copy alone; it saves as CSV; a tab that takes another sheet says so.
TEST_F(PatternWindowTest, TheReportIsKarvelNetsCopiedAndSaved)
{
    TPatternWindow* window = Open();
    Choose(window, "frustum");
    Fill(window, {{"top", "400"}, {"bottom", "300"}, {"height", "100"}});
    Settle();
    const TRun turned = RunKarvelNet({"400", "300", "100"});
    ASSERT_EQ(turned.Status, 0);
    EXPECT_EQ(Copied(window), ReportTsv(ReportColumns(turned.Out)));
    EXPECT_TRUE(Copied(window).contains("上面の方が大きいので、上下を逆にした円錐台の展開図です"));
    EXPECT_FALSE(window->WorkWarning->isVisibleTo(window));

    // Rows selected, the label and the value a tab apart.
    window->Measurements->clearSelection();
    window->Measurements->selectRow(3);
    window->Measurements->setCurrentCell(3, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window->Measurements->setCurrentCell(4, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(window->Measurements, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "下面の直径 BC\t400.0 mm\n高さ MN\t100.0 mm\n");

    // As CSV, through the program's saving, the name the part's.
    Fill(window, {{"top", "71.8"}, {"bottom", "224.1"}, {"height", "53.8"}, {"pieces", "3"}, {"sheet", "A4"},
                  {"nest-seconds", "0"}});
    Settle();
    QString offered;
    {
        TModalAnswer<QFileDialog> cancel([&](QFileDialog* dialog) {
            offered = QFileInfo(dialog->selectedFiles().front()).fileName();
            dialog->reject();
        });
        window->ButtonSaveReport->click();
    }
    EXPECT_EQ(offered, "円錐台 71.8×224.1×53.8.csv");
    ASSERT_TRUE(SaveThrough([&] { window->ButtonSaveReport->click(); }, File("report.csv")));
    const TRun sheets = RunKarvelNet({"71.8", "224.1", "53.8", "--pieces", "3", "--sheet", "A4", "--nest-seconds", "0"});
    ASSERT_EQ(sheets.Status, 0);
    EXPECT_EQ(ReadBytes(File("report.csv")), ReportCsv(ReportColumns(sheets.Out)));
    EXPECT_TRUE(sheets.Out.contains("片 part 3: 板 sheet 2")) << sheets.Out.toStdString();
    EXPECT_EQ(window->NoticeSaved->text(), "保存しました:\nreport.csv");
    // The fewest sheets first: without the gap, six pieces would share one sheet
    // (karvel-net --gap 0 says so too).
    EXPECT_EQ(window->WorkWarning->text(), "片の間隔（3 mm）のために 3 片、板 2 枚になります。片の間隔がなければ 6 片、1 枚です。");

    // A tab that takes another piece, and with the gap another sheet.
    Fill(window, {{"seam", "10"}});
    Settle();
    // Each told apart, as karvel-net counts them with --seam 10, without it, and with --gap 0.
    EXPECT_EQ(window->WorkWarning->text(), "のりしろ（10 mm）のために 4 片、板 2 枚になります。のりしろがなければ 3 片、2 枚です。\n"
                                           "片の間隔（3 mm）のために 4 片、板 2 枚になります。片の間隔がなければ 6 片、1 枚です。");
    EXPECT_TRUE(window->WorkWarning->isVisibleTo(window));
    Fill(window, {{"seam", "0"}, {"top", "100"}, {"bottom", "200"}, {"height", "100"}, {"pieces", "1"},
                  {"sheet", "A3"}, {"gap", "30"}});
    Settle();
    EXPECT_EQ(window->WorkWarning->text(), "片の間隔（30 mm）のために 2 片、板 2 枚になります。片の間隔がなければ 1 片、1 枚です。");
    Fill(window, {{"gap", "3"}});
    Settle();
    EXPECT_FALSE(window->WorkWarning->isVisibleTo(window)) << "3 mm still lays it on one sheet";
    Fill(window, {{"gap", ""}, {"sheet", ""}});
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PatternWindowTest, KeysOpenItTabGoesInOrderAndEscCloses)
{
    // Ctrl+K from the boxes of the main window, with the text left alone.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->EditAD->setFocus();
    form->EditAD->setCursorPosition(0);
    QTest::keyClick(form->EditAD, Qt::Key_K, Qt::ControlModifier);
    TPatternWindow* window = form->PatternWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(form->EditAD->Text(), QStringLiteral(" 71.8"));
    ASSERT_TRUE(Active(window));
    EXPECT_EQ(QApplication::focusWidget(), window->ShapeBox);

    // Tab: the shape, its numbers, the options, the report, the buttons.
    Choose(window, "eccentric");
    QStringList expected = {"shape", "top", "bottom", "height", "offset"};
    for (const TPatternOption& option : PatternOptionTable())
        if (!option.ShapeMeasure)
            expected << option.Key;
    expected << "preview" << "measurements" << "job-list" << "save-report" << "save" << "print" << "close" << "shape";
    QStringList order;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, expected);

    // The menu's entry, first, opens it too; Esc closes it.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(form->ButtonPattern->menu()->actions().front(), form->ActionPatternWindow);
    form->ActionPatternWindow->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(form->PatternWindow, window) << "one window, opened again";
}

// The stock sheets the pattern is laid out on are thin grey boxes round it.
TEST(PatternPreview, DrawsTheSheetsAsGreyBoxes)
{
    TPatternShape shape = CylinderShape(50, 30, LengthUnits().front(), TJoin{});
    TBox sheet;
    sheet.Add(TPoint2D{shape.Extent.Left - 20, shape.Extent.Bottom - 20});
    sheet.Add(TPoint2D{shape.Extent.Right + 20, shape.Extent.Top + 20});
    TPatternPreview preview(nullptr);
    preview.resize(400, 300);
    // Rows of the picture where the left side of the box passes grey.
    const auto greyRows = [&](const QRectF& box) {
        const QImage picture = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int rows = 0;
        for (int y = int(box.top()) + 1; y < int(box.bottom()); ++y) {
            bool grey = false;
            for (int x = int(box.left()) - 1; x <= int(box.left()) + 1; ++x) {
                const QColor c = picture.pixelColor(x, y);
                grey = grey || (c.red() == c.green() && c.green() == c.blue() && c.red() < 230);
            }
            rows += grey;
        }
        return rows;
    };
    shape.Sheets = {sheet};
    shape.Extent.Add(sheet);
    preview.SetPattern(shape, false);
    const QRectF box = preview.WorldToWidget().mapRect(QRectF(sheet.Left, sheet.Bottom, sheet.Width(), sheet.Height()));
    // Scaled to fit, the margin round it.
    EXPECT_LT(box.left(), 20);
    EXPECT_GT(box.right(), 380);
    EXPECT_EQ(greyRows(box), int(box.bottom()) - int(box.top()) - 1);
    // The same extent without the sheet draws nothing there.
    shape.Sheets.clear();
    preview.SetPattern(shape, false);
    EXPECT_EQ(greyRows(box), 0);
}

// A square piece side mm wide with a label at its middle, on sheets of
// its own size side by side, count of them.
TPatternShape LabelledSquares(double side, int count)
{
    TPatternShape shape;
    for (int i = 0; i < count; ++i) {
        const double left = i * 2 * side;
        const TPoint2D corners[] = {{left, 0}, {left + side, 0}, {left + side, side}, {left, side}};
        TPiece piece;
        for (int c = 0; c < 4; ++c)
            piece.Cut.push_back(TSegment::Line(corners[c], corners[(c + 1) % 4]));
        piece.Texts.push_back({{left + side / 2, side / 2}, 3.5, QString::number(i + 1)});
        shape.Pieces.push_back(piece);
        TBox sheet;
        sheet.Add(TPoint2D{left, 0});
        sheet.Add(TPoint2D{left + side, side});
        shape.Sheets.push_back(sheet);
        shape.Extent.Add(sheet);
    }
    return shape;
}

// The height in pixels of the blue the texts are written in.
int TextHeight(TPatternPreview& preview)
{
    const QImage picture = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 120 && c.green() < 120) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    return bottom - top + 1;
}

// Labels are as tall on the screen for a part of 10 mm as of 10 m, zoomed
// or not; the wheel zooms about the pointer, dragging pans, 0 fits again;
// the sheets are shown one at a time, and the window names the one shown.
TEST(PatternPreview, LabelsKeepTheirSizeAndThePictureZoomsPansAndSteps)
{
    TPatternPreview preview(nullptr);
    preview.resize(400, 300);
    std::vector<int> heights;
    for (const double side : {10.0, 10000.0}) {
        preview.SetPattern(LabelledSquares(side, 1), false);
        heights.push_back(TextHeight(preview));
        preview.ZoomAt({200, 150}, 8);
        heights.push_back(TextHeight(preview));
        preview.Fit();
    }
    ASSERT_GT(heights.front(), 5) << "readable";
    for (const int height : heights)
        EXPECT_NEAR(height, heights.front(), 1);

    // The world point under the pointer stays under it.
    preview.SetPattern(LabelledSquares(100, 3), false);
    const QTransform fitted = preview.WorldToWidget();
    const QPointF at(300, 100);
    const QPointF world = fitted.inverted().map(at);
    QWheelEvent wheel(at, preview.mapToGlobal(at), {}, {0, 240}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&preview, &wheel);
    EXPECT_NEAR(preview.WorldToWidget().m11(), fitted.m11() * 1.44, 1e-9);
    const QPointF still = preview.WorldToWidget().map(world);
    EXPECT_NEAR(still.x(), at.x(), 1e-6);
    EXPECT_NEAR(still.y(), at.y(), 1e-6);
    QTest::mousePress(&preview, Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(&preview, {130, 80});
    QTest::mouseRelease(&preview, Qt::LeftButton, {}, {130, 80});
    const QPointF moved = preview.WorldToWidget().map(world);
    EXPECT_NEAR(moved.x() - still.x(), 30, 1e-6);
    EXPECT_NEAR(moved.y() - still.y(), -20, 1e-6);
    QTest::keyClick(&preview, Qt::Key_0);
    EXPECT_EQ(preview.WorldToWidget(), fitted);

    // One sheet fills the picture; Page Down and Page Up step, within the three.
    const auto shownLeft = [&] { return preview.WorldToWidget().inverted().map(QPointF(200, 150)).x(); };
    EXPECT_NEAR(shownLeft(), 50, 1e-6) << "the first sheet's middle";
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.Sheet(), 1);
    EXPECT_NEAR(shownLeft(), 250, 1e-6);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.Sheet(), 2);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    EXPECT_EQ(preview.Sheet(), 1);
    EXPECT_EQ(TextHeight(preview), heights.front()) << "its own label alone";
    preview.SetPattern(LabelledSquares(100, 1), false);
    EXPECT_EQ(preview.Sheet(), 0) << "a sheet no longer there";

    // Cut lines only: neither the sheet nor the label, as in the file.
    TPatternShape margined = LabelledSquares(100, 1);
    margined.Sheets[0].Add(TPoint2D{-20, -20});
    margined.Sheets[0].Add(TPoint2D{120, 120});
    margined.Extent.Add(margined.Sheets[0]);
    // Pixels not white off the piece, and blue ones anywhere.
    const auto drawn = [&](bool cutOnly) {
        preview.SetPattern(margined, cutOnly);
        const QImage picture = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRectF piece = preview.WorldToWidget().mapRect(QRectF(0, 0, 100, 100)).adjusted(-3, -3, 3, 3);
        int off = 0, blue = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                off += !piece.contains(x, y) && c != Qt::white;
                blue += c.blue() > c.red() + 40;
            }
        return std::pair(off, blue);
    };
    EXPECT_GT(drawn(false).first, 100) << "the sheet's edges";
    EXPECT_GT(drawn(false).second, 10) << "the label";
    EXPECT_EQ(drawn(true), std::pair(0, 0));
}

TEST_F(PatternWindowTest, TheWindowNamesTheSheetShown)
{
    TPatternWindow* window = Open();
    Choose(window, "frustum");
    Fill(window, {{"top", "71.8"}, {"bottom", "224.1"}, {"height", "53.8"}, {"pieces", "3"}, {"sheet", "A4"},
                  {"nest-seconds", "0"}});
    Settle();
    ASSERT_EQ(window->Preview->SheetCount(), 2);
    EXPECT_EQ(window->SheetNumber->text(), "板 1 / 2");
    EXPECT_FALSE(window->ButtonPreviousSheet->isEnabled());
    window->ButtonNextSheet->click();
    EXPECT_EQ(window->SheetNumber->text(), "板 2 / 2");
    EXPECT_FALSE(window->ButtonNextSheet->isEnabled());
    Fill(window, {{"sheet", ""}});
    Settle();
    EXPECT_FALSE(window->SheetNumber->isVisibleTo(window)) << "no sheets, no number";
}

}  // namespace
