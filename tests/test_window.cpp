// SPDX-License-Identifier: GPL-3.0-or-later
// The main window, headless: start-up, layout, keyboard, mouse, close, save
// and erase.

#include "child_program.h"
#include "main_window_fixture.h"
#include "controls/application.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// Adds a surface search to the started window of MainWindowTest. The tests act on its form through
// simulated keys, clicks and waits, then check the fields that a draw changes and the boxes list,
// where message and error boxes are recorded instead of opening.
class WindowTest : public MainWindowTest {
protected:
    // Walks the whole widget tree rather than reading form->Image, so a second surface that
    // nothing points at would still be counted.
    std::vector<TMyImage*> Surfaces() const
    {
        std::vector<TMyImage*> found;
        for (QWidget* w : form->findChildren<QWidget*>())
            if (auto* surface = dynamic_cast<TMyImage*>(w))
                found.push_back(surface);
        return found;
    }
};

TEST_F(WindowTest, StartsMaximisedWithThePanelAtTheRightAndDrawsOnce)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(form->frameGeometry().size(), screen.size());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("円錐台の展開図"));
    // The panel takes the right 185 pixels at full height; the surface checked below gets the
    // rest, starting at (0, 0).
    EXPECT_EQ(form->PanelMain->geometry(), QRect(form->width() - 185, 0, 185, form->height()));

    // The surface was made once, over the free client area, at the final size.
    const auto surfaces = Surfaces();
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(surfaces[0], form->Image);
    EXPECT_TRUE(form->Image->isVisible());
    EXPECT_EQ(form->Image->geometry(), QRect(0, 0, form->width() - 185, form->height()));
    // Equal sizes show that the bitmap was made for the maximised window, not for an earlier,
    // smaller one.
    EXPECT_EQ(form->Image->Bitmap().size(), form->Image->size());
    EXPECT_FALSE(form->TimerCreate->Enabled());
    // EditAD starts as " 71.8", so this also shows that the conversion accepts a leading space.
    EXPECT_EQ(form->AD, 71.8) << "the first draw command ran";
    EXPECT_TRUE(boxes.empty());

    // More time changes nothing: the timer fired once.
    const double oc = form->OC;
    // The new text is only read by a draw. If the timer fired again during the wait, that draw
    // would take 10 in place of 71.8.
    form->EditAD->SetText(QStringLiteral("10"));
    // qWait keeps the event loop running, which a timer needs in order to fire; a plain sleep
    // would prove nothing.
    QTest::qWait(50);
    EXPECT_EQ(form->OC, oc);
    EXPECT_EQ(Surfaces().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), form->ButtonDraw);
}

TEST_F(WindowTest, InputColumnLayout)
{
    struct Expected {
        QWidget* control;
        QRect geometry;
    };
    // Positions are relative to each control's parent, which is why the three edit boxes share one
    // rectangle. The upper panels are 41 high and stacked without gaps from y = 1: 1, 42, 83, 124.
    // PanelBottom is measured from the lower edge: in a PanelMain 600 high its top is 600 - 1 -
    // 117 = 482, leaving one free row below it.
    const Expected layout[] = {
        {form->PanelAD, {1, 1, 183, 41}},    {form->PanelBC, {1, 42, 183, 41}},
        {form->PanelMN, {1, 83, 183, 41}},   {form->PanelDraw, {1, 124, 183, 41}},
        {form->PanelBottom, {1, form->PanelMain->height() - 1 - 117, 183, 117}},
        {form->EditAD, {114, 9, 56, 24}},    {form->EditBC, {114, 9, 56, 24}},
        {form->EditMN, {114, 9, 56, 24}},    {form->ButtonDraw, {62, 3, 64, 32}},
        {form->ButtonClose, {56, 77, 65, 25}},
    };
    for (const auto& e : layout)
        EXPECT_EQ(e.control->geometry(), e.geometry) << e.control->metaObject()->className();

    // findChild looks up the object name set at run time, so the compiler would not notice a
    // control that lost its name.
    for (const char* name : {"PanelMain", "PanelAD", "EditAD", "PanelBC", "EditBC", "PanelMN", "EditMN", "PanelDraw",
                             "ButtonDraw", "PanelBottom", "ButtonClose", "TimerCreate", "Image"})
        EXPECT_NE(form->findChild<QObject*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(form->PanelAD->Caption(), QStringLiteral("上面の直径＝　　　　"));
    EXPECT_EQ(form->PanelBC->Caption(), QStringLiteral("下面の直径＝　　　　"));
    EXPECT_EQ(form->PanelMN->Caption(), QStringLiteral("　　　高さ＝　　　　"));
    EXPECT_EQ(form->EditAD->Text(), QStringLiteral(" 71.8"));
    EXPECT_EQ(form->EditBC->Text(), QStringLiteral("224.1"));
    EXPECT_EQ(form->EditMN->Text(), QStringLiteral("53.8"));
    EXPECT_EQ(form->ButtonDraw->text(), QStringLiteral("描画"));
    EXPECT_EQ(form->ButtonClose->text(), QStringLiteral("終了"));
    // pixelSize() gives -1 for a font whose size was set in points, so these checks also require
    // sizes set in pixels.
    EXPECT_EQ(form->EditAD->font().pixelSize(), 16);
    EXPECT_EQ(form->ButtonDraw->font().pixelSize(), 15);
    EXPECT_EQ(form->ButtonClose->font().pixelSize(), 15);
    EXPECT_EQ(form->font().pixelSize(), 12);
}

// From the draw button, which has the focus at start, through the three
// boxes, 型紙 and 終了, and back; Shift+Tab the other way.
TEST_F(WindowTest, TabReachesEveryControlInTheFormsOrder)
{
    // Listed in tab order from the control that has the focus at start; both loops rely on ring[0]
    // being that control.
    QWidget* const ring[] = {form->ButtonDraw, form->EditAD,        form->EditBC,
                             form->EditMN,     form->ButtonPattern, form->ButtonClose};
    const int n = int(std::size(ring));
    // i runs from 1 to 6, and the last step compares with ring[6 % 6], the draw button, so the
    // wrap from the last control to the first is covered too.
    for (int i = 1; i <= n; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ring[i % n]) << i;
    }
    // The focus is back on ring[0] here, so the first step backwards must wrap to ring[5], the
    // close button.
    for (int i = n - 1; i >= 0; --i) {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), ring[i]) << i;
    }
}

