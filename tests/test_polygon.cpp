// SPDX-License-Identifier: GPL-3.0-or-later
// Polygons with holes (geometry/polygon.h) against measures worked out by
// hand: a 10 x 10 square with a 4 x 4 hole in its middle, either way round.

#include "geometry/polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
TRing Square(double left, double bottom, double side)
{
    return {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}};
}

TRing Reversed(TRing ring)
{
    std::reverse(ring.begin(), ring.end());
    return ring;
}

// The frame: outline 0..10, hole 3..7.
const TPolygon kFrame{Square(0, 0, 10), {Square(3, 3, 4)}};

TEST(Polygon, AreaAndContainmentTakeTheHoleOutEitherWayRound)
{
    for (const TPolygon& frame : {kFrame, TPolygon{Reversed(kFrame.Outer), {Reversed(kFrame.Holes[0])}}}) {
        EXPECT_DOUBLE_EQ(Area(frame), 100 - 16);
        EXPECT_TRUE(Covers(frame, {1, 1}));
        EXPECT_TRUE(Covers(frame, {10, 5}));  // on the outline
        EXPECT_FALSE(Covers(frame, {5, 5}));  // in the hole
        EXPECT_FALSE(Covers(frame, {11, 5}));
    }
}

TEST(Polygon, DistancesReachTheNearestEdgeOfOutlineOrHole)
{
    struct TCase {
        TPoint2D P;
        double ToEdges;
    };
    for (const TCase& c : {TCase{{5, 5}, 2}, TCase{{1, 5}, 1}, TCase{{2.5, 5}, 0.5}, TCase{{13, 14}, 5}}) {
        EXPECT_DOUBLE_EQ(DistanceToEdges(kFrame, c.P), c.ToEdges) << c.P.X << ", " << c.P.Y;
    }
    EXPECT_EQ(NearestEdge(kFrame.Outer, {5, -1}), 0u);
    EXPECT_EQ(NearestEdge(kFrame.Outer, {-1, 5}), 3u);
    // Areas apart, touching, and one in the other's hole.
    EXPECT_DOUBLE_EQ(Distance(kFrame, {Square(13, 14, 2), {}}), 5);
    EXPECT_DOUBLE_EQ(Distance(kFrame, {Square(10, 0, 2), {}}), 0);
    EXPECT_DOUBLE_EQ(Distance(kFrame, {Square(4, 4, 1), {}}), 1);
    EXPECT_DOUBLE_EQ(Distance({Square(0, 0, 10), {}}, {Square(4, 4, 1), {}}), 0);
}

TEST(Polygon, HullAndSimplifiedKeepTheCornersThatMatter)
{
    const TRing hull = ConvexHull({{0, 0}, {4, 0}, {2, 1}, {4, 4}, {2, 3.9}, {0, 4}, {1, 2}});
    EXPECT_DOUBLE_EQ(Area({hull, {}}), 16);
    EXPECT_EQ(hull.size(), 4u);
    // A corner 0.1 off the straight: dropped within 0.2, kept within 0.05.
    const TRing bent = {{0, 0}, {5, 0.1}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(Simplified(bent, 0.2).size(), 4u);
    EXPECT_EQ(Simplified(bent, 0.05).size(), 5u);
}
}  // namespace

TEST(Polygon, AnOutlineThatFoldsOverItselfIsToldFromOneThatDoesNot)
{
    EXPECT_FALSE(CrossesItself({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    EXPECT_FALSE(CrossesItself({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}));  // hollow, not crossed
    EXPECT_TRUE(CrossesItself({{0, 0}, {4, 4}, {4, 0}, {0, 4}}));          // a figure of eight
    EXPECT_TRUE(CrossesItself({{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, -1}, {0, 2}}));  // a flap over the bottom edge
}
