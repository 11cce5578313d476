// SPDX-License-Identifier: GPL-3.0-or-later
// The plane geometry and numerics under the surfaces, against values worked
// out by hand or in closed form: integrals by their antiderivatives, boxes
// by the circle's extreme points the arc passes, areas by the formulas of
// sectors, circles and rectangles, maps by the points they must reach, and
// searches by their known minima and boundaries.

#include "geometry/affine.h"
#include "geometry/box.h"
#include "geometry/quadrature.h"
#include "geometry/search.h"
#include "surface/elbow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {
constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------- integrals

struct TIntegralCase {
    const char* Name;
    TIntegrand F, Antiderivative;
    double A, B;
};

const TIntegralCase kIntegrals[] = {
    {"Quintic", [](double x) { return 3 * std::pow(x, 5) - 4 * x * x + 1; },
     [](double x) { return std::pow(x, 6) / 2 - 4 * x * x * x / 3 + x; }, -1, 2},
    {"Sine", [](double x) { return std::sin(x); }, [](double x) { return -std::cos(x); }, 0, 10},
    {"Lorentzian", [](double x) { return 1 / (1 + x * x); }, [](double x) { return std::atan(x); }, -5, 5},
    // Its peak, 10^6 high and 10^-3 wide, is where no first rule looks.
    {"Peaked", [](double x) { return 1 / (1e-6 + x * x); }, [](double x) { return 1e3 * std::atan(1e3 * x); }, -1, 1.5},
    {"Root", [](double x) { return std::sqrt(x); }, [](double x) { return 2 * std::pow(x, 1.5) / 3; }, 0, 4},
};

TEST(CumulativeIntegral, MatchesTheAntiderivativeAcrossItsInterval)
{
    for (const TIntegralCase& c : kIntegrals) {
        const TCumulativeIntegral integral(c.F, c.A, c.B, 1e-13);
        const double whole = c.Antiderivative(c.B) - c.Antiderivative(c.A);
        // 1e-13 of the whole is asked for; the antiderivative rounds too.
        EXPECT_NEAR(integral.Whole(), whole, 1e-11 * std::abs(whole)) << c.Name;
        for (int i = 0; i <= 16; ++i) {
            const double p = c.A + (c.B - c.A) * i / 16 + (i % 2 ? 1e-3 : 0);  // off the panels' ends too
            EXPECT_NEAR(integral.At(p), c.Antiderivative(p) - c.Antiderivative(c.A), 1e-11 * std::abs(whole))
                << c.Name << " at " << p;
        }
    }
}

TEST(CumulativeIntegral, HalvesOnlyWhereTheIntegrandAsks)
{
    // Ten Gauss points are exact to degree 19: one panel. The peak takes many,
    // and most of them where it is.
    EXPECT_EQ(TCumulativeIntegral(kIntegrals[0].F, -1, 2, 1e-13).Panels(), 1u);
    const TCumulativeIntegral peaked(kIntegrals[3].F, -1, 1.5, 1e-13);
    EXPECT_GT(peaked.Panels(), 20u);
    EXPECT_LT(peaked.Panels(), 2000u);
    // The same integrand on the same panels is the same sum.
    EXPECT_NEAR(peaked.OnPanels(kIntegrals[3].F), peaked.Whole(), 1e-12 * peaked.Whole());
}

TEST(CumulativeIntegral, CountsWholePeriodsFromItsOrigin)
{
    // 1 + cos(x) / 2 over one turn, from 0: x + sin(x) / 2 everywhere on the line.
    const TCumulativeIntegral integral([](double x) { return 1 + std::cos(x) / 2; }, {-kPi, -1, 0, 2, kPi}, 1e-13, 0);
    for (const double p : {0.0, 0.3, -2.5, kPi, 2 * kPi, 7.5, -9.0, 40.0}) {
        EXPECT_NEAR(integral.AtPeriodic(p), p + std::sin(p) / 2, 1e-12 * std::max(1.0, std::abs(p))) << p;
        if (std::abs(p) <= kPi)
            EXPECT_NEAR(integral.At(p), p + std::sin(p) / 2, 1e-12) << p;
    }
    // An integral never built reads as no number rather than as 0.
    EXPECT_TRUE(std::isnan(TCumulativeIntegral().At(1)));
}

// ---------------------------------------------------------------- boxes

// An arc of radius 5 about (10, -20) from angle s to e, both its ends on its circle.
TSegment ArcOf(double s, double e, TPoint2D centre = {10, -20}, double r = 5)
{
    TSegment arc = TSegment::Arc(centre, r, s, e, {}, {});
    arc.From = arc.OnCircle(s);
    arc.To = arc.OnCircle(e);
    return arc;
}

