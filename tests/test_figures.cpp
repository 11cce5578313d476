// SPDX-License-Identifier: GPL-3.0-or-later
// The two figures as the draw command leaves them: their texts in order of
// drawing with colours and placement, what a person sees on the default
// picture, and the inputs at the edges (whole cone, flat cone, low image,
// lengths so large that the area overflows).

#include "main_window_fixture.h"
#include "screen_colors.h"

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

struct Label {
    const char* text;
    ScreenRgb color;
};

class FiguresTest : public MainWindowTest {
protected:
    TMyImage* Surface() const { return form->Image; }
    TCanvas* Canvas() const { return form->Image->Canvas(); }
    int W() const { return Surface()->Width(); }
    int H() const { return Surface()->Height(); }

    // Draws as a click does, with every canvas call recorded in trace.
    void TracedDraw(const char* ad, const char* bc, const char* mn)
    {
        trace.clear();
        Canvas()->SetTrace(&trace);
        Draw(QString::fromUtf8(ad), QString::fromUtf8(bc), QString::fromUtf8(mn));
        Canvas()->SetTrace(nullptr);
    }

    std::vector<TCanvasCall> TextsOfTrace() const
    {
        std::vector<TCanvasCall> texts;
        for (const auto& call : trace)
            if (call.Kind == TCanvasCall::TextOut)
                texts.push_back(call);
        return texts;
    }

    // The pixel of a world point of the development (apex at three quarters
    // of the width) and of the side view (apex at a quarter), at the scale of
    // the last redraw.
    TPoint DevelopmentPixel(double x, double y) const
    {
        TPoint p;
        Surface()->ToDevice(x, y, p.X, p.Y);
        return {p.X - Surface()->Origin().X + W() * 3 / 4, p.Y - Surface()->Origin().Y + H() / 2};
    }
    TPoint SidePixel(double x, double y) const
    {
        const TPoint p = DevelopmentPixel(x, y);
        return {p.X - W() * 3 / 4 + W() / 4, p.Y};
    }

    ScreenRgb At(TPoint p) const { return ShownAt(*Surface(), p.X, p.Y); }

    QImage Picture() const
    {
        Canvas()->Flush();
        return Surface()->Bitmap().copy();
    }

    static int CountOf(const QImage& image, ScreenRgb color)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += ScreenRgb::OfPixel(image.pixel(x, y)) == color;
        return n;
    }

    std::vector<TCanvasCall> trace;
};

// Where TextAt puts a text of size w x h for the codes H and V at pixel p.
TPoint Placed(TPoint p, int w, int h, int hCode, int vCode)
{
    const int left = hCode == 0 ? p.X - w / 2 : hCode > 0 ? p.X + hCode : p.X - w + hCode;
    const int top = vCode == 0 ? p.Y - h / 2 : vCode > 0 ? p.Y - h - vCode : p.Y - vCode;
    return {left, top};
}

// The middle of the length arc from p1 to p2: 60 degrees about the apex of
// the triangle on p1-p2 (turned with the sine 0.866), radius |p1 p2|,
// counterclockwise from p1.
TPoint2D LengthArcMiddle(TPoint2D p1, TPoint2D p2)
{
    const double dx = p1.X - p2.X, dy = p1.Y - p2.Y;
    const TPoint2D apex{p2.X + 0.5 * dx + 0.866 * dy, p2.Y - 0.866 * dx + 0.5 * dy};
    const double r = std::hypot(dx, dy), mid = std::atan2(p1.Y - apex.Y, p1.X - apex.X) + M_PI / 6;
    return {apex.X + r * std::cos(mid), apex.Y + r * std::sin(mid)};
}

// Where a text of a figure is anchored, with its codes H and V: at a point,
// or by the middle of the length arc from that point to arcTo.
struct Anchor {
    const char* what;
    bool side;  // else the development
    TPoint2D at;
    std::optional<TPoint2D> arcTo;
    int h, v;
};

::testing::AssertionResult SamePicture(const QImage& got, const QImage& want)
{
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "the bitmap changed its size";
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return ::testing::AssertionFailure()
                       << "first difference at pixel (" << x << ", " << y << "): "
                       << ScreenRgb::OfPixel(got.pixel(x, y)) << ", before " << ScreenRgb::OfPixel(want.pixel(x, y));
    return ::testing::AssertionSuccess();
}

struct FigureCase {
    const char* name;
    const char *ad, *bc, *mn;
    bool wide;  // central angle over 180 degrees
    std::vector<Label> side, development;
};

