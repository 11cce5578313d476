// SPDX-License-Identifier: GPL-3.0-or-later
// The nesting of polygons on sheets (nesting/sheet_layout.h), checked from
// outside: where each part lies is worked out again from its placement, the
// distances measured by Boost.Geometry on the placed polygons, and layouts
// whose best is known by hand must reach it.

#include "nesting/sheet_layout.h"

#include <boost/geometry.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace {
namespace bg = boost::geometry;
using TBoostPoint = bg::model::d2::point_xy<double>;
using TBoostPolygon = bg::model::polygon<TBoostPoint>;

constexpr double kPi = std::numbers::pi;
constexpr long kTries = 20000;  // the default second's
// The nesting keeps the clearance to well within a micrometre.
constexpr double kMicrometre = 1e-3;

TRing Rectangle(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }

TRing LShape(double w, double h, double arm)
{
    return {{0, 0}, {w, 0}, {w, arm}, {arm, arm}, {arm, h}, {0, h}};
}

// Between radii r0 and r1, sweep radians from the x axis, its arcs in
// chords of steps each.
TRing AnnularSector(double r0, double r1, double sweep, int steps = 12)
{
    TRing ring;
    for (int i = 0; i <= steps; ++i)
        ring.push_back({r1 * std::cos(sweep * i / steps), r1 * std::sin(sweep * i / steps)});
    for (int i = steps; i >= 0; --i)
        ring.push_back({r0 * std::cos(sweep * i / steps), r0 * std::sin(sweep * i / steps)});
    return ring;
}

TBoostPolygon Placed(const TRing& ring, const TPlacement& place)
{
    TBoostPolygon polygon;
    for (TPoint2D p : ring) {
        const TPoint2D q = place.Place(p);
        polygon.outer().emplace_back(q.X, q.Y);
    }
    bg::correct(polygon);
    return polygon;
}

int SheetsOf(const std::vector<TPlacement>& placements)
{
    int sheets = 0;
    for (const TPlacement& p : placements)
        sheets = std::max(sheets, p.Sheet + 1);
    return sheets;
}

struct TSheet {
    double Width, Height, Margin, Clearance;
};

// Every body inside the sheet's margin, every two reaches on a sheet the
// clearance apart (which no overlap is) and, with no clearance, sharing
// no area, each part lying as lie allows.
void ExpectLaidOut(const std::vector<TPart>& parts, const std::vector<TPlacement>& placements, const TSheet& sheet,
                   TLie lie, const std::string& name)
{
    ASSERT_EQ(placements.size(), parts.size()) << name;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const TPlacement& place = placements[i];
        if (lie.Turns == TPartTurns::None)
            EXPECT_EQ(place.Angle, 0) << name << ": part " << i;
        if (lie.Turns == TPartTurns::Half)
            EXPECT_TRUE(place.Angle == 0 || std::abs(std::abs(place.Angle) - kPi) < 1e-12) << name << ": part " << i;
        if (!lie.Mirror)
            EXPECT_FALSE(place.Mirrored) << name << ": part " << i;
        bg::model::box<TBoostPoint> box;
        bg::envelope(Placed(parts[i].Body, place), box);
        EXPECT_GE(box.min_corner().x(), sheet.Margin - kMicrometre) << name << ": part " << i;
        EXPECT_GE(box.min_corner().y(), sheet.Margin - kMicrometre) << name << ": part " << i;
        EXPECT_LE(box.max_corner().x(), sheet.Width - sheet.Margin + kMicrometre) << name << ": part " << i;
        EXPECT_LE(box.max_corner().y(), sheet.Height - sheet.Margin + kMicrometre) << name << ": part " << i;
        for (std::size_t j = 0; j < i; ++j)
            if (placements[j].Sheet == place.Sheet) {
                const TBoostPolygon a = Placed(parts[i].Reach, place), b = Placed(parts[j].Reach, placements[j]);
                EXPECT_GE(bg::distance(a, b), sheet.Clearance - kMicrometre) << name << ": parts " << j << " and " << i;
                bg::model::multi_polygon<TBoostPolygon> shared;
                bg::intersection(a, b, shared);
                EXPECT_LT(bg::area(shared), kMicrometre * kMicrometre) << name << ": parts " << j << " and " << i;
            }
    }
}

