// SPDX-License-Identifier: GPL-3.0-or-later
// The world-coordinate image: construction, the transform, the mapping of
// world points to pixels, attributes, whole-surface fills and lines.

#include "screen_colors.h"
#include "surface_fixture.h"

#include "platform/errors.h"

#include <functional>
#include <limits>
#include <set>

namespace {

using WorldImage = SurfaceTest;

// The centre of 801 by 601 is (400.5, 300.5); the origin must still be the whole pixel (400, 300),
// the same as for 800 by 600.
TEST(WorldImageConstruction, OriginAtTheControlsCentreUnit60Identity)
{
    for (const QSize size : {QSize(800, 600), QSize(801, 601)}) {
        TForm form;
        // The size is set before the image is made, because the constructor takes its geometry and
        // origin from the form.
        form.resize(size);
        form.show();
        auto* image = new TMyImage(&form);
        EXPECT_EQ(image->geometry(), QRect(QPoint(0, 0), size));
        EXPECT_EQ(image->Origin(), (TPoint{400, 300})) << size.width();
        EXPECT_EQ(image->Unit(), 60);
        // Matrix counts rows and columns from 1. In column 3, r == c never holds, so those entries
        // must be 0.
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c)
                EXPECT_EQ(image->Matrix(r, c), r == c ? 1 : 0);
        EXPECT_TRUE(image->Bitmap().isNull()) << "the constructor touches no canvas";
    }
}

struct Mapping {
    const char* name;
    TPoint origin;
    int unit;
    double sx, sy;  // Scale after ResetTransform
    double x, y;
    TPoint expected;
};

TEST_F(WorldImage, MapsWorldPointsToPixels)
{
    // Worked example, scaled unevenly: X is 0 + 10 * 2 * 1 = 20 and Y is 0 - 10 * 3 * 1 = -30.
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; rounding halves up would give
    // 3 for the first.
    const Mapping cases[] = {
        {"(1, 1)", {400, 300}, 60, 1, 1, 1, 1, {460, 240}},
        {"(-0.5, -0.5)", {400, 300}, 60, 1, 1, -0.5, -0.5, {370, 330}},
        {"tie 2.5 to even", {0, 0}, 1, 1, 1, 2.5, 0, {2, 0}},
        {"tie 3.5 to even", {0, 0}, 1, 1, 1, 3.5, 0, {4, 0}},
        {"tie -2.5 to even", {0, 0}, 1, 1, 1, -2.5, 0, {-2, 0}},
        {"tie in Y", {0, 0}, 1, 1, 1, 0, 2.5, {0, -2}},
        {"scaled by a half", {400, 300}, 60, 0.5, 0.5, 2, 2, {460, 240}},
        {"scaled unevenly", {0, 0}, 10, 2, 3, 1, 1, {20, -30}},
    };
    for (const auto& c : cases) {
        image->SetOrigin(c.origin.X, c.origin.Y);
        image->SetUnit(c.unit);
        // Scale multiplies into the current matrix, so without the reset the factors of earlier
        // rows would pile up.
        image->ResetTransform();
        image->Scale(c.sx, c.sy);
        // No expected coordinate is -1, so a result that was never written would show.
        int px = -1, py = -1;
        image->ToDevice(c.x, c.y, px, py);
        EXPECT_EQ((TPoint{px, py}), c.expected) << c.name;
    }
}