struct TBoxCase {
    const char* Name;
    double Start, End;
    // Relative to the centre: the circle's extreme points the arc passes,
    // or else its ends' own coordinates (by hand).
    double Left, Right, Bottom, Top;
};

const TBoxCase kBoxes[] = {
    // Across +X at 2 pi, the angles not reduced, either way round.
    {"AcrossTwoPi", 6.18, 6.38, 5 * std::cos(6.18), 5, 5 * std::sin(6.18), 5 * std::sin(6.38)},
    {"AcrossTwoPiClockwise", 6.38, 6.18, 5 * std::cos(6.18), 5, 5 * std::sin(6.18), 5 * std::sin(6.38)},
    {"AcrossZero", -0.1, 0.2, 5 * std::cos(0.2), 5, 5 * std::sin(-0.1), 5 * std::sin(0.2)},
    // Across -X at pi and at -pi.
    {"AcrossPi", 3.0, 3.3, -5, 5 * std::cos(3.3), 5 * std::sin(3.3), 5 * std::sin(3.0)},
    {"AcrossMinusPiClockwise", -3.0, -3.3, -5, 5 * std::cos(3.3), 5 * std::sin(-3.0), 5 * std::sin(-3.3)},
    // Three quarters passed, counterclockwise from 1 and clockwise from -1.
    {"ThreeExtremes", 1, 5, -5, 5 * std::cos(1), -5, 5},
    {"ThreeExtremesClockwise", -1, -5, -5, 5 * std::cos(1), -5, 5},
    // Within one quarter: only its ends.
    {"WithinAQuarter", 0.2, 1.3, 5 * std::cos(1.3), 5 * std::cos(0.2), 5 * std::sin(0.2), 5 * std::sin(1.3)},
    {"WholeTurnFromAQuarter", kPi / 2 + 4 * kPi, 5 * kPi / 2 + 4 * kPi, -5, 5, -5, 5},
};

TEST(Box, OfAnArcIsItsExtremePointsAndItsEnds)
{
    for (const TBoxCase& c : kBoxes) {
        TBox box;
        box.Add(ArcOf(c.Start, c.End));
        EXPECT_NEAR(box.Left, 10 + c.Left, 1e-12) << c.Name;
        EXPECT_NEAR(box.Right, 10 + c.Right, 1e-12) << c.Name;
        EXPECT_NEAR(box.Bottom, -20 + c.Bottom, 1e-12) << c.Name;
        EXPECT_NEAR(box.Top, -20 + c.Top, 1e-12) << c.Name;
    }
}

// ---------------------------------------------------------------- areas

std::vector<TSegment> Reversed(std::vector<TSegment> outline)
{
    std::reverse(outline.begin(), outline.end());
    for (TSegment& s : outline) {
        std::swap(s.From, s.To);
        std::swap(s.StartAngle, s.EndAngle);
    }
    return outline;
}

std::vector<TSegment> Polygon(std::vector<TPoint2D> corners)
{
    std::vector<TSegment> outline;
    for (std::size_t i = 0; i < corners.size(); ++i)
        outline.push_back(TSegment::Line(corners[i], corners[(i + 1) % corners.size()]));
    return outline;
}

struct TAreaCase {
    const char* Name;
    std::vector<TSegment> Outline;
    double Area;
};

std::vector<TAreaCase> AreaCases()
{
    // The sector between radii 40 and 100 from angle 0.4 to 1.6 about (3, 4).
    const TPoint2D o{3, 4};
    const TSegment outer = ArcOf(0.4, 1.6, o, 100), inner = ArcOf(1.6, 0.4, o, 40);
    // A 50 by 20 rectangle from (0, 0) closed on the right by a half circle of 10.
    const TSegment end = ArcOf(-kPi / 2, kPi / 2, {50, 10}, 10);
    return {
        {"Rectangle", Polygon({{1, 2}, {31, 2}, {31, 22}, {1, 22}}), 600},
        {"Circle", {ArcOf(0, kPi, o, 7), ArcOf(kPi, 2 * kPi, o, 7)}, kPi * 49},
        // The same circle, its angles a turn on and its joints off the axes.
        {"CircleUnreduced", {ArcOf(2 * kPi + 1, 3 * kPi + 1, o, 7), ArcOf(3 * kPi + 1, 4 * kPi + 1, o, 7)}, kPi * 49},
        {"AnnularSector",
         {outer, TSegment::Line(outer.To, inner.From), inner, TSegment::Line(inner.To, outer.From)},
         1.2 / 2 * (100 * 100 - 40 * 40)},
        {"RoundedEnd",
         {TSegment::Line({0, 0}, end.From), end, TSegment::Line(end.To, {0, 20}), TSegment::Line({0, 20}, {0, 0})},
         50 * 20 + kPi * 100 / 2},
    };
}