// The texts of both figures in order of drawing.
std::vector<Label> Labels(const FigureCase& c)
{
    std::vector<Label> labels = c.side;
    labels.insert(labels.end(), c.development.begin(), c.development.end());
    return labels;
}

// The angle's last character is U+309C (UTF-8 E3 82 9C), not a degree sign.
const FigureCase kFigureCases[] = {
    {"default inputs",
     "71.8", "224.1", "53.8", true,
     {{"53.8", kBlack}, {"71.8", kBlack}, {"224.1", kBlack}, {"93.2", kRed}, {"44.0", kRed}},
     {{"704.0", kBlack}, {"225.6", kBlack}, {"274.4", kLime}, {"252.3", kLime}, {"44.0", kRed},
      {"93.2", kRed}, {"294.0\xE3\x82\x9C", kBlue}, {"47.9", kBlue}, {"149.4", kBlue}, {"S=43336.74", kBlue}}},
    {"narrow pattern 50/100/200",
     "50", "100", "200", false,
     {{"200.0", kBlack}, {"50.0", kBlack}, {"100.0", kBlack}, {"201.6", kRed}, {"201.6", kRed}},
     {{"314.2", kBlack}, {"157.1", kBlack}, {"306.3", kLime}, {"216.7", kLime}, {"201.6", kRed},
      {"201.6", kRed}, {"44.7\xE3\x82\x9C", kBlue}, {"153.1", kBlue}, {"S=47490.62", kBlue}}},
    {"whole cone",
     "0", "224.1", "53.8", true,
     {{"53.8", kBlack}, {"0.0", kBlack}, {"224.1", kBlack}, {"124.3", kRed}, {"0.0", kRed}},
     {{"704.0", kBlack}, {"0.0", kBlack}, {"248.6", kLime}, {"242.7", kLime}, {"0.0", kRed},
      {"124.3", kRed}, {"324.5\xE3\x82\x9C", kBlue}, {"0.0", kBlue}, {"75.7", kBlue}, {"S=43754.32", kBlue}}},
};