// Rectangles, L-shapes and annular sectors of sizes drawn at random (the
// same every run), on sheets they crowd, every way the turns allow.
TEST(Nesting, PartsKeepTheMarginAndTheClearance)
{
    std::mt19937 random(7);
    const auto between = [&](double lo, double hi) { return lo + (hi - lo) * double(random() % 1000) / 1000; };
    struct TMix {
        const char* Name;
        TLie Lie;
        double Margin, Clearance;
    };
    for (const TMix& mix : {TMix{"any turn", {}, 3, 3}, TMix{"half turns", {TPartTurns::Half, true}, 2, 5},
                            TMix{"as drawn", {TPartTurns::None, false}, 0, 1}, TMix{"touching", {}, 0, 0}}) {
        std::vector<TPart> parts;
        for (int i = 0; i < 5; ++i) {
            const TRing rectangle = Rectangle(between(10, 60), between(5, 40));
            const TRing l = LShape(between(30, 60), between(30, 60), between(5, 15));
            const TRing sector = AnnularSector(between(20, 40), between(50, 80), between(0.3, 1.5));
            for (const TRing& ring : {rectangle, l, sector})
                parts.push_back({ring, ring});
        }
        // A mark standing out of the last part: its reach only.
        parts.back().Reach.insert(parts.back().Reach.begin() + 1, {{60, -5}, {60, -12}, {60, -5}});
        const TSheet sheet{150, 120, mix.Margin, mix.Clearance};
        const auto placements = LayOutParts(parts, sheet.Width, sheet.Height, sheet.Margin, sheet.Clearance, mix.Lie, kTries);
        ASSERT_TRUE(placements) << mix.Name;
        ExpectLaidOut(parts, *placements, sheet, mix.Lie, mix.Name);
    }
}