TEST(OutlineArea, OfLinesAndArcsMatchesTheFormulaEitherWayRound)
{
    for (const TAreaCase& c : AreaCases()) {
        EXPECT_NEAR(OutlineArea(c.Outline), c.Area, 1e-9 * c.Area) << c.Name;
        EXPECT_NEAR(OutlineArea(Reversed(c.Outline)), c.Area, 1e-9 * c.Area) << c.Name << " reversed";
    }
}

// ---------------------------------------------------------------- affine maps

void ExpectNear(TPoint2D a, TPoint2D b, double tolerance, const std::string& what)
{
    EXPECT_NEAR(a.X, b.X, tolerance) << what;
    EXPECT_NEAR(a.Y, b.Y, tolerance) << what;
}

struct TMapCase {
    const char* Name;
    TAffine Map;
    TPoint2D From, To;  // by hand
};

const TMapCase kMaps[] = {
    {"Move", TAffine::Move(3, -4), {1, 2}, {4, -2}},
    {"QuarterTurn", TAffine::Turn(kPi / 2), {2, 1}, {-1, 2}},
    {"HalfTurnAboutAPoint", TAffine::Turn(kPi, {1, 1}), {3, 2}, {-1, 0}},
    {"EighthTurn", TAffine::Turn(kPi / 4), {1, 1}, {0, std::sqrt(2.0)}},
    {"Mirror", TAffine::Mirror(), {3, 4}, {-3, 4}},
    {"Scale", TAffine::Scale(2.5), {2, -4}, {5, -10}},
    {"UnequalScale", TAffine::Scale(2, -3), {1, 1}, {2, -3}},
    // First mirrored, then turned a quarter, then moved.
    {"MirrorTurnMove", TAffine::Mirror().Then(TAffine::Turn(kPi / 2)).Then(TAffine::Move(10, 0)), {1, 2}, {8, -1}},
    {"TurnThenScale", TAffine::Turn(-kPi / 2).Then(TAffine::Scale(-2)), {1, 0}, {0, 2}},
};

TEST(Affine, TakesPointsWhereTheyMustGoAndBack)
{
    for (const TMapCase& c : kMaps) {
        ExpectNear(c.Map(c.From), c.To, 1e-12, c.Name);
        ExpectNear(c.Map.Inverse()(c.To), c.From, 1e-12, c.Name + std::string(" back"));
        // A direction ignores the move: the difference of two mapped points.
        const TPoint2D d{0.5, -1.5}, far{c.From.X + d.X, c.From.Y + d.Y};
        const TPoint2D moved = c.Map(far);
        ExpectNear(c.Map.Direction(d), {moved.X - c.To.X, moved.Y - c.To.Y}, 1e-12, c.Name + std::string(" direction"));
    }
}

TEST(Affine, ComposedIsOneAfterTheOther)
{
    for (const TMapCase& first : kMaps)
        for (const TMapCase& second : kMaps) {
            const TAffine both = first.Map.Then(second.Map);
            for (const TPoint2D p : {TPoint2D{0, 0}, TPoint2D{1.5, -2}, TPoint2D{-7, 3}})
                ExpectNear(both(p), second.Map(first.Map(p)), 1e-12, std::string(first.Name) + " then " + second.Name);
            const TPoint2D p{2, 3};
            ExpectNear(both.Inverse()(both(p)), p, 1e-12, std::string(first.Name) + " then " + second.Name + " back");
        }
    EXPECT_THROW(TAffine::Scale(0).Inverse(), std::logic_error);
}

// The box of a list of points.
TBox BoxOf(std::initializer_list<TPoint2D> points)
{
    TBox box;
    for (TPoint2D p : points)
        box.Add(p);
    return box;
}