TEST_F(FiguresTest, TextsInOrderOfDrawingWithColoursAndPlaces)
{
    for (const auto& c : kFigureCases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        TracedDraw(c.ad, c.bc, c.mn);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Surface()->Origin().X, W() * 3 / 4) << "the development is drawn last";
        EXPECT_EQ(Surface()->Origin().Y, H() / 2);

        const std::vector<Label> want = Labels(c);
        const std::vector<TCanvasCall> texts = TextsOfTrace();
        ASSERT_EQ(texts.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            const char* figure = i < c.side.size() ? "side view" : "development";
            const size_t n = i < c.side.size() ? i : i - c.side.size();
            EXPECT_EQ(texts[i].Text, QString::fromUtf8(want[i].text)) << figure << " text #" << n;
            EXPECT_EQ(ScreenRgb::OfWord(texts[i].Color), want[i].color) << figure << " text #" << n << " " << want[i].text;
        }

        // Every text's anchor: a point of its figure, or the middle of the
        // length arc from one point to another, drawn just before the text.
        const TFormMain& f = *form;
        const double sinH = std::sin(f.HalfSector), cosH = std::cos(f.HalfSector);
        const TPoint2D O{0, 0}, D{f.AD / 2, -f.OM}, C{f.BC / 2, -f.ON};
        const TPoint2D D1{-f.OD * sinH, -f.OD * cosH}, C1{-f.OC * sinH, -f.OC * cosH};
        const TPoint2D D2{-D1.X, D1.Y}, C2{-C1.X, C1.Y};
        // Past 180 degrees the outer arc passes the angle 0: its tangent
        // X = OC bounds the rectangle, and its ends the top.
        const TPoint2D RectTR = c.wide ? TPoint2D{f.OC, C1.Y} : TPoint2D{C2.X, D1.Y};
        const TPoint2D RectBL{-RectTR.X, -f.OC}, RectTL{RectBL.X, RectTR.Y}, RectBR{RectTR.X, RectBL.Y};
        const int straightV = c.wide ? -1 : 1;
        std::vector<Anchor> anchors = {
            {"height beside the axis midpoint", true, {0, -(f.OM + f.ON) / 2}, {}, -1, 0},
            {"top diameter above M", true, {0, -f.OM}, {}, 0, 1},
            {"bottom diameter below N", true, {0, -f.ON}, {}, 0, -1},
            {"slant length outside the right edge", true, C, D, 1, 1},
            {"tip's slant length outside the right edge", true, D, O, 1, 1},
            {"outer arc below its middle", false, {0, -f.OC}, {}, 1, -1},
            {"inner arc below its middle", false, {0, -f.OD}, {}, 1, -1},
            {"width under the bottom edge", false, RectBL, RectBR, 0, -1},
            {"height left of the left edge", false, RectTL, RectBL, -1, 0},
            {"OD along the right radius", false, c.wide ? O : D2, c.wide ? D2 : O, 1, straightV},
            {"DC along the right radius", false, c.wide ? D2 : C2, c.wide ? C2 : D2, 1, straightV},
            {"angle below the apex", false, {0, -f.OC / 12}, {}, 1, -1},
            {"inner chord above its quarter", false, {-f.OD * sinH / 2, -f.OD * cosH}, {}, 0, 1},
        };
        if (c.wide)
            anchors.push_back({"outer chord above its quarter", false, {-f.OC * sinH / 2, -f.OC * cosH}, {}, 0, 1});
        anchors.push_back({"area centred in the band", false, {0, -(f.OC + f.OD) / 2}, {}, 0, 0});
        ASSERT_EQ(anchors.size(), texts.size());

        std::vector<size_t> textCalls;
        for (size_t j = 0; j < trace.size(); ++j)
            if (trace[j].Kind == TCanvasCall::TextOut)
                textCalls.push_back(j);
        for (size_t i = 0; i < anchors.size(); ++i) {
            const Anchor& a = anchors[i];
            auto pixel = [&](TPoint2D p) { return a.side ? SidePixel(p.X, p.Y) : DevelopmentPixel(p.X, p.Y); };
            const TCanvasCall& t = texts[i];
            const TPoint want = Placed(pixel(a.arcTo ? LengthArcMiddle(a.at, *a.arcTo) : a.at),
                                       Canvas()->TextWidth(t.Text), Canvas()->TextHeight(t.Text), a.h, a.v);
            EXPECT_EQ(t.X, want.X) << a.what << " (left)";
            EXPECT_EQ(t.Y, want.Y) << a.what << " (top)";
            if (!a.arcTo)
                continue;
            // The arc runs from its first point to its second: that order
            // decides on which side of the segment it bulges.
            const size_t j = textCalls[i];
            ASSERT_GE(j, 361u);
            const TCanvasCall &first = trace[j - 361], &last = trace[j - 1];
            const TPoint from = pixel(a.at), to = pixel(*a.arcTo);
            EXPECT_EQ(first.Kind, TCanvasCall::MoveTo) << a.what << ": no arc of 360 chords before the text";
            // The ends miss the points by 1e-4 of the length.
            EXPECT_NEAR(first.X, from.X, 1) << a.what << " (arc's start)";
            EXPECT_NEAR(first.Y, from.Y, 1) << a.what << " (arc's start)";
            EXPECT_NEAR(last.X, to.X, 1) << a.what << " (arc's end)";
            EXPECT_NEAR(last.Y, to.Y, 1) << a.what << " (arc's end)";
        }
    }
}

// A point of a figure that shows one colour, found from the measurements.
struct Probe {
    const char* what;
    bool development;  // else the side view
    TPoint2D (*at)(const TFormMain&);
    int up;  // pixels above the point
    ScreenRgb color;
};

// Halfway across the band at half the central angle, off the axis where the
// area is written.
TPoint2D BandRight(const TFormMain& f)
{
    const double r = (f.OC + f.OD) / 2, a = -M_PI / 2 + f.HalfSector / 2;
    return {r * std::cos(a), r * std::sin(a)};
}
TPoint2D BandLeft(const TFormMain& f) { return {-BandRight(f).X, BandRight(f).Y}; }

