// The two figures as the draw command leaves them: their texts in order of
// drawing with colours and placement, what a person sees on the default
// picture, and the inputs at the edges (whole cone, flat cone, low image,
// lengths so large that the area overflows).

#include "art.h"
#include "main_window_fixture.h"

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Label {
    const char* text;
    TColor color;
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

    TColor At(TPoint p) const { return Canvas()->Pixel(p.X, p.Y); }

    QImage Picture() const
    {
        Canvas()->Flush();
        return Surface()->Bitmap().copy();
    }

    static int CountOf(const QImage& image, TColor color)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += RgbToColor(image.pixel(x, y)) == color;
        return n;
    }

    std::vector<TCanvasCall> trace;
};

std::string Name(TColor c) { return std::string(1, ArtOfColor(c)); }

// Where TextAt puts a text of size w x h for the codes H and V at pixel p.
TPoint Placed(TPoint p, int w, int h, int hCode, int vCode)
{
    const int left = hCode == 0 ? p.X - w / 2 : hCode > 0 ? p.X + hCode : p.X - w + hCode;
    const int top = vCode == 0 ? p.Y - h / 2 : vCode > 0 ? p.Y - h - vCode : p.Y - vCode;
    return {left, top};
}

::testing::AssertionResult SamePicture(const QImage& got, const QImage& want)
{
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "the bitmap changed its size";
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return ::testing::AssertionFailure()
                       << "first difference at pixel (" << x << ", " << y << "): " << std::hex
                       << RgbToColor(got.pixel(x, y)) << " ('" << ArtOfColor(RgbToColor(got.pixel(x, y)))
                       << "'), before " << RgbToColor(want.pixel(x, y)) << " ('"
                       << ArtOfColor(RgbToColor(want.pixel(x, y))) << "')";
    return ::testing::AssertionSuccess();
}

struct FigureCase {
    const char* name;
    const char *ad, *bc, *mn;
    bool wide;  // central angle over 180 degrees
    std::vector<Label> side, development;
};