TEST(Affine, AnArcRunsFromItsMappedFromToItsMappedToThroughTheMappedArc)
{
    // Maps that keep boxes boxes: quarter turns, mirrors, scales and moves.
    const std::pair<const char*, TAffine> maps[] = {
        {"Mirror", TAffine::Mirror()},
        {"QuarterTurn", TAffine::Turn(kPi / 2, {3, -1})},
        {"MirrorHalfTurnMove", TAffine::Mirror().Then(TAffine::Turn(kPi)).Then(TAffine::Move(-4, 9))},
        {"ScaleMirror", TAffine::Scale(2.5).Then(TAffine::Mirror()).Then(TAffine::Turn(-kPi / 2))},
        {"NegativeScale", TAffine::Scale(-0.5)},
        // A mirror after a turn turns the arc's angles the other way.
        {"TurnThenMirror", TAffine::Turn(kPi / 2).Then(TAffine::Mirror())},
        {"InverseOfMirrorTurnMove",
         TAffine::Mirror().Then(TAffine::Turn(kPi / 2)).Then(TAffine::Move(1, 2)).Then(TAffine::Scale(4)).Inverse()},
    };
    for (const auto& [name, map] : maps)
        for (const TBoxCase& c : kBoxes) {
            const std::string what = std::string(name) + " " + c.Name;
            TSegment arc = ArcOf(c.Start, c.End);
            arc.Fitted = true;
            const TSegment m = map(arc);
            // A corner shared with a line stays that line's very point.
            EXPECT_EQ(m.From, map(arc.From)) << what;
            EXPECT_EQ(m.To, map(arc.To)) << what;
            EXPECT_TRUE(m.Fitted) << what;
            ExpectNear(m.OnCircle(m.StartAngle), m.From, 1e-9, what + " start");
            ExpectNear(m.OnCircle(m.EndAngle), m.To, 1e-9, what + " end");
            ExpectNear(m.OnCircle((m.StartAngle + m.EndAngle) / 2),
                       map(arc.OnCircle((arc.StartAngle + arc.EndAngle) / 2)), 1e-9, what + " middle");
            EXPECT_NEAR(std::abs(m.EndAngle - m.StartAngle), std::abs(c.End - c.Start), 1e-12) << what;
            TBox original, mapped;
            original.Add(arc);
            mapped.Add(m);
            const TBox expected = BoxOf({map(TPoint2D{original.Left, original.Bottom}), map(TPoint2D{original.Right, original.Top})});
            EXPECT_NEAR(mapped.Left, expected.Left, 1e-9) << what;
            EXPECT_NEAR(mapped.Right, expected.Right, 1e-9) << what;
            EXPECT_NEAR(mapped.Bottom, expected.Bottom, 1e-9) << what;
            EXPECT_NEAR(mapped.Top, expected.Top, 1e-9) << what;
        }
}

TEST(Affine, AnArcUnderAShearIsALogicError)
{
    const TAffine squash = TAffine::Scale(1, 0.5);
    EXPECT_THROW(squash(ArcOf(0, 1)), std::logic_error);
    const TSegment line = squash(TSegment::Line({2, 2}, {4, -6}));
    EXPECT_EQ(line.From, (TPoint2D{2, 1}));
    EXPECT_EQ(line.To, (TPoint2D{4, -3}));
}

// ---------------------------------------------------------------- searches

TEST(Search, GoldenSectionsFindTheMinimum)
{
    const struct {
        const char* Name;
        std::function<double(double)> F;
        double Lo, Hi, Least;
    } cases[] = {
        {"Parabola", [](double x) { return (x - 1.3) * (x - 1.3) + 2; }, 0, 3, 1.3},
        {"Sine", [](double x) { return -std::sin(x); }, 0, 3, kPi / 2},
        {"XPlusOneOverX", [](double x) { return x + 1 / x; }, 0.1, 10, 1},
        {"AtTheLowEnd", [](double x) { return x; }, 0, 1, 0},
        {"AtTheHighEnd", [](double x) { return -x; }, -2, 5, 5},
        // Ties keep the lower part: the first of equal values.
        {"FlatTakesTheLowEnd", [](double) { return 1.0; }, 0, 1, 0},
    };
    // Near its minimum f changes by its square: 1e-8 off is what the doubles tell apart.
    for (const auto& c : cases)
        EXPECT_NEAR(GoldenMinimum(c.F, c.Lo, c.Hi), c.Least, 1e-7) << c.Name;
}

TEST(Search, HalvingFindsTheLastValueThatHolds)
{
    const auto root2 = [](double x) { return x * x <= 2; };
    EXPECT_NEAR(LastHolding(root2, 0, 5), std::sqrt(2.0), 1e-15);
    EXPECT_TRUE(root2(LastHolding(root2, 0, 5)));
    // Downward, and where nothing between holds.
    EXPECT_NEAR(LastHolding([](double x) { return x >= -1.25; }, 0, -3), -1.25, 1e-15);
    EXPECT_EQ(LastHolding([](double) { return false; }, 0.5, 3), 0.5);
    // Whole numbers: the largest square at most 1000, the fewest cubes to 5000.
    EXPECT_EQ(LastHoldingWhole([](double n) { return n * n <= 1000; }, 0, 100), 31);
    EXPECT_EQ(LastHoldingWhole([](double n) { return n * n * n >= 5000; }, 100, 0), 18);
    // Ends that are no whole numbers end the search rather than loop.
    EXPECT_EQ(LastHoldingWhole([](double) { return true; }, 0.2, 1.3), 0.2);
}

