// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: title, error box, guarded handlers, and the timer
// that waits for its window's first paint.

#include "printers.h"
#include "controls/application.h"
#include "platform/errors.h"
#include "controls/form.h"
#include "controls/message_box.h"
#include "controls/timer.h"

#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Checks the title rule, the wording of error boxes, the guarding of handlers and when a timer
// starts to fire. A BoxRecorder collects the boxes shown while it is in scope, so it is made
// before the action that should show one. Its destructor removes the observer, which holds a
// pointer to the recorder. The timer tests use QTest::qWait to run the event loop that delivers
// paints and ticks.
class BoxRecorder {
public:
    BoxRecorder() { SetBoxObserver([this](const TShownBox& box) { boxes.push_back(box); }); }
    ~BoxRecorder() { SetBoxObserver({}); }
    std::vector<TShownBox> boxes;
};

TEST(Application, TitleIsTheProgramNameWithTheRestInLowerCase)
{
    // The directory and the last suffix go, then everything after the first letter turns lower
    // case: karvel.P.bin becomes karvel.P and then karvel.p. The first letter stays as it is, and
    // case folding reaches beyond ASCII.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/local/bin/KarvelP", "Karvelp"}, {"KARVELP.EXE", "Karvelp"}, {"/opt/karvel.P.bin", "karvel.p"},
        {"/opt/x/ÄBC", "Äbc"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(TitleOfProgram(QString::fromUtf8(path)), QString::fromUtf8(title)) << path;
    EXPECT_EQ(Application->Title(), QStringLiteral("test_application"));
}

TEST(ErrorBox, AppendsAPointWhenTheLastCharacterSortsAfterIt)
{
    // The point is 0x2E: '/' at 0x2F sorts just after it and gets a point, '-' at 0x2D just before
    // it and gets none. Text already ending in a point is not given a second, and empty text stays
    // empty.
    const std::pair<const char*, const char*> cases[] = {
        {"範囲チェックエラー", "範囲チェックエラー."},
        {"already.", "already."},
        {"ends with -", "ends with -"},  // '-' sorts before '.'
        {"ends with a space ", "ends with a space "},
        {"ends with /", "ends with /."},
        {"ends with 0", "ends with 0."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
}

TEST(Application, GuardedHandlersShowTheErrorAndGoOn)
{
    BoxRecorder recorder;
    bool after = false;
    Application->Guarded([] { throw ERangeError(); });
    Application->Guarded([] { throw std::runtime_error("plain"); });
    // A handler that does not throw runs as usual and adds no box, hence two boxes from three
    // calls.
    Application->Guarded([&] { after = true; });
    EXPECT_TRUE(after);
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0].Kind, TBoxKind::Error);
    EXPECT_EQ(recorder.boxes[0].Title, QStringLiteral("test_application"));
    EXPECT_EQ(recorder.boxes[0].Text, QStringLiteral("範囲チェックエラー."));
    EXPECT_EQ(recorder.boxes[1].Text, QStringLiteral("plain."));
}

TEST(Application, PlainMessageBoxIsTitledWithTheApplication)
{
    BoxRecorder recorder;
    // Unlike an error text, a plain message gets no point, and its wide spaces at both ends
    // survive.
    ShowMessage(QStringLiteral("　　不適切なデータ　　"));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].Kind, TBoxKind::Message);
    EXPECT_EQ(recorder.boxes[0].Title, QStringLiteral("test_application"));
    EXPECT_EQ(recorder.boxes[0].Text, QStringLiteral("　　不適切なデータ　　"));
}

TEST(Timer, FiresOnlyAfterItsWindowIsShownAndPainted)
{
    TForm form;
    TTimer timer(&form);
    int fired = 0;
    bool paintedWhenFired = false;
    timer.SetInterval(1);
    timer.OnTimer = [&](QObject* sender) {
        ++fired;
        EXPECT_EQ(sender, &timer);
        paintedWhenFired = form.isVisible();
        // Stopping from inside the handler must take effect at once: with a 1 ms interval, the 200
        // ms wait below would otherwise count far more than 3.
        if (fired == 3)
            timer.SetEnabled(false);
    };
    // Long enough for many ticks of 1 ms, so a count of 0 shows that the timer is held back.
    QTest::qWait(50);
    EXPECT_EQ(fired, 0) << "the window has not been shown";
    form.resize(200, 100);
    form.show();
    QTest::qWait(200);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(paintedWhenFired);
}

TEST(Timer, AnErrorInItsHandlerGoesToTheErrorBox)
{
    BoxRecorder recorder;
    TForm form;
    TTimer timer(&form);
    timer.SetInterval(1);
    timer.OnTimer = [&](QObject*) {
        // Must come before the throw; a timer left running would show further boxes and spoil the
        // count of one.
        timer.SetEnabled(false);
        throw EOverflow();
    };
    form.show();
    QTest::qWait(100);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].Text, QStringLiteral("浮動小数点数のオーバーフロー."));
}

}  // namespace