TEST_F(WindowTest, EnterInEveryEditAndOnTheDrawButtonDraws)
{
    const std::pair<QWidget*, const char*> places[] = {
        {form->EditAD, "EditAD"}, {form->EditBC, "EditBC"}, {form->EditMN, "EditMN"}, {form->ButtonDraw, "ButtonDraw"}};
    // Each key press gets a height of its own, 11 and 12 for EditAD up to 17 and 18 for
    // ButtonDraw. With a repeated value, a key that drew nothing would go unnoticed.
    int height = 10;
    for (const auto& [widget, name] : places) {
        form->EditMN->SetText(QString::number(++height));
        widget->setFocus();
        // Key_Return is the main Enter key and Key_Enter the one on the keypad; Qt treats them as
        // different keys, so both are tried.
        QTest::keyClick(widget, Qt::Key_Return);
        EXPECT_EQ(form->MN, height) << name;
        form->EditMN->SetText(QString::number(++height));
        QTest::keyClick(widget, Qt::Key_Enter);
        EXPECT_EQ(form->MN, height) << name << " (keypad)";
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, MouseOverTheSurfaceChangesNothing)
{
    // copy() makes a deep copy, so later painting on the surface cannot change the picture it is
    // compared with.
    const QImage before = form->Image->Bitmap().copy();
    const double oc = form->OC;
    QTest::mousePress(form->Image, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(form->Image, QPoint(200, 150));
    QTest::mouseRelease(form->Image, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseClick(form->Image, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(form->Image->Bitmap(), before);
    EXPECT_EQ(form->OC, oc);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, CloseButtonClosesTheWindow)
{
    QTest::mouseClick(form->ButtonClose, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(WindowTest, EnterOnTheFocusedCloseButtonClosesTheWindow)
{
    const double mn = form->MN;
    // A pending height that no draw has read yet: if Enter went to the draw button instead of the
    // focused one, MN would become 20.
    form->EditMN->SetText(QStringLiteral("20"));
    form->ButtonClose->setFocus();
    QTest::keyClick(form->ButtonClose, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->MN, mn) << "Enter drew instead";
}

TEST_F(WindowTest, RestoredWindowKeepsTheMaximisedBitmap)
{
    const QSize bitmap = form->Image->Bitmap().size();
    form->showNormal();
    form->resize(762, 512);
    // The layout may follow the resize only after further events, so wait until the surface has
    // its new width, 762 - 185 = 577.
    ASSERT_TRUE(WaitFor([&] { return form->Image->width() == 762 - 185; }));
    EXPECT_EQ(form->Image->Bitmap().size(), bitmap);
    // Drawing in the smaller window must neither fail nor make a new bitmap of the smaller size.
    form->ButtonDraw->click();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->Image->Bitmap().size(), bitmap);
}

// Saving writes to a relative file name, so each of these tests runs with a temporary directory as
// the current one.
class SaveTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // The window starts only after the change of directory, so nothing it does can touch the
        // directory the tests were started from.
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        // Must come before the member dir is destroyed, which deletes the directory; the process
        // would otherwise be left in one that no longer exists.
        QDir::setCurrent(previous);
    }
    // Calls the handler inside Guarded, so a failed save arrives as a recorded error box, as the
    // tests below expect, and not as an exception in the test.
    void Save() { Application->Guarded([&] { form->ButtonSaveClick(form); }); }

    QTemporaryDir dir;
    QString previous;
};

TEST_F(SaveTest, WritesTheWholePictureAsABitmapAndReplacesAnOldOne)
{
    {
        QFile old(QStringLiteral("Shiryou.bmp"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // These bytes are no BMP, so a file left as it was would fail to load below.
        old.write(QByteArray(10'000'000, 'x'));
    }
    Save();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, TBoxKind::Message);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("Shiryou.bmp に保存しました"));
    QImage saved(QStringLiteral("Shiryou.bmp"), "BMP");
    ASSERT_FALSE(saved.isNull());
    // QImage's comparison also takes the pixel format into account, and the BMP reader may choose
    // another one, hence the conversion first.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), form->Image->Bitmap());
    // The picture must be the only file, with no temporary one left beside it.
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{QStringLiteral("Shiryou.bmp")});
}

TEST_F(SaveTest, AFileThatCannotBeCreatedIsAnErrorNeverASuccess)
{
    // A directory of the same name blocks the file even for root, whom permission bits would not
    // stop.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Shiryou.bmp")));
    Save();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, TBoxKind::Error);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("ファイル Shiryou.bmp を作成できません."));
    EXPECT_TRUE(QFileInfo(QStringLiteral("Shiryou.bmp")).isDir());
}

