// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever is typed or pasted into the three boxes, and whatever numbers they
// hold, the draw command ends in exactly one of three ways: a new picture,
// the rejection box, or the error box with one of the platform's messages.
// Never a crash, a NaN or an infinity in a field, or a picture drawn from
// values that failed; and the next good command draws as a fresh program would.

#include "main_window_fixture.h"

#include <QRegularExpression>

#include <cfloat>
#include <cmath>
#include <random>

namespace {

const QString kRejected = QStringLiteral("　　不適切なデータ　　");

class HostileInputTest : public MainWindowTest {
protected:
    enum class Outcome { Picture, Rejected, Error };

    // Gives the draw command and checks that it ended one way only.
    Outcome Command(const QString& ad, const QString& bc, const QString& mn)
    {
        boxes.clear();
        Draw(ad, bc, mn);
        const double fields[] = {form->AD, form->BC, form->MN, form->OM, form->ON, form->OD,
                                 form->OC, form->DC, form->ArcAD, form->ArcBC, form->HalfSector};
        for (double f : fields)
            EXPECT_TRUE(std::isfinite(f)) << "a field holds " << f;
        EXPECT_LE(boxes.size(), 1u);
        if (boxes.empty()) {
            // Half the central angle reaches pi for a flat cone, give or take
            // the rounding of ArcBC / OC / 2.
            EXPECT_TRUE(form->AD >= 0 && form->AD < form->BC && form->MN > 0 && form->OM >= 0 && form->ON > 0 &&
                        form->OC > 0 && form->OD >= 0 && form->HalfSector >= 0 &&
                        form->HalfSector <= M_PI + 1e-15)
                << form->AD << ' ' << form->BC << ' ' << form->MN << ' ' << form->HalfSector;
            return Outcome::Picture;
        }
        if (boxes[0].Kind == TBoxKind::Message) {
            EXPECT_EQ(boxes[0].Text, kRejected);
            return Outcome::Rejected;
        }
        static const QRegularExpression kPlatformMessage(QStringLiteral(
            "^('.*' は浮動小数点数ではありません|不正な浮動小数点数演算命令|0 による浮動小数点数除算|"
            "浮動小数点数のオーバーフロー|範囲チェックエラー|整数のオーバーフロー)\\.$"),
            QRegularExpression::DotMatchesEverythingOption);
        EXPECT_TRUE(kPlatformMessage.match(boxes[0].Text).hasMatch()) << boxes[0].Text.toStdString();
        return Outcome::Error;
    }