TEST_F(WorldImage, ScalingsMultiplyAndResetBringsBackTheIdentity)
{
    image->ResetTransform();
    // The factor 3 tells multiplying from adding: 3 * 3 is 9 and 3 + 3 is 6, while 2 gives 4
    // either way. Unequal factors also expose swapped axes.
    image->Scale(2, 3);
    image->Scale(2, 3);
    const double expected[2][3] = {{4, 0, 0}, {0, 9, 0}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(image->Matrix(r, c), expected[r - 1][c - 1]) << r << c;
    image->ResetTransform();
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(image->Matrix(r, c), r == c ? 1 : 0);
}

TEST_F(WorldImage, PixelsBeyond32BitsRaiseAndDrawNothing)
{
    image->SetPenColor(clRed);
    image->MoveTo(0, 0);
    // Drops the MoveTo above, so that the trace must stay empty through all the failing calls.
    trace.clear();
    int px = 7, py = 7;
    // 40,000,000 * 60 is 2,400,000,000, above the 32-bit limit of 2,147,483,647.
    EXPECT_THROW(image->ToDevice(40000000, 0, px, py), ERangeError);
    EXPECT_EQ((TPoint{px, py}), (TPoint{7, 7})) << "no result";
    EXPECT_THROW(image->LineTo(40000000, 0), ERangeError);
    EXPECT_THROW(image->LineTo(0, -40000000), ERangeError);
    // Beyond the 64-bit range the FPU's integer conversion fails instead.
    EXPECT_THROW(image->LineTo(1e300, 0), EInvalidOp);
    EXPECT_TRUE(trace.empty());
    // World (0, 0) is the origin pixel (400, 300). The pen still being there shows that no failed
    // LineTo moved it.
    EXPECT_EQ(canvas->PenPos(), (TPoint{400, 300}));
    // Every third pixel is sampled. Row 300, along which the line to (40000000, 0) would run, is
    // among them.
    for (int y = 0; y < 600; y += 3)
        for (int x = 0; x < 800; x += 3)
            ASSERT_EQ(ShownAt(*image, x, y), kWhite) << x << ", " << y;
}

// A world point that is not finite raises the error of the step that meets
// it: an infinity is an overflow, an infinity times zero or a NaN an invalid
// operation; no pixel comes out.
TEST_F(WorldImage, NonFinitePointsRaiseTheirErrors)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // An infinite X with scale 1 counts as an overflow because the first row meets it before the
    // second row can multiply it by 0. With scale 0 the first row itself computes 0 times
    // infinity, which is invalid.
    struct Case {
        double sx, x, y;
        bool overflow;  // else invalid operation
    } cases[] = {
        {1, inf, 0, true},
        {1, -inf, 0, true},
        {1, 0, inf, false},  // the first row takes 0 times Y
        {0, inf, 0, false},
        {1, nan, 0, false},
        {1, 0, nan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << " " << c.x << " " << c.y);
        // Without the reset, the scale of 0 in the fourth case would stay in the matrix for the
        // cases after it.
        image->ResetTransform();
        image->Scale(c.sx, 1);
        int px = 7, py = 7;
        if (c.overflow)
            EXPECT_THROW(image->ToDevice(c.x, c.y, px, py), EOverflow);
        else
            EXPECT_THROW(image->ToDevice(c.x, c.y, px, py), EInvalidOp);
        EXPECT_EQ((TPoint{px, py}), (TPoint{7, 7}));
    }
}

TEST_F(WorldImage, FillWithRestoresAClearRedBrush)
{
    image->SetBrushColor(clRed);
    // Set after the colour, because setting a colour turns a clear brush solid.
    image->SetBrushStyle(bsClear);
    image->SetPenColor(clLime);
    image->FillWith(clBlue);
    EXPECT_EQ(canvas->Brush.Color(), clRed);
    EXPECT_EQ(canvas->Brush.Style(), bsClear);
    EXPECT_EQ(canvas->Pen.Color(), clLime);
    const QImage& bitmap = image->Bitmap();
    // Each pixel is checked, edges included: an outline in the lime pen colour would show only
    // along the border.
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            ASSERT_EQ(ScreenRgb::OfPixel(bitmap.pixel(x, y)), kBlue) << x << ", " << y;
}

