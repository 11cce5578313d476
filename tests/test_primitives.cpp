// SPDX-License-Identifier: GPL-3.0-or-later
// The figure primitives of the surface: paths, polygons, fills, aligned
// texts, arcs, circles and rectangles, checked by the canvas calls they make
// and by the pixels they leave.

#include "art.h"
#include "surface_fixture.h"

#include "platform/errors.h"

#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <utility>

namespace {

using Primitives = SurfaceTest;
// Calls one of the path operations (a plain function rather than a pointer to
// member, which GCC 12's UBSan mis-instruments at -O0).
using PathOperation = void (*)(TMyImage2&, std::vector<TPoint2D>);
// Each wrapper takes its points by value and moves them on, so a table of cases can hold the three
// operations under one type and pass its own points without losing them.
void DrawPolyline(TMyImage2& image, std::vector<TPoint2D> points) { image.Polyline(std::move(points)); }
void DrawPolygon(TMyImage2& image, std::vector<TPoint2D> points) { image.Polygon(std::move(points)); }
void DrawFilledPolygon(TMyImage2& image, std::vector<TPoint2D> points) { image.FillPolygon(std::move(points)); }

constexpr double kPi = std::numbers::pi;
// Expected calls are written in pixels, whose y grows downwards, while the figures take
// coordinates whose y grows upwards. Unless a test sets another origin or unit, the expected
// values assume the origin at pixel (400, 300) and 60 pixels to the unit, so (1, 1) is pixel (460,
// 240).
constexpr Step Move(int x, int y) { return {TCanvasCall::MoveTo, x, y}; }
constexpr Step Line(int x, int y) { return {TCanvasCall::LineTo, x, y}; }

// A text exactly width pixels wide in the canvas font, found by measuring
// runs of two characters.
QString TextOfWidth(TCanvas* canvas, int width)
{
    // Narrow and wide characters of a proportional font add up to many different widths, so some
    // mixture can be expected to hit the one asked for. An empty result means that none did, and
    // the caller has to check for it.
    const QString chars = QStringLiteral("1iWm");
    for (QChar a : chars)
        for (QChar b : chars)
            for (int na = 1; na <= width; ++na)
                for (int nb = 0; nb <= width; ++nb) {
                    const QString text = QString(na, a) + QString(nb, b);
                    const int w = canvas->TextWidth(text);
                    if (w == width)
                        return text;
                    // More copies of b only widen the text, so the rest of this run is passed over
                    // and the search goes on with one more a.
                    if (w > width)
                        break;
                }
    return {};
}

// Sets the smallest font size whose texts are height pixels high.
bool SetFontOfHeight(TMyImage& image, int height)
{
    // On success the matching size stays set on the image, ready for measuring and drawing. After
    // a false return the font is left at size 72, so a caller that needs the height must stop
    // there.
    for (int size = 1; size <= 72; ++size) {
        image.SetFontSize(size);
        if (image.Canvas()->TextHeight({}) == height)
            return true;
    }
    return false;
}

TEST_F(Primitives, PathsVisitTheirPointsInOrder)
{
    // In pixels A is (340, 270), B (460, 180) and C (520, 360). A polyline moves to its first
    // point, while a polygon moves to its last and then draws to each in turn, which closes it: A,
    // B, C is visited as C, A, B, C. By the same rule one point still makes two calls, a move to A
    // and a line to A.
    const TPoint2D A{-1, 0.5}, B{1, 2}, C{2, -1};
    const struct {
        const char* name;
        PathOperation draw;
        std::vector<TPoint2D> points;
        std::vector<Step> expected;
    } cases[] = {
        {"polyline of one point", &DrawPolyline, {A}, Path({A})},
        {"polyline of three points", &DrawPolyline, {A, B, C}, Path({A, B, C})},
        {"polygon of three points", &DrawPolygon, {A, B, C}, Path({C, A, B, C})},
        {"polygon of one point", &DrawPolygon, {A}, Path({A, A})},
    };
    for (const auto& c : cases) {
        // Steps reads what trace has recorded, so without this a case would be compared with the
        // calls of the earlier cases as well.
        trace.clear();
        c.draw(*image, c.points);
        EXPECT_EQ(Steps(), c.expected) << c.name;
    }
}

TEST_F(Primitives, EmptyPointArraysRaiseBeforeDrawing)
{
    const struct {
        const char* name;
        PathOperation draw;
        ScreenRgb penAfter;
    } cases[] = {
        {"Polyline", &DrawPolyline, kBlack},
        {"Polygon", &DrawPolygon, kBlack},
        {"FillPolygon keeps its border colour", &DrawFilledPolygon, kBlackTwin},
    };
    for (const auto& c : cases) {
        // The pen is set anew for each case because FillPolygon leaves its border colour in it
        // when it raises; the cases then work in any order.
        image->SetPenColor(clBlack);
        image->MoveTo(1, 1);
        // The MoveTo above is itself a canvas call, so it is dropped here to let an empty trace
        // mean that the operation drew nothing.
        trace.clear();
        EXPECT_THROW(c.draw(*image, {}), ERangeError) << c.name;
        EXPECT_TRUE(trace.empty()) << c.name;
        EXPECT_EQ(canvas->PenPos(), (TPoint{460, 240})) << c.name;
        EXPECT_EQ(ScreenRgb::OfWord(canvas->Pen.Color()), c.penAfter) << c.name;
    }
}

TEST_F(Primitives, FillPolygonFillsInsideAnOutlineOfItsOwnColourThenRedrawsIt)
{
    // With the origin in the corner and a unit of one pixel, the point (x, y) is pixel (x, -y), so
    // the vertices can be counted off directly in the art below.
    image->SetOrigin(0, 0);
    image->SetUnit(1);
    image->SetBrushColor(clYellow);
    const TPoint2D a{2, -2}, b{6, -2}, c{6, -6}, d{2, -6};
    image->FillPolygon({a, b, c, d});

    std::vector<Step> expected = Path({d, a, b, c, d});
    // The fill starts at the average of the vertices: (2 + 6 + 6 + 2) / 4 is 4 and the y values
    // average to -4, which is pixel (4, 4).
    expected.push_back({TCanvasCall::FloodFill, 4, 4});
    for (const Step& s : Path({d, a, b, c, d}))
        expected.push_back(s);
    ASSERT_EQ(Steps(), expected);
    // Calls 0 to 4 draw the outline and call 5 fills, all six with the twin colour. The fill stops
    // at that colour alone, so ordinary black lines already on the surface do not bound it. Calls
    // 6 to 10 then draw the same outline in the pen's own black.
    for (std::size_t i = 0; i < trace.size(); ++i)
        EXPECT_EQ(ScreenRgb::OfWord(trace[i].Color), i <= 5 ? kBlackTwin : kBlack) << "call " << i;
    EXPECT_EQ(trace[5].Style, fsBorder);
    EXPECT_EQ(ScreenRgb::OfWord(canvas->Pen.Color()), kBlack);
    const Art art = {
        ".........",
        ".........",
        "..#####..",
        "..#YYY#..",
        "..#YYY#..",
        "..#YYY#..",
        "..#####..",
        ".........",
        ".........",
    };
    EXPECT_TRUE(ImageMatchesArt(image->Bitmap().copy(0, 0, 9, 9), art));
}

TEST_F(Primitives, FillPolygonStartsAtTheVertexAverageEvenOutsideTheOutline)
{
    // An arrowhead whose vertex average lies in its notch, outside it.
    image->SetBrushColor(clYellow);
    // The average is x = 0 and y = (-1 + 2 - 1 + 1) / 4 = 0.25, pixel (400, 285). At x = 0 the
    // figure only covers y from 1 to 2, rows 240 up to 180, so the start lies below it and the
    // fill spreads over the surroundings instead of the inside.
    image->FillPolygon({{-2, -1}, {0, 2}, {2, -1}, {0, 1}});
    // Four points give five outline calls, one fill and five outline calls again. This has to be
    // an assertion that stops the test, since the next check indexes the steps.
    ASSERT_EQ(trace.size(), 11u);
    EXPECT_EQ(Steps()[5], (Step{TCanvasCall::FloodFill, 400, 285}));
    // The barb pixel (340, 285) is the point (-1, 0.25). At x = -1 the figure runs from y = 0 on
    // its inner edge to 0.5 on its outer one, so the point is inside and must stay white.
    const struct {
        const char* name;
        int x, y;
        ScreenRgb color;
    } pixels[] = {
        {"fill start in the notch", 400, 285, kYellow},
        {"top-left corner of the bitmap", 0, 0, kYellow},
        {"bottom-right corner of the bitmap", 799, 599, kYellow},
        {"inside, above the notch", 400, 210, kWhite},
        {"inside the left barb", 340, 285, kWhite},
        {"tip of the outline", 400, 180, kBlack},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(ShownAt(*image, p.x, p.y), p.color) << p.name;
}

TEST_F(Primitives, SurfaceFloodFillPaintsTheAreaOfTheStartPixelsColour)
{
    image->SetOrigin(0, 0);
    image->SetUnit(1);
    // This encloses the white area of 3 by 3 pixels to be filled, and leaves the pen at its first
    // corner, pixel (2, 2), where the check after the fill expects it still.
    image->Rectangle({2, -2}, {6, -6});
    image->SetBrushColor(clLime);
    trace.clear();
    image->FloodFillAt({4, -4}, fsSurface);

    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(Steps()[0], (Step{TCanvasCall::FloodFill, 4, 4}));
    // For fsSurface the colour passed is that of the area to be replaced, here the white found at
    // the start pixel, whereas for fsBorder it is the colour to stop at.
    EXPECT_EQ(ScreenRgb::OfWord(trace[0].Color), kWhite);
    EXPECT_EQ(trace[0].Style, fsSurface);
    EXPECT_EQ(canvas->PenPos(), (TPoint{2, 2}));
    const Art art = {
        "........",
        "........",
        "..#####.",
        "..#LLL#.",
        "..#LLL#.",
        "..#LLL#.",
        "..#####.",
        "........",
    };
    EXPECT_TRUE(ImageMatchesArt(image->Bitmap().copy(0, 0, 8, 8), art));
}

TEST_F(Primitives, AlignmentCodesPlaceTheTextByItsPixel)
{
    // The font comes first because the widths measured next depend on it, and the expected tops
    // count on a height of 16.
    ASSERT_TRUE(SetFontOfHeight(*image, 16)) << "no font size gives 16-pixel texts";
    const QString wide40 = TextOfWidth(canvas, 40);
    const QString wide41 = TextOfWidth(canvas, 41);
    ASSERT_FALSE(wide40.isEmpty() || wide41.isEmpty()) << "no text of the widths needed";

    image->SetOrigin(100, 100);
    // The text's point is pixel (100, 100). A code of 0 centres: 100 - 40 / 2 = 80 across and 100
    // - 16 / 2 = 92 down. A positive h is the gap to the left edge, a negative one the gap to the
    // right edge: 100 - 5 - 40 = 55. A positive v lifts the bottom above the point: 100 - 5 - 16 =
    // 79. For the odd width, 41 / 2 counts as 20, giving 80 again.
    const struct {
        const char* name;
        const QString& text;
        std::int8_t h, v;
        int left, top;
    } cases[] = {
        {"centred", wide40, 0, 0, 80, 92},
        {"starting right of the point", wide40, 5, 0, 105, 92},
        {"ending left of the point", wide40, -5, 0, 55, 92},
        {"bottom above the point", wide40, 0, 5, 80, 79},
        {"top below the point", wide40, 0, -5, 80, 105},
        {"odd width centred, half rounded down", wide41, 0, 0, 80, 92},
    };
    for (const auto& c : cases) {
        trace.clear();
        image->TextAt(0, 0, c.h, c.v, c.text);
        EXPECT_EQ(Steps(), std::vector<Step>{(Step{TCanvasCall::TextOut, c.left, c.top})}) << c.name;
    }
}

TEST_F(Primitives, TextEdgesBeyond32BitsRaiseIntegerOverflow)
{
    const struct {
        const char* name;
        int originX, originY;
        std::int8_t h, v;
    } cases[] = {
        {"left edge past the right end", INT32_MAX - 3, 100, 5, 0},
        {"top edge past the bottom", 100, INT32_MAX - 3, 0, -5},
    };
    for (const auto& c : cases) {
        // The origin lies 3 short of the largest 32-bit value and the gap adds 5, so the edge
        // would land 2 past it. The exception has to come before the text is put out, hence the
        // empty trace.
        image->SetOrigin(c.originX, c.originY);
        EXPECT_THROW(image->TextAt(0, 0, c.h, c.v, QStringLiteral("S")), EIntOverflow) << c.name;
        EXPECT_TRUE(trace.empty()) << c.name;
    }
}

TEST_F(Primitives, LineAfterTextStartsAtTheTextsTopRightCorner)
{
    image->SetOrigin(100, 100);
    image->TextAt({0, 0}, 2, -3, QStringLiteral("ABC"));
    // The offsets 2 and -3 put the text's corner at (102, 103), and putting it out carries the pen
    // right by the text's width.
    EXPECT_EQ(canvas->PenPos(), (TPoint{102 + canvas->TextWidth(QStringLiteral("ABC")), 103}));
    image->LineTo(1, 0);
    EXPECT_EQ(Steps(), (std::vector<Step>{{TCanvasCall::TextOut, 102, 103}, Line(160, 100)}));
}

// A text's box is the font's height from its top; the glyphs stand on the
// baseline, the font's ascent below the top, and descenders hang into the
// rest of the box. The figures' texts are digits.
TEST_F(Primitives, TextsStandOnTheBaselineOfTheirBox)
{
    image->SetFontSize(10);
    const int ascent = canvas->Font.Metrics().ascent();
    const int height = canvas->TextHeight({});
    // The descender case needs at least one row from ascent + 1 to height - 1, or its range would
    // be empty.
    ASSERT_LT(ascent + 1, height) << "a font without descent shows nothing here";
    const struct {
        const char* name;
        QString text;
        int lowestFrom, lowestTo;  // the lowest row of ink, counted from the box's top
    } cases[] = {
        {"digits, S, = and the angle mark end at the baseline", QStringLiteral("0123456789S=.゜"), ascent - 1, ascent},
        {"descenders below it, inside the box", QStringLiteral("gjpqy"), ascent + 1, height - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image->Clear();
        trace.clear();
        image->TextAt(0, 0, 0, 0, c.text);
        ASSERT_EQ(trace.size(), 1u);
        const int top = trace[0].Y;
        // These starting values make a blank picture fail: with no ink, lowest stays at INT_MIN
        // and falls short of lowestFrom.
        int highest = INT_MAX, lowest = INT_MIN;
        for (int y = 0; y < image->Bitmap().height(); ++y)
            for (int x = 0; x < image->Bitmap().width(); ++x)
                if (ShownAt(*image, x, y) != kWhite) {
                    highest = std::min(highest, y - top);
                    lowest = std::max(lowest, y - top);
                }
        EXPECT_GE(highest, 0) << "ink above the box";
        EXPECT_GE(lowest, c.lowestFrom) << "ascent " << ascent << ", height " << height;
        EXPECT_LE(lowest, c.lowestTo) << "ascent " << ascent << ", height " << height;
    }
}

// Every call of an arc: the angle of each chord end formed anew from its
// index and the step, 360 chords unless asked for another number, and the
// label of a labelled arc by its middle.
TEST_F(Primitives, ArcsVisitTheirChordEndsInOrder)
{
    // Numbers a complete list of steps from 0, for the cases that check every call rather than a
    // few picked ones.
    const auto all = [](std::vector<Step> steps) {
        std::vector<std::pair<int, Step>> visits;
        for (const Step& s : steps)
            visits.emplace_back(int(visits.size()), s);
        return visits;
    };
    const Step equalAnglesEnd = At(TCanvasCall::LineTo, {1 + std::cos(0.5), 1 + std::sin(0.5)});
    // 360 chords have 361 ends, and the first is reached by a move instead of a line.
    std::vector<Step> atOnePoint(361, equalAnglesEnd);
    atOnePoint[0].Kind = TCanvasCall::MoveTo;
    enum Raises { Nothing, ZeroDivide, InvalidOp };
    // In the first case the step is pi / 4, so the second end is 60 * 0.707, about 42.4 pixels,
    // from the centre both ways: (442, 258). The label's middle angle is -pi / 2, pixel (400,
    // 360), and its codes 1 and -1 shift it to (401, 361). With no chords, the step is an angle
    // divided by zero or zero divided by zero, and raises before the first move.
    const struct {
        const char* name;
        std::function<void(TMyImage&)> draw;
        Raises raises;
        std::size_t calls;
        std::vector<std::pair<int, Step>> visits;  // call index, call
        QStringList texts;
    } cases[] = {
        {"unit circle in four chords",
         [](TMyImage& i) { i.EllipseArcN(4, 0, 0, 1, 1, 0, kPi); },
         Nothing,
         5,
         all({Move(460, 300), Line(442, 258), Line(400, 240), Line(358, 258), Line(340, 300)}),
         {}},
        {"wide ellipse in four chords",
         [](TMyImage& i) { i.EllipseArcN(4, 0, 0, 2, 1, 0, kPi); },
         Nothing,
         5,
         all({Move(520, 300), Line(485, 258), Line(400, 240), Line(315, 258), Line(280, 300)}),
         {}},
        {"tall ellipse off the origin in four chords",
         [](TMyImage& i) { i.EllipseArcN(4, 1, -1, 1, 2, 0, kPi); },
         Nothing,
         5,
         all({Move(520, 360), Line(502, 275), Line(460, 240), Line(418, 275), Line(400, 360)}),
         {}},
        {"no chords over an angle divides by zero",
         [](TMyImage& i) { i.EllipseArcN(0, 0, 0, 1, 1, 0, kPi); }, ZeroDivide, 0, {}, {}},
        {"no chords between equal angles is an invalid operation",
         [](TMyImage& i) { i.EllipseArcN(0, 0, 0, 1, 1, 1, 1); }, InvalidOp, 0, {}, {}},
        {"a negative number of chords only moves to the start",
         [](TMyImage& i) { i.EllipseArcN(-3, 0, 0, 1, 1, 0, kPi); }, Nothing, 1, {{0, Move(460, 300)}}, {}},
        {"clockwise quarter arc",
         [](TMyImage& i) { i.Arc({0, 0}, 1, kPi / 2, 0); },
         Nothing,
         361,
         {{0, Move(400, 240)}, {180, Line(442, 258)}, {360, Line(460, 300)}},
         {}},
        {"ellipse arc about a point",
         [](TMyImage& i) { i.EllipseArc({1, -1}, 2, 1, 0, kPi); },
         Nothing,
         361,
         {{0, Move(580, 360)}, {180, Line(460, 300)}, {360, Line(340, 360)}},
         {}},
        {"circle, counterclockwise from angle 0",
         [](TMyImage& i) { i.Circle({1, 1}, 2); },
         Nothing,
         361,
         {{0, Move(580, 240)}, {90, Line(460, 120)}, {180, Line(340, 240)}, {360, Line(580, 240)}},
         {}},
        {"arc of equal angles: 360 chords at one point",
         [](TMyImage& i) { i.Arc({1, 1}, 1, 0.5, 0.5); }, Nothing, 361, all(atOnePoint), {}},
        {"labelled arc, its text by the lowest point of the circle, pixel (400, 360)",
         [](TMyImage& i) { i.LabelledArc({0, 0}, 1, -kPi / 2 - 0.3, -kPi / 2 + 0.3, 1, -1, QStringLiteral("S")); },
         Nothing,
         362,
         {{0, At(TCanvasCall::MoveTo, {std::cos(-kPi / 2 - 0.3), std::sin(-kPi / 2 - 0.3)})},
          {360, At(TCanvasCall::LineTo, {std::cos(-kPi / 2 + 0.3), std::sin(-kPi / 2 + 0.3)})},
          {361, {TCanvasCall::TextOut, 401, 361}}},
         {QStringLiteral("S")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        switch (c.raises) {
        case Nothing: c.draw(*image); break;
        case ZeroDivide: EXPECT_THROW(c.draw(*image), EZeroDivide); break;
        case InvalidOp: EXPECT_THROW(c.draw(*image), EInvalidOp); break;
        }
        const std::vector<Step> steps = Steps();
        // The visits index into the steps, so a wrong number of calls must end the test here.
        ASSERT_EQ(steps.size(), c.calls);
        for (const auto& [index, step] : c.visits)
            EXPECT_EQ(steps[index], step) << "call " << index;
        QStringList texts;
        for (const TCanvasCall& call : trace)
            if (call.Kind == TCanvasCall::TextOut)
                texts.push_back(call.Text);
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(Primitives, RectangleRunsFromItsFirstCornerThroughTheOtherCoordinatesFirst)
{
    // The second corner keeps the first one's x and takes the other's y. From p1 the pixels are
    // (340, 330), (340, 240), (520, 240), (520, 330) and back to the start.
    const TPoint2D p1{-1, -0.5}, p2{2, 1};
    const struct {
        const char* name;
        TPoint2D from, to;
        std::vector<Step> expected;
    } cases[] = {
        {"from P1", p1, p2, Path({p1, {-1, 1}, p2, {2, -0.5}, p1})},
        {"from P2", p2, p1, Path({p2, {2, -0.5}, p1, {-1, 1}, p2})},
    };
    for (const auto& c : cases) {
        trace.clear();
        image->Rectangle(c.from, c.to);
        EXPECT_EQ(Steps(), c.expected) << c.name;
    }
}

}  // namespace