// The angle's last character is U+309C (UTF-8 E3 82 9C), not a degree sign.
const FigureCase kFigureCases[] = {
    {"default inputs",
     "71.8", "224.1", "53.8", true,
     {{"53.8", clBlack}, {"71.8", clBlack}, {"224.1", clBlack}, {"93.2", clRed}, {"44.0", clRed}},
     {{"704.0", clBlack}, {"225.6", clBlack}, {"274.4", clLime}, {"252.3", clLime}, {"44.0", clRed},
      {"93.2", clRed}, {"294.0\xE3\x82\x9C", clBlue}, {"47.9", clBlue}, {"149.4", clBlue}, {"S=43336.74", clBlue}}},
    {"narrow pattern 50/100/200",
     "50", "100", "200", false,
     {{"200.0", clBlack}, {"50.0", clBlack}, {"100.0", clBlack}, {"201.6", clRed}, {"201.6", clRed}},
     {{"314.2", clBlack}, {"157.1", clBlack}, {"306.3", clLime}, {"216.7", clLime}, {"201.6", clRed},
      {"201.6", clRed}, {"44.7\xE3\x82\x9C", clBlue}, {"153.1", clBlue}, {"S=47490.62", clBlue}}},
    {"whole cone",
     "0", "224.1", "53.8", true,
     {{"53.8", clBlack}, {"0.0", clBlack}, {"224.1", clBlack}, {"124.3", clRed}, {"0.0", clRed}},
     {{"704.0", clBlack}, {"0.0", clBlack}, {"248.6", clLime}, {"242.7", clLime}, {"0.0", clRed},
      {"124.3", clRed}, {"324.5\xE3\x82\x9C", clBlue}, {"0.0", clBlue}, {"75.7", clBlue}, {"S=43754.32", clBlue}}},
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

        std::vector<Label> want = c.side;
        want.insert(want.end(), c.development.begin(), c.development.end());
        const std::vector<TCanvasCall> texts = TextsOfTrace();
        ASSERT_EQ(texts.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            const char* figure = i < c.side.size() ? "side view" : "development";
            const size_t n = i < c.side.size() ? i : i - c.side.size();
            EXPECT_EQ(texts[i].Text, QString::fromUtf8(want[i].text)) << figure << " text #" << n;
            EXPECT_EQ(Name(texts[i].Color), Name(want[i].color)) << figure << " text #" << n << " " << want[i].text;
        }

        const size_t d = c.side.size();
        // Texts whose anchors are figure points, with their codes H and V.
        const TFormMain& f = *form;
        const double sinH = std::sin(f.HalfSector), cosH = std::cos(f.HalfSector);
        struct Anchored {
            const char* what;
            size_t index;
            TPoint anchor;
            int h, v;
        };
        const Anchored anchored[] = {
            {"height beside the axis midpoint", 0, SidePixel(0, -(f.OM + f.ON) / 2), -1, 0},
            {"top diameter above M", 1, SidePixel(0, -f.OM), 0, 1},
            {"bottom diameter below N", 2, SidePixel(0, -f.ON), 0, -1},
            {"outer arc below its middle", d + 0, DevelopmentPixel(0, -f.OC), 1, -1},
            {"inner arc below its middle", d + 1, DevelopmentPixel(0, -f.OD), 1, -1},
            {"angle below the apex", d + 6, DevelopmentPixel(0, -f.OC / 12), 1, -1},
            {"inner chord above its quarter", d + 7, DevelopmentPixel(-f.OD * sinH / 2, -f.OD * cosH), 0, 1},
            {"area centred in the band", texts.size() - 1, DevelopmentPixel(0, -(f.OC + f.OD) / 2), 0, 0},
        };
        for (const auto& a : anchored) {
            const TCanvasCall& t = texts[a.index];
            const TPoint want = Placed(a.anchor, Canvas()->TextWidth(t.Text), Canvas()->TextHeight(t.Text), a.h, a.v);
            EXPECT_EQ(t.X, want.X) << a.what << " (left)";
            EXPECT_EQ(t.Y, want.Y) << a.what << " (top)";
        }

        // The straight-edge lengths sit by the middle of their arcs: below
        // and right of it past 180 degrees, above and right of it otherwise.
        // Each arc is the move and 360 chords just before its text.
        std::vector<size_t> textCalls;
        for (size_t j = 0; j < trace.size(); ++j)
            if (trace[j].Kind == TCanvasCall::TextOut)
                textCalls.push_back(j);
        for (const size_t n : {d + 4, d + 5}) {
            const size_t j = textCalls[n];
            ASSERT_GE(j, 361u);
            ASSERT_EQ(trace[j - 361].Kind, TCanvasCall::MoveTo) << "arc of development text #" << n - d;
            const TCanvasCall& mid = trace[j - 181];
            const int h = Canvas()->TextHeight(trace[j].Text);
            EXPECT_NEAR(trace[j].X, mid.X + 1, 1) << "development text #" << n - d << " right of its arc";
            if (c.wide)
                EXPECT_NEAR(trace[j].Y, mid.Y + 1, 1) << "development text #" << n - d << " below its arc";
            else
                EXPECT_NEAR(trace[j].Y + h, mid.Y - 1, 1) << "development text #" << n - d << " above its arc";
        }
    }
}