const Probe kProbes[] = {
    {"trapezoid between axis and right edge", false,
     [](const TFormMain& f) { return TPoint2D{(f.AD + f.BC) / 8, -(f.OM + f.ON) / 2}; }, 0, kYellow},
    {"axis over the fill at the vertex average", false,
     [](const TFormMain& f) { return TPoint2D{0, -(f.OM + f.ON) / 2}; }, 0, kBlack},
    {"thick bottom edge of the trapezoid", false, [](const TFormMain& f) { return TPoint2D{f.BC / 4, -f.ON}; }, 0,
     kBlack},
    {"band right of the axis", true, BandRight, 0, kYellow},
    {"band left of the axis", true, BandLeft, 0, kYellow},
    {"rectangle's bottom edge over the outer arc's middle", true,
     [](const TFormMain& f) { return TPoint2D{0, -f.OC}; }, 0, kLime},
    {"thick outer arc above its middle", true, [](const TFormMain& f) { return TPoint2D{0, -f.OC}; }, 1, kBlack},
    {"rectangle's bottom edge", true, [](const TFormMain& f) { return TPoint2D{0.75 * f.OC, -f.OC}; }, 0, kLime},
    {"angle's arc below the apex", true, [](const TFormMain& f) { return TPoint2D{0, -f.OC / 12}; }, 0, kBlue},
};

// On the whole cone the trapezoid is the triangle O B C and the band a plain
// sector: the same points hold.
TEST_F(FiguresTest, FillsOutlinesAndColoursWhereTheyBelong)
{
    const FigureCase* pictures[] = {&kFigureCases[0], &kFigureCases[2]};  // default, whole cone
    for (const FigureCase* c : pictures) {
        SCOPED_TRACE(c->name);
        TracedDraw(c->ad, c->bc, c->mn);
        ASSERT_TRUE(boxes.empty());
        for (const Probe& p : kProbes) {
            const TPoint2D at = p.at(*form);
            TPoint pixel = p.development ? DevelopmentPixel(at.X, at.Y) : SidePixel(at.X, at.Y);
            pixel.Y -= p.up;
            EXPECT_EQ(At(pixel), p.color) << p.what << " at (" << pixel.X << ", " << pixel.Y << ")";
            EXPECT_EQ(pixel.X > W() / 2, p.development) << p.what << " is in the wrong half";
        }
    }
}

TEST_F(FiguresTest, DefaultPictureShowsEachTextInItsColourAndTheFillsInsideTheFigures)
{
    ASSERT_TRUE(boxes.empty());
    const FigureCase& c = kFigureCases[0];
    TracedDraw(c.ad, c.bc, c.mn);

    // Every text shows in its own colour within its box.
    const std::vector<Label> labels = Labels(c);
    const std::vector<TCanvasCall> texts = TextsOfTrace();
    ASSERT_EQ(texts.size(), labels.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const TCanvasCall& t = texts[i];
        const int w = Canvas()->TextWidth(t.Text), th = Canvas()->TextHeight(t.Text);
        int inColour = 0;
        for (int y = t.Y; y < t.Y + th; ++y)
            for (int x = t.X; x < t.X + w; ++x)
                inColour += At({x, y}) == labels[i].color;
        EXPECT_GT(inColour, 0) << labels[i].text << " has no pixel of " << labels[i].color;
    }

    // The fills stay inside their figures: the yellow of each half lies
    // within a fifth of the width of that half's apex.
    const QImage picture = Picture();
    const double reach = W() / 5.0 + 2;
    int left = 0, right = 0, astray = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (ScreenRgb::OfPixel(picture.pixel(x, y)) != kYellow)
                continue;
            const bool dev = x > W() / 2;
            (dev ? right : left)++;
            const int ax = dev ? W() * 3 / 4 : W() / 4;
            astray += std::hypot(x - ax, y - H() / 2) > reach;
        }
    EXPECT_GT(left, 100) << "side view fill";
    EXPECT_GT(right, 100) << "development fill";
    EXPECT_EQ(astray, 0) << "yellow pixels outside the figures";
}

TEST_F(FiguresTest, WholeConeFillsAPlainSectorFromHalfTheRadius)
{
    TracedDraw("0", "224.1", "53.8");
    ASSERT_TRUE(boxes.empty());
    const TFormMain& f = *form;
    ASSERT_EQ(f.OD, 0);

    std::vector<TCanvasCall> fills;
    for (const auto& call : trace)
        if (call.Kind == TCanvasCall::FloodFill)
            fills.push_back(call);
    ASSERT_FALSE(fills.empty());
    const TCanvasCall& band = fills.back();
    const TPoint seed = DevelopmentPixel(0, -f.OC / 2);
    EXPECT_EQ(band.X, seed.X);
    EXPECT_EQ(band.Y, seed.Y);
    EXPECT_EQ(band.Style, fsBorder);
    EXPECT_EQ(ScreenRgb::OfWord(band.Color), kBlack) << "border";
    EXPECT_EQ(ScreenRgb::OfWord(band.BrushColor), kYellow);
}