// ---------------------------------------------------------------- the kernels' faults

TEST(Faults, AnElbowThatCannotBeMadeHasNoGores)
{
    const struct {
        const char* Name;
        TElbow Elbow;
        std::optional<TElbowFault> Fault;
    } cases[] = {
        {"Good", {100, 150, 90, 5}, std::nullopt},
        {"OneGore", {100, 150, 90, 1}, TElbowFault::TooFewGores},
        {"NoGores", {100, 150, 90, 0}, TElbowFault::TooFewGores},
        {"TightRadius", {100, 49.9, 90, 5}, TElbowFault::ThroatFolds},
        {"NoDiameter", {0, 150, 90, 5}, TElbowFault::NoDiameter},
        {"NoAngle", {100, 150, 0, 5}, TElbowFault::AngleOutOfRange},
        {"PastAHalfTurn", {100, 150, 190, 5}, TElbowFault::AngleOutOfRange},
        {"AngleNoNumber", {100, 150, NAN, 5}, TElbowFault::AngleOutOfRange},
        {"InfiniteRadius", {100, INFINITY, 90, 5}, TElbowFault::NotFinite},
        {"HalfTurnInTwo", {100, 150, 180, 2}, TElbowFault::JointAlongPipe},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Elbow.Fault(), c.Fault) << c.Name;
        const std::vector<TEccentricCone> gores = ElbowGores(c.Elbow);
        EXPECT_EQ(gores.size(), c.Fault ? 0u : std::size_t(c.Elbow.Gores)) << c.Name;
        for (const TEccentricCone& gore : gores) {
            EXPECT_FALSE(gore.Fault()) << c.Name;
            EXPECT_TRUE(std::isfinite(gore.GeneratorLength(1))) << c.Name;
        }
    }
}

TEST(Faults, ACone)
{
    const struct {
        const char* Name;
        double Top, Bottom, Height, Offset, Slope;
        std::optional<TConeFault> Fault;
    } cases[] = {
        {"Good", 100, 200, 150, 30, 0.3, std::nullopt},
        {"Cylinder", 200, 200, 150, 30, 0, std::nullopt},
        {"ToAPoint", 0, 200, 150, 0, 0, std::nullopt},
        {"TopWider", 201, 200, 150, 0, 0, TConeFault::TopOutOfRange},
        {"NegativeTop", -1, 200, 150, 0, 0, TConeFault::TopOutOfRange},
        {"NoBottom", 0, 0, 150, 30, 0, TConeFault::NoBottom},
        {"NoHeight", 100, 200, 0, 30, 0, TConeFault::NoHeight},
        {"NoHeightCylinder", 200, 200, 0, 30, 0, TConeFault::NoHeight},
        {"NegativeOffset", 100, 200, 150, -1, 0, TConeFault::NegativeOffset},
        {"QuarterTurnSlope", 100, 200, 150, 0, kPi / 2, TConeFault::EndAlongGenerators},
        {"NoNumber", NAN, 200, 150, 0, 0, TConeFault::NotFinite},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TEccentricCone::FaultOf(c.Top, c.Bottom, c.Height, c.Offset, c.Slope, 0), c.Fault) << c.Name;
        const TEccentricCone cone(c.Top, c.Bottom, c.Height, c.Offset, c.Slope, 0);
        EXPECT_EQ(cone.Fault(), c.Fault) << c.Name;
        // A cone with a fault measures nothing; one without measures a length.
        EXPECT_EQ(std::isnan(cone.GeneratorLength(0.5)), bool(c.Fault)) << c.Name;
        EXPECT_EQ(std::isnan(cone.Point(0.5, false).X), bool(c.Fault)) << c.Name;
        EXPECT_EQ(cone.EndsApart(), !c.Fault) << c.Name;
    }
}

TEST(EccentricCone, ACopyIntegratesItsOwnNumbers)
{
    // The first cone's place is taken by another: a copy that still read it
    // through a pointer would develop the other.
    std::optional<TEccentricCone> first(std::in_place, 100, 200, 150, 30);
    const TEccentricCone copy = *first;
    const double angle = first->Angle(1);
    first.emplace(20, 200, 40, 90);
    ASSERT_NE(first->Angle(1), angle);
    EXPECT_EQ(copy.Angle(1), angle);
}
}  // namespace