TEST_F(FiguresTest, DefaultPictureShowsFillsOutlinesAndColoursWhereTheyBelong)
{
    ASSERT_TRUE(boxes.empty());
    TracedDraw("71.8", "224.1", "53.8");
    const TFormMain& f = *form;
    const double h = f.HalfSector, rMid = (f.OC + f.OD) / 2;
    const double dx = rMid * std::cos(-M_PI / 2 + h / 2), dy = rMid * std::sin(-M_PI / 2 + h / 2);
    struct Probe {
        const char* what;
        bool development;
        TPoint pixel;
        TColor color;
    };
    const TPoint outerMid = DevelopmentPixel(0, -f.OC);
    const Probe probes[] = {
        {"trapezoid between axis and right edge", false, SidePixel((f.AD + f.BC) / 8, -(f.OM + f.ON) / 2), clYellow},
        {"axis over the fill at the vertex average", false, SidePixel(0, -(f.OM + f.ON) / 2), clBlack},
        {"thick bottom edge of the trapezoid", false, SidePixel(f.BC / 4, -f.ON), clBlack},
        {"band right of the axis", true, DevelopmentPixel(dx, dy), clYellow},
        {"band left of the axis", true, DevelopmentPixel(-dx, dy), clYellow},
        {"rectangle's bottom edge over the outer arc's middle", true, outerMid, clLime},
        {"thick outer arc above its middle", true, {outerMid.X, outerMid.Y - 1}, clBlack},
        {"rectangle's bottom edge", true, DevelopmentPixel(0.75 * f.OC, -f.OC), clLime},
        {"angle's arc below the apex", true, DevelopmentPixel(0, -f.OC / 12), clBlue},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(Name(At(p.pixel)), Name(p.color)) << p.what << " at (" << p.pixel.X << ", " << p.pixel.Y << ")";
        EXPECT_EQ(p.pixel.X > W() / 2, p.development) << p.what << " is in the wrong half";
    }

    // Every text shows in its own colour within its box.
    for (const auto& t : TextsOfTrace()) {
        const int w = Canvas()->TextWidth(t.Text), th = Canvas()->TextHeight(t.Text);
        int inColour = 0;
        for (int y = t.Y; y < t.Y + th; ++y)
            for (int x = t.X; x < t.X + w; ++x)
                inColour += Canvas()->Pixel(x, y) == t.Color;
        EXPECT_GT(inColour, 0) << t.Text.toStdString() << " has no pixel of colour '" << Name(t.Color) << "'";
    }

    // The fills stay inside their figures: the yellow of each half lies
    // within a fifth of the width of that half's apex.
    const QImage picture = Picture();
    const double reach = W() / 5.0 + 2;
    int left = 0, right = 0, astray = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (RgbToColor(picture.pixel(x, y)) != clYellow)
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
    EXPECT_EQ(Name(band.Color), Name(clBlack)) << "border";
    EXPECT_EQ(Name(band.BrushColor), Name(clYellow));

    // Off the axis (where the area is written), halfway out, both sides.
    const double a = -M_PI / 2 + f.HalfSector / 2, r = f.OC / 2;
    for (const double sign : {1.0, -1.0}) {
        const TPoint p = DevelopmentPixel(sign * r * std::cos(a), r * std::sin(a));
        EXPECT_EQ(Name(At(p)), Name(clYellow)) << "sector at (" << p.X << ", " << p.Y << ")";
    }
    // And the side view's filled triangle O B C.
    EXPECT_EQ(Name(At(SidePixel(f.BC / 8, -f.ON / 2))), Name(clYellow)) << "triangle O B C";
}

TEST_F(FiguresTest, FlatConeDrawsEverythingButFillsNothing)
{
    TracedDraw("1000", "1001", "1");
    EXPECT_TRUE(boxes.empty());
    const std::vector<TCanvasCall> texts = TextsOfTrace();
    ASSERT_EQ(texts.size(), 5u + 9u) << "both figures drawn, the narrow pattern without an outer chord";
    EXPECT_TRUE(texts.back().Text.startsWith(QStringLiteral("S="))) << texts.back().Text.toStdString();
    const QImage picture = Picture();
    EXPECT_GT(CountOf(picture, clBlack), 1000) << "outlines drawn";
    EXPECT_EQ(CountOf(picture, clYellow), 0);
}

TEST_F(FiguresTest, SameInputsGiveTheSamePicture)
{
    Draw(QStringLiteral("71.8"), QStringLiteral("224.1"), QStringLiteral("53.8"));
    const QImage first = Picture();
    EXPECT_GT(CountOf(first, clYellow), 0);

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
        topRowBlack += RgbToColor(picture.pixel(x, 0)) == clBlack;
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
    EXPECT_EQ(Name(texts.back().Color), Name(clBlue)) << "the outer chord is the last text drawn";

    boxes.clear();
    TracedDraw("71.8", "224.1", "53.8");
    EXPECT_TRUE(boxes.empty());
    const std::vector<TCanvasCall> again = TextsOfTrace();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.back().Text, QStringLiteral("S=43336.74"));
    EXPECT_GT(CountOf(Picture(), clYellow), 100);
}

}  // namespace