TEST_F(FiguresTest, FlatConeDrawsEverythingButFillsNothing)
{
    TracedDraw("1000", "1001", "1");
    EXPECT_TRUE(boxes.empty());
    const std::vector<TCanvasCall> texts = TextsOfTrace();
    ASSERT_EQ(texts.size(), 5u + 9u) << "both figures drawn, the narrow pattern without an outer chord";
    EXPECT_TRUE(texts.back().Text.startsWith(QStringLiteral("S="))) << texts.back().Text.toStdString();
    const QImage picture = Picture();
    EXPECT_GT(CountOf(picture, kBlack), 1000) << "outlines drawn";
    EXPECT_EQ(CountOf(picture, kYellow), 0);
}

TEST_F(FiguresTest, SameInputsGiveTheSamePicture)
{
    Draw(QStringLiteral("71.8"), QStringLiteral("224.1"), QStringLiteral("53.8"));
    const QImage first = Picture();
    EXPECT_GT(CountOf(first, kYellow), 0);

    Draw(QStringLiteral("71.8"), QStringLiteral("224.1"), QStringLiteral("53.8"));
    EXPECT_TRUE(SamePicture(Picture(), first)) << "drawn again at once";

    // Nothing of another picture, or of its drawing attributes, survives.
    Draw(QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200"));
    Draw(QStringLiteral("71.8"), QStringLiteral("224.1"), QStringLiteral("53.8"));
    EXPECT_TRUE(SamePicture(Picture(), first)) << "drawn again after another cone";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FiguresTest, LowImageMovesTheFiguresWithoutResizingThemAndClipsTheCircle)
{
    form->showNormal();
    auto resize = [&](int height) {
        form->resize(762, height);
        return WaitFor([&] { return W() == 762 - 185 && H() == form->height(); });
    };
    ASSERT_TRUE(resize(512));
    ASSERT_GE(H() * 5, W() * 2) << "the first picture should not be low";
    TracedDraw("71.8", "224.1", "53.8");
    const std::vector<TCanvasCall> tall = trace;
    const int tallHeight = H();

    ASSERT_TRUE(resize(180));
    ASSERT_LT(H() * 5, W() * 2) << "lower than two fifths of the width";
    TracedDraw("71.8", "224.1", "53.8");
    EXPECT_TRUE(boxes.empty());

    // Every call moved by the change of the half height, nothing else changed.
    const int shift = H() / 2 - tallHeight / 2;
    ASSERT_EQ(trace.size(), tall.size());
    for (size_t i = 0; i < trace.size(); ++i) {
        TCanvasCall moved = tall[i];
        moved.Y += shift;
        ASSERT_EQ(trace[i], moved) << "call #" << i << " at (" << trace[i].X << ", " << trace[i].Y
                                   << "), before at (" << tall[i].X << ", " << tall[i].Y << ")";
    }

    // The development's thin circle runs past the top edge.
    bool pastTop = false;
    for (const auto& call : trace)
        pastTop |= call.Kind == TCanvasCall::LineTo && call.Y < 0 && call.X > W() / 2;
    EXPECT_TRUE(pastTop);
    const QImage picture = Picture();
    int topRowBlack = 0;
    for (int x = W() / 2; x < W(); ++x)
        topRowBlack += ScreenRgb::OfPixel(picture.pixel(x, 0)) == kBlack;
    EXPECT_GT(topRowBlack, 0) << "the circle crosses the top row";
}

TEST_F(FiguresTest, AreaBeyondTheDoubleRangeEndsTheRedrawAndTheProgramGoesOn)
{
    TracedDraw("0", "2e154", "1e154");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, TBoxKind::Error);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("浮動小数点数のオーバーフロー."));
    const std::vector<TCanvasCall> texts = TextsOfTrace();
    ASSERT_EQ(texts.size(), 5u + 9u) << "every text but the area";
    for (const auto& t : texts)
        EXPECT_FALSE(t.Text.startsWith(QStringLiteral("S="))) << t.Text.toStdString();
    EXPECT_EQ(ScreenRgb::OfWord(texts.back().Color), kBlue) << "the outer chord is the last text drawn";

    boxes.clear();
    TracedDraw("71.8", "224.1", "53.8");
    EXPECT_TRUE(boxes.empty());
    const std::vector<TCanvasCall> again = TextsOfTrace();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.back().Text, QStringLiteral("S=43336.74"));
    EXPECT_GT(CountOf(Picture(), kYellow), 100);
}

}  // namespace