TEST_F(WorldImage, ClearChangesNoAttributeOriginOrTransform)
{
    image->SetPenColor(clRed);
    image->SetPenWidth(3);
    image->SetFontColor(clBlue);
    image->SetFontSize(10);
    image->SetOrigin(10, 20);
    image->Scale(2, 5);
    image->MoveTo(1, 1);
    image->Clear();
    EXPECT_EQ(canvas->Pen.Color(), clRed);
    EXPECT_EQ(canvas->Pen.Width(), 3);
    EXPECT_EQ(canvas->Font.Color(), clBlue);
    EXPECT_EQ(canvas->Font.Size(), 10);
    EXPECT_EQ(canvas->Brush.Style(), bsSolid);
    EXPECT_EQ(image->Origin(), (TPoint{10, 20}));
    EXPECT_EQ(image->Matrix(1, 1), 2);
    EXPECT_EQ(image->Matrix(2, 2), 5);
    // With origin (10, 20), 60 pixels per unit and scales 2 and 5, world (1, 1) is (10 + 120, 20 -
    // 300) = (130, -280). The pen may lie outside the surface, and Clear must leave it there.
    EXPECT_EQ(canvas->PenPos(), (TPoint{130, -280}));
    EXPECT_EQ(ShownAt(*image, 5, 5), kWhite);
}

TEST_F(WorldImage, SetColorSetsPenAndFontSetFontColorOnlyTheFont)
{
    image->SetColor(clRed);
    EXPECT_EQ(canvas->Pen.Color(), clRed);
    EXPECT_EQ(canvas->Font.Color(), clRed);
    image->SetFontColor(clBlue);
    EXPECT_EQ(canvas->Pen.Color(), clRed);
    EXPECT_EQ(canvas->Font.Color(), clBlue);
    // The style comes first here, so that the colour set next is what makes the brush solid.
    image->SetBrushStyle(bsClear);
    image->SetBrushColor(clYellow);
    EXPECT_EQ(canvas->Brush.Style(), bsSolid) << "a colour makes a clear brush solid";
}

TEST_F(WorldImage, SegmentDrawsFromP1AndEndsAtP2)
{
    image->SetPenColor(clBlue);
    image->Segment({-1, 0}, {1, 1});
    // From origin (400, 300) with 60 pixels per unit, (-1, 0) is pixel (340, 300) and (1, 1) is
    // (460, 240). The trace also fixes the order, which the finished line alone would not show.
    EXPECT_EQ(Steps(), (std::vector<Step>{{TCanvasCall::MoveTo, 340, 300}, {TCanvasCall::LineTo, 460, 240}}));
    EXPECT_EQ(canvas->PenPos(), (TPoint{460, 240}));
    EXPECT_EQ(ShownAt(*image, 340, 300), kBlue);
    // The end pixel is painted as well, not just the pixels leading up to it.
    EXPECT_EQ(ShownAt(*image, 460, 240), kBlue);
}

TEST_F(WorldImage, PointFormsPassTheirCoordinates)
{
    // Origin (100, 200), 60 pixels per unit, X scaled by 2 and Y by 3:
    // (1.25, -0.5) is pixel (100 + 150, 200 + 90), (0.5, 0.5) pixel (160, 110).
    image->SetOrigin(100, 200);
    image->Scale(2, 3);
    // Point2D returns the world coordinates as given; origin, unit and scale come in only when the
    // point is drawn.
    const TPoint2D p = image->Point2D(1.25, -0.5), q = image->Point2D(0.5, 0.5);
    EXPECT_EQ(p, (TPoint2D{1.25, -0.5}));
    EXPECT_EQ(q, (TPoint2D{0.5, 0.5}));
    const std::vector<Step> expected = {{TCanvasCall::MoveTo, 250, 290}, {TCanvasCall::LineTo, 160, 110}};
    const struct {
        const char* name;
        std::function<void()> draw;
    } cases[] = {
        {"MoveTo and LineTo of points", [&] { image->MoveTo(p); image->LineTo(q); }},
        {"MoveTo and LineTo of coordinates", [&] { image->MoveTo(1.25, -0.5); image->LineTo(0.5, 0.5); }},
        {"Segment", [&] { image->Segment(p, q); }},
    };
    for (const auto& c : cases) {
        // Each form is compared on its own calls, so those of the previous one must go first.
        trace.clear();
        c.draw();
        EXPECT_EQ(Steps(), expected) << c.name;
    }
}

}  // namespace