// A disk too small for the picture: the old file stays whole, no part of the
// new one is left, and the user is told.
TEST_F(SaveTest, AFullDiskKeepsTheOldFileAndSaysSo)
{
    const QString mountPoint = dir.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkdir(mountPoint));
    // The file system holds 256 KiB, 262,144 bytes. For comparison, a 24-bit picture of 800 by 600
    // pixels takes about 1,440,000.
    if (RunChild(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                           QStringLiteral("size=256k"), QStringLiteral("tmpfs"), mountPoint})
            .Status != 0)
        GTEST_SKIP() << "no small disk to fill here (mounting needs root)";
    QDir::setCurrent(mountPoint);
    {
        QFile old(QStringLiteral("Shiryou.bmp"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    Save();
    const QStringList left = QDir().entryList(QDir::Files);
    QFile old(QStringLiteral("Shiryou.bmp"));
    // Kept in a variable and checked later: an ASSERT here would leave the test with the small
    // disk still mounted.
    const bool opened = old.open(QIODevice::ReadOnly);
    const QByteArray kept = old.readAll();
    old.close();
    // A file system in use cannot be unmounted, so the file is closed and the directory left
    // first.
    QDir::setCurrent(dir.path());
    RunChild(QStringLiteral("umount"), {mountPoint});

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, TBoxKind::Error);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("ファイル Shiryou.bmp を作成できません."));
    EXPECT_TRUE(opened);
    EXPECT_EQ(kept, QByteArray("old picture"));
    EXPECT_EQ(left, QStringList{QStringLiteral("Shiryou.bmp")});
}

TEST_F(SaveTest, EraseWhitensThePictureAndKeepsTheMeasurements)
{
    const double oc = form->OC;
    form->ButtonEraseClick(form);
    QImage white(form->Image->Bitmap().size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(form->Image->Bitmap(), white);
    EXPECT_EQ(form->OC, oc);
}

// Uses no fixture because MainWindowTest would start the window and create its surface. This form
// is never shown, so Image is still null when both handlers run.
TEST(WindowBeforeTheSurface, SaveAndEraseDoNothing)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    std::vector<TShownBox> boxes;
    SetBoxObserver([&](const TShownBox& box) { boxes.push_back(box); });
    {
        // The inner block destroys the form while the observer is still set, so a box opened
        // during destruction would be recorded too.
        TFormMain form;
        Application->Guarded([&] {
            form.ButtonSaveClick(&form);
            form.ButtonEraseClick(&form);
        });
        EXPECT_EQ(form.Image, nullptr);
    }
    // The observer refers to the local boxes and must be gone before that vector is.
    SetBoxObserver({});
    QDir::setCurrent(previous);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

}  // namespace