// Layouts whose best is known: the sheets it takes must be reached.
TEST(Nesting, ReachesTheBestLayoutWhereItIsKnown)
{
    // Thin sectors, whose boxes two side by side or one above the other
    // overrun the sheet, which holds two head to tail: the second turned
    // half round about a point beyond the first's straight edge, the two
    // straight edges the clearance apart, the first with its middle along
    // x.
    const double r0 = 300, r1 = 900, sweep = 0.25, clearance = 3, margin = 3;
    TRing sector = AnnularSector(r0, r1, sweep, 16);
    for (TPoint2D& p : sector) {
        const double c = std::cos(-sweep / 2), s = std::sin(-sweep / 2);
        p = {p.X * c - p.Y * s, p.X * s + p.Y * c};
    }
    // The upper straight edge runs from r0 to r1 at angle sweep / 2; the
    // point half the clearance beyond its middle is the turn's centre.
    const TPoint2D along{std::cos(sweep / 2), std::sin(sweep / 2)}, normal{-along.Y, along.X};
    const TPoint2D centre{along.X * (r0 + r1) / 2 + normal.X * clearance / 2,
                          along.Y * (r0 + r1) / 2 + normal.Y * clearance / 2};
    TBoostPolygon first, second;
    for (TPoint2D p : sector) {
        first.outer().emplace_back(p.X, p.Y);
        second.outer().emplace_back(2 * centre.X - p.X, 2 * centre.Y - p.Y);
    }
    bg::correct(first);
    bg::correct(second);
    ASSERT_NEAR(bg::distance(first, second), clearance, 1e-9);
    bg::model::box<TBoostPoint> one, pair;
    bg::envelope(first, one);
    bg::envelope(first, pair);
    bg::model::box<TBoostPoint> other;
    bg::envelope(second, other);
    bg::expand(pair, other);
    const double pairWidth = pair.max_corner().x() - pair.min_corner().x();
    const double pairHeight = pair.max_corner().y() - pair.min_corner().y();
    // Neither two boxes across nor two up fit the pair's box.
    ASSERT_GT(2 * (one.max_corner().x() - one.min_corner().x()) + clearance, pairWidth);
    ASSERT_GT(2 * (one.max_corner().y() - one.min_corner().y()) + clearance, pairHeight);

    struct TCase {
        const char* Name;
        std::vector<TRing> Rings;
        TSheet Sheet;
        TLie Lie;
        int Sheets;
    };
    // Equal rectangles with one micrometre to spare: k across a sheet W
    // wide with margin m and clearance c are (W - 2m - (k - 1)c) / k wide.
    const auto tiles = [](int across, int up, const TSheet& s, int count) {
        const double w = (s.Width - 2 * s.Margin - (across - 1) * s.Clearance) / across - 1e-3;
        const double h = (s.Height - 2 * s.Margin - (up - 1) * s.Clearance) / up - 1e-3;
        return std::vector<TRing>(std::size_t(count), Rectangle(w, h));
    };
    const TSheet a4{210, 297, 3, 3}, square{200, 200, 3, 3}, strip{300, 100, 0, 0};
    const std::vector<TCase> cases = {
        {"six tiles three by two", tiles(3, 2, a4, 6), a4, {}, 1},
        {"seven tiles three by two", tiles(3, 2, a4, 7), a4, {}, 2},
        {"four just under half each way", tiles(2, 2, square, 4), square, {}, 1},
        {"twelve tiles as drawn, no gap", tiles(4, 3, strip, 12), strip, {TPartTurns::None, false}, 1},
        // 66 x 144 across: four a sheet as drawn, six turned.
        {"tiles that tile turned a quarter", std::vector<TRing>(6, Rectangle(143.999, 65.999)), a4, {}, 1},
        {"sectors head to tail", std::vector<TRing>(2, sector),
         {pairWidth + 2 * margin + 1e-3, pairHeight + 2 * margin + 1e-3, margin, clearance}, {}, 1},
        {"sectors head to tail, half turns only", std::vector<TRing>(4, sector),
         {pairWidth + 2 * margin + 1e-3, pairHeight + 2 * margin + 1e-3, margin, clearance},
         {TPartTurns::Half, false}, 2},
        // Longer than the sheet is wide or high, shorter than its diagonal.
        {"only turned across the diagonal", {Rectangle(100, 6)}, {90, 70, 1, 1}, {}, 1},
        {"only a quarter turn round", {Rectangle(80, 20)}, {30, 90, 2, 2}, {}, 1},
        // Beside a tile across the sheet, 100 x 55 is left: a strip 105 x 1
        // fits it turned 30 degrees (91.4 x 53.4), neither as drawn, nor
        // upright, nor at the 45 degrees that give it most room on the sheet
        // alone (74.9 x 74.9).
        {"a strip beside a tile, turned a twelfth", {Rectangle(99.999, 45), Rectangle(105, 1)}, {100, 100, 0, 0}, {}, 1},
    };
    for (const TCase& c : cases) {
        std::vector<TPart> parts;
        for (const TRing& ring : c.Rings)
            parts.push_back({ring, ring});
        const auto placements =
            LayOutParts(parts, c.Sheet.Width, c.Sheet.Height, c.Sheet.Margin, c.Sheet.Clearance, c.Lie, kTries);
        ASSERT_TRUE(placements) << c.Name;
        EXPECT_EQ(SheetsOf(*placements), c.Sheets) << c.Name;
        ExpectLaidOut(parts, *placements, c.Sheet, c.Lie, c.Name);
    }
    // The quarter turn held back, the part fits no way left; no parts lie
    // on no sheet.
    EXPECT_FALSE(LayOutParts({{Rectangle(80, 20), Rectangle(80, 20)}}, 30, 90, 2, 2, {TPartTurns::Half, true}, kTries));
    const auto none = LayOutParts({}, 30, 90, 2, 2, {}, kTries);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

// The same parts twice, the same placements to the last bit: the search
// counts its tries and draws the same numbers, whatever the clock says.
TEST(Nesting, TheSamePartsLieTheSameEachTime)
{
    std::vector<TPart> parts;
    for (int i = 0; i < 9; ++i) {
        const TRing ring = i % 3 == 0 ? AnnularSector(40, 90, 0.9) : i % 3 == 1 ? LShape(50, 40, 12) : Rectangle(45, 25);
        parts.push_back({ring, ring});
    }
    // The sheets the area bounds are out of reach here, so the search
    // spends all its tries.
    const auto once = LayOutParts(parts, 120, 110, 3, 3, {}, kTries);
    const auto again = LayOutParts(parts, 120, 110, 3, 3, {}, kTries);
    ASSERT_TRUE(once && again);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ((*once)[i].Sheet, (*again)[i].Sheet) << i;
        EXPECT_EQ((*once)[i].Angle, (*again)[i].Angle) << i;
        EXPECT_EQ((*once)[i].Mirrored, (*again)[i].Mirrored) << i;
        EXPECT_EQ((*once)[i].At, (*again)[i].At) << i;
    }
}
}  // namespace