    QImage Picture() { return form->Image->Bitmap().copy(); }
};

TEST_F(HostileInputTest, TextsOfAnyShapeInEveryBox)
{
    const QString zeros(5000, u'0');
    const QString hostile[] = {
        QStringLiteral("\x01"), QString::fromUtf16(u"5\u0000", 2), QStringLiteral("\u202E5"), QStringLiteral("5\r\n"),
        QString(100000, u'9'), zeros + u'1', u'.' + zeros + u'1', QStringLiteral("1e499"),
        QStringLiteral("1e500"), QStringLiteral("1e5000"), QStringLiteral("1e-499"), QStringLiteral("+-5"),
        QStringLiteral("5-"), QStringLiteral("--5"), QStringLiteral("5e+-3"), QStringLiteral("١٢٣"),
        QStringLiteral("𝟓"), QStringLiteral("\uFFFD\uFFFD"), QStringLiteral("NaN"), QStringLiteral("-inf"),
        QStringLiteral("1.7976931348623159e308"), QStringLiteral("4.9e-324"), QStringLiteral("0e0"),
        QStringLiteral("'5'"), QStringLiteral("%1%2"), QString(300, u'-'),
    };
    const QString good[] = {QStringLiteral("71.8"), QStringLiteral("224.1"), QStringLiteral("53.8")};
    for (int box = 0; box < 3; ++box)
        for (const QString& text : hostile) {
            QString texts[] = {good[0], good[1], good[2]};
            texts[box] = text;
            SCOPED_TRACE(testing::Message() << "box " << box << ": " << text.left(40).toStdString());
            Command(texts[0], texts[1], texts[2]);
        }
}

TEST_F(HostileInputTest, EdgeTriplesEndWhereTheyShould)
{
    const struct {
        const char *ad, *bc, *mn;
        Outcome outcome;
    } cases[] = {
        // So flat that ArcBC / OC / 2 rounds one step above pi; it still draws.
        {"0", "5e11", "50", Outcome::Picture},
        {"1000", "1001", "1", Outcome::Picture},
        {"1e-320", "1e-310", "1e-300", Outcome::Picture},
        {"0", "1e308", "1", Outcome::Error},      // ArcBC beyond the double range
        {"0", "2e154", "1e154", Outcome::Error},  // the area beyond it
        {"50", "100", "0", Outcome::Error},       // 0 / 0 at OD
        {"1", "1", "1", Outcome::Rejected},
        {"-0", "0", "1", Outcome::Rejected},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Command(QString::fromUtf8(c.ad), QString::fromUtf8(c.bc), QString::fromUtf8(c.mn)), c.outcome)
            << c.ad << ' ' << c.bc << ' ' << c.mn;
}

// A value of a double's range, from denormals to the largest, with the edges
// the draw command has to get right.
double Value(std::mt19937_64& random)
{
    static const double kEdges[] = {0, -0.0, 5e-324, 1e-320, DBL_MIN, 1e-300, 1, 1e154, 2e154, 1e300, 1e308, DBL_MAX};
    std::uniform_int_distribution<int> kind(0, 9);
    switch (kind(random)) {
    case 0:
        return kEdges[std::uniform_int_distribution<int>(0, int(std::size(kEdges)) - 1)(random)];
    case 1:
        return -std::pow(10.0, std::uniform_real_distribution<double>(-300, 308)(random));
    case 2:
    case 3:
    case 4:
        return std::pow(10.0, std::uniform_real_distribution<double>(-320, 308)(random));
    default:
        return std::uniform_real_distribution<double>(0, 1000)(random);
    }
}

TEST_F(HostileInputTest, AnyTripleDrawsOrEndsWhereItShouldAndTheNextGoodOneDraws)
{
    Draw(QStringLiteral("71.8"), QStringLiteral("224.1"), QStringLiteral("53.8"));
    const QImage reference = Picture();
    std::mt19937_64 random(1215);
    int outcomes[3] = {};
    for (int i = 0; i < 3000; ++i) {
        double ad = Value(random), bc = Value(random), mn = Value(random);
        if (i % 5 == 0)
            bc = ad * (1 + std::uniform_real_distribution<double>(0, 1e-12)(random));  // nearly a cylinder
        const auto text = [](double v) { return QString::number(v, 'g', 17); };
        SCOPED_TRACE(testing::Message() << i << ": " << ad << ' ' << bc << ' ' << mn);
        const Outcome outcome = Command(text(ad), text(bc), text(mn));
        ++outcomes[int(outcome)];
        if (outcome == Outcome::Error && outcomes[int(outcome)] % 25 == 1) {
            ASSERT_EQ(Command(QStringLiteral("71.8"), QStringLiteral("224.1"), QStringLiteral("53.8")), Outcome::Picture);
            ASSERT_EQ(Picture(), reference) << "the next good command draws as before";
        }
    }
    // The triples must reach every ending.
    for (int n : outcomes)
        EXPECT_GT(n, 50);
}

// The picture after any sequence of commands is the one a fresh program draws
// for the same inputs: nothing of an earlier picture or failure survives.
TEST_F(HostileInputTest, PictureDependsOnTheInputsAlone)
{
    std::mt19937_64 random(42);
    const QString inputs[][3] = {
        {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200")},
        {QStringLiteral("0"), QStringLiteral("224.1"), QStringLiteral("53.8")},
        {QStringLiteral("1000"), QStringLiteral("1001"), QStringLiteral("1")},
    };
    for (const auto& in : inputs) {
        // Some history first: a failure, a rejection and another picture.
        Command(QStringLiteral("0"), QStringLiteral("2e154"), QStringLiteral("1e154"));
        Command(QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("1"));
        Command(QStringLiteral("1"), QStringLiteral("3"), QString::number(Value(random) + 1));
        ASSERT_EQ(Command(in[0], in[1], in[2]), Outcome::Picture);
        const QImage after = Picture();

        TFormMain* const first = form;
        FormMain = form = new TFormMain;
        form->ShowByWindowState();
        ASSERT_TRUE(WaitFor([&] { return form->Image && !form->TimerCreate->Enabled(); }));
        Command(in[0], in[1], in[2]);
        EXPECT_EQ(Picture(), after) << in[0].toStdString() << ' ' << in[1].toStdString();
        delete first;
    }
}

}  // namespace
