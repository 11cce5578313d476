// SPDX-License-Identifier: GPL-3.0-or-later
// The surface's plane constructions and length arcs.

#include "surface_fixture.h"

#include "platform/errors.h"

#include <algorithm>

namespace {

using Constructions = SurfaceTest;

// Checks the surface's geometry helpers by their results and, where they draw, by the canvas calls
// they leave in the trace. Computed points are compared as doubles, while drawn ones pass through
// the fixture's ToDevice mapping and are compared as whole pixels. World Y grows upward and pixel
// Y downward, so a point below a segment has the larger pixel Y.
TEST_F(Constructions, DistanceIsEuclidean)
{
    EXPECT_DOUBLE_EQ(image->Distance({0, 0}, {3, 4}), 5);
    EXPECT_DOUBLE_EQ(image->Distance({3, 4}, {0, 0}), 5);
    EXPECT_EQ(image->Distance({-1, 2}, {-1, 2}), 0);
}

TEST_F(Constructions, ApexIsErectedLeftOfTheDirectionWithTheRoundedSine)
{
    // The apex is the midpoint plus 0.866 times the direction turned left. For (1, 2) to (3, 5)
    // that is (2 - 0.866 * 3, 3.5 + 0.866 * 2) = (-0.598, 5.232). A more exact sine would fail
    // these comparisons.
    const struct {
        const char* name;
        TPoint2D p1, p2, apex;
    } cases[] = {
        {"rightward segment", {0, 0}, {1, 0}, {0.5, 0.866}},
        {"leftward segment", {1, 0}, {0, 0}, {0.5, -0.866}},
        // dx = -2, dy = -3: both terms of both coordinates count.
        {"slanted segment", {1, 2}, {3, 5}, {3 - 1 - 0.866 * 3, 5 + 0.866 * 2 - 1.5}},
    };
    for (const auto& c : cases) {
        const TPoint2D apex = image->EquilateralApex(c.p1, c.p2);
        EXPECT_DOUBLE_EQ(apex.X, c.apex.X) << c.name;
        EXPECT_DOUBLE_EQ(apex.Y, c.apex.Y) << c.name;
    }
    // Without the third argument the apex is computed and nothing is drawn.
    EXPECT_TRUE(trace.empty());
}

TEST_F(Constructions, DrawnApexOutlineStartsAndEndsAtTheApex)
{
    const TPoint2D apex = image->EquilateralApex({0, 0}, {1, 0}, true);
    EXPECT_DOUBLE_EQ(apex.X, 0.5);
    EXPECT_DOUBLE_EQ(apex.Y, 0.866);
    EXPECT_EQ(Steps(), Path({{0.5, 0.866}, {0, 0}, {1, 0}, {0.5, 0.866}}));
}

TEST_F(Constructions, DividePointSplitsTheSegmentByTheRatioFromP1)
{
    const TPoint2D p1{0, 0}, p2{4, 8};
    const struct {
        const char* name;
        TPoint2D got, expected;
    } cases[] = {
        {"1 : 3", image->DividePoint(p1, p2, 1, 3), {1, 2}},
        {"3 : 1", image->DividePoint(p1, p2, 3, 1), {3, 6}},
        {"midpoint", image->MidPoint(p1, p2), {2, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
    // The parts add up to 0, which is the divisor.
    EXPECT_THROW(image->DividePoint(p1, p2, 1, -1), EZeroDivide);
}

TEST_F(Constructions, LengthArcBulgesRightOfTheDirectionWithItsLabelAtTheMiddle)
{
    const struct {
        const char* name;
        // The arc is centred on the apex to the left with the segment's length as radius. Its
        // middle for (0, 0) to (1, 0) is thus at Y = 0.866 - 1 = -0.134.
        TPoint2D p1, p2;
        TPoint2D label;
        bool below;  // on the screen, pixel Y growing downward
    } cases[] = {
        {"rightward, below the segment", {0, 0}, {1, 0}, {0.5, -0.134}, true},
        {"leftward, above the segment", {1, 0}, {0, 0}, {0.5, 0.134}, false},
    };
    for (const auto& c : cases) {
        trace.clear();
        image->LengthArc(c.p1, c.p2, 3, -1, QStringLiteral("S"));
        const std::vector<Step> steps = Steps();
        // One move, 360 lines and the label's text.
        ASSERT_EQ(steps.size(), 362u) << c.name;
        // The ends miss P1 and P2 by 1e-4 of the length, well within a pixel.
        EXPECT_EQ(steps[0], At(TCanvasCall::MoveTo, c.p1)) << c.name;
        EXPECT_EQ(steps[360], At(TCanvasCall::LineTo, c.p2)) << c.name;
        // Row 300 is world Y = 0, the row of the segment; the whole arc must stay on one side of
        // it.
        EXPECT_TRUE(std::all_of(steps.begin(), steps.begin() + 361, [&](const Step& s) {
            return c.below ? s.Y >= 300 : s.Y <= 300;
        })) << c.name;
        const Step label = At(TCanvasCall::TextOut, c.label);
        // The offsets 3 and -1 are in pixels with Y upward, so the label moves 3 to the right and
        // 1 down.
        EXPECT_EQ(steps[361], (Step{TCanvasCall::TextOut, label.X + 3, label.Y + 1})) << c.name;
    }
}

TEST_F(Constructions, LengthArcOfCoincidentEndsShrinksToThePoint)
{
    image->LengthArc({1, 1}, {1, 1}, 2, -1, QStringLiteral("S"));
    // World (1, 1) is pixel (400 + 60, 300 - 60) = (460, 240). Every step is still issued there,
    // and the offsets 2 and -1 put the label at (462, 241).
    std::vector<Step> expected(361, Step{TCanvasCall::LineTo, 460, 240});
    expected[0].Kind = TCanvasCall::MoveTo;
    expected.push_back({TCanvasCall::TextOut, 462, 241});
    EXPECT_EQ(Steps(), expected);
}

}  // namespace
