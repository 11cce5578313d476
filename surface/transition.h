// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A transition from a rectangle to a round, or to a smaller or larger
// rectangle (a hopper), and its exact development.
//
// In space, in any one unit: the rectangle W (along x) by L (along y)
// centred on the origin at z = 0, its corners Q0 = (W/2, L/2), Q1 = (-W/2,
// L/2), Q2 = (-W/2, -L/2), Q3 = (W/2, -L/2); side s runs from Q(s-1) to Qs
// and faces outward at the angle s pi/2 (side 0 the +x side, then +y, -x,
// -y: counterclockwise seen from above). The top, in the plane z = H, is
// centred at (X, Y, H): the circle C(phi) = (X + r cos phi, Y + r sin phi, H),
// r = D / 2, or a rectangle W2 by L2 with its corners T0..T3 ordered as Q's.
//
// The transition: each side s carries a flat triangle up to its apex
// As = C(s pi/2), the point where the circle faces the way the side does;
// each corner Qs the part of the cone with its tip there over the quarter
// arc from As to A(s+1), the fan. The triangle's plane holds its side and
// touches the circle at the apex, and so does the fan's tangent plane along
// the generator Qs As: the surface runs on smoothly there. The hopper: each
// side s carries the flat trapezoid Q(s-1) Qs Ts T(s-1) (its top and bottom
// edges are parallel).
//
//          Q1 +------- side 1 -------+ Q0     seen from above: the round
//             | fan 1     A1    fan 0 |        within, its apexes facing
//             |        .-'  '-.       |        the sides
//          side 2  A2 (   +    ) A0 side 0
//             |        '-.  .-'       |
//             | fan 2     A3    fan 3 |
//          Q2 +------- side 3 -------+ Q3
//
// Going round, each side has three lines: 3s + 0 Start, from Q(s-1) to As
// (the hopper's to T(s-1)); 3s + 1 Middle, from the side's midpoint to As
// (to the top side's midpoint); 3s + 2 End, from Qs to As (to Ts). Between
// Start and Middle and between Middle and End lie the halves of the flat
// face; between End s and Start s+1 the fan at Qs (on the hopper they are
// one line).
//
// A fan develops exactly: the generator from the tip P = Qs to C(phi) keeps
// its length rho(phi) = |C(phi) - P|, and the developed angle between two
// generators grows at |C'(phi) x (C(phi) - P)| / rho^2 =
// r sqrt(H^2 + ((C - P) . n)^2) / rho^2, n = (cos phi, sin phi, 0), which is
// integrated by Gauss-Legendre panels to 1e-13 of the fan's angle. The fan's
// area is half the integral of |(C - P) x C'| = r sqrt(H^2 + ((C - P) . n)^2).
//
// The surface never folds or meets itself, whatever the offset and sizes:
// each line joins the bottom's and the top's points that face the same way
// out (a corner faces every way between its sides'), so the section at
// height t H is the boundary of (1 - t) rectangle + t round (a Minkowski
// sum of convex figures), convex and simple at every t. A round larger than
// the rectangle's sides, or offset over a side, only makes faces lean
// outward. Turned over (the round below) the part is this one upside down:
// the same development, the round's edge below. The round must keep off
// the corners in plan.
//
// The developed plane of a run from one seam line to the next: the seam
// line it starts at along +Y, its bottom end at the origin; the faces follow
// towards +X as seen from outside the part, in the order going round.

#include "geometry/point2d.h"
#include "geometry/quadrature.h"

#include <array>
#include <cmath>
#include <variant>
#include <vector>

// One of the twelve lines of the loop: the side it belongs to (0..3) and
// where on it (see above). Seams lie on these.
struct TSeamLine {
    enum TPlace { Start, Middle, End };
    int Side = 0;
    TPlace Place = Middle;
    int Index() const { return 3 * Side + Place; }
    static TSeamLine OfIndex(int index);  // any integer, taken round the loop
    friend bool operator==(const TSeamLine&, const TSeamLine&) = default;
};

// The seam lines of a part cut into 1, 2 or 4 pieces: the first, then the
// same place on the opposite side, or on every side, going round (any
// other count: the first alone).
std::vector<TSeamLine> SeamLines(TSeamLine first, int pieces);

// A line of the loop developed: its ends in the developed plane and its
// true length in space.
struct TDevelopedLine {
    TPoint2D Bottom, Top;
    double Length = 0;
};
struct TLoopLine {
    TSeamLine At;
    TDevelopedLine Line;
};

// A fan in the developed plane: its tip (the corner) and the developed
// direction (radians from +X) of its generator at From; From < To are the
// angles phi of its quarter arc.
struct TFanPlacement {
    int Corner = 0;
    double From = 0, To = 0;
    TPoint2D Tip;
    double Direction = 0;
};

// A piece of the developed top edge: straight from From to To, or the fan
// Fans[Fan] of the run's from its From to its To.
struct TTopPiece {
    TPoint2D From, To;
    int Fan = -1;
};

// The development of the part from one seam line round to the next.
struct TDevelopedRun {
    // Every line of the loop passed, in order, the first and last the seam
    // lines (the hopper's corner lines once each). Those at a Start or End
    // between them are the bend lines where a fan meets a flat face, or a
    // hopper's two faces meet; a Middle one between them lies within a face.
    std::vector<TLoopLine> Lines;
    std::vector<TFanPlacement> Fans;
    // The generators within the fans, as many a fan as asked, in order.
    std::vector<TDevelopedLine> Bends;
    // The bottom edge's corners, straight between, from the first seam
    // line's bottom end to the last's.
    std::vector<TPoint2D> Bottom;
    // The top edge from the first seam line's top end to the last's.
    std::vector<TTopPiece> Top;
};

enum class TTransitionInput { Width, Length, Diameter, TopWidth, TopLength, Height, OffsetX, OffsetY };
enum class TTransitionFault {
    NotPositive,      // at or below 0 (or no number): Limit 0
    OutOfRange,       // beyond Limit in size, 1e100 (too large to square) or 1e-100 (too small)
    TooFlat,          // the height below Limit, 1e-9 of the largest other size or offset
    RoundOverCorner,  // the round meets a corner in plan: Limit is the diameter it must stay below
};
struct TTransitionRefusal {
    TTransitionFault Reason;
    TTransitionInput Input;
    double Limit = 0;
};

class TTransition;
using TMadeTransition = std::variant<TTransition, TTransitionRefusal>;

class TTransition {
public:
    // A rectangle to a round, or a rectangle to a rectangle.
    static TMadeTransition Round(double width, double length, double diameter, double height, double offsetX,
                                 double offsetY);
    static TMadeTransition Hopper(double width, double length, double topWidth, double topLength, double height,
                                  double offsetX, double offsetY);

    bool IsHopper() const { return FHopper; }

    // The part from one seam line round to the next (from == to: the whole
    // part), with bendsPerFan generators at equal steps of phi within each
    // fan.
    TDevelopedRun Develop(TSeamLine from, TSeamLine to, int bendsPerFan = 0) const;

    // The developed top edge over a fan of a run at phi, and its unit
    // direction as phi grows: exact, for FittedArcs.
    TPoint2D TopPoint(const TFanPlacement& fan, double phi) const;
    TPoint2D TopTangent(const TFanPlacement& fan, double phi) const;

    // The generator's length from corner Qs to C(phi), in space.
    double GeneratorLength(int corner, double phi) const;
    // The distance in space from the bottom side s to the top edge of its
    // face: the triangle's apex, the trapezoid's top side.
    double FaceHeight(int side) const;
    // The area of the whole surface in space.
    double LateralArea() const;
    // The round's radius; the top edge's length in space, round or rectangle.
    double Radius() const { return FRadius; }
    double TopLength() const;

    // A point or direction in space.
    struct TVector {
        double X = 0, Y = 0, Z = 0;
    };
    // The loop's line of that index (TSeamLine::Index) in space, its bottom
    // and top ends, and the round's point at phi.
    TVector LoopBottom(int line) const { return FBottoms[std::size_t(line)]; }
    TVector LoopTop(int line) const { return FTops[std::size_t(line)]; }
    TVector RoundAt(double phi) const { return {FX + FRadius * std::cos(phi), FY + FRadius * std::sin(phi), FHeight}; }

private:
    TTransition() = default;
    void Build();
    // The generator from corner P to C(phi), by the turn phi - psi from the
    // direction psi towards P: its length, (C - P) . n and (C - P) . C'.
    struct TGenerator {
        double Length, Outward, Along;
    };
    TGenerator Generator(int corner, double turn) const;
    // What a fan's generators depend on: its tip's distance from the round's
    // centre in plan, the round's radius and the height.
    struct TFan {
        double Reach, Radius, Height;
        TGenerator Generator(double turn) const;
        double Speed(double turn) const;
    };
    double Speed(int corner, double turn) const;  // the developed angle's rate
    double Turned(int corner, double phi) const;  // the fan's developed angle from its start
    double FanArea(int corner) const;

    bool FHopper = false;
    double FWidth = 0, FLength = 0, FRadius = 0, FTopWidth = 0, FTopLength = 0, FHeight = 0, FX = 0, FY = 0;
    std::array<TVector, 4> FCorners{};
    std::array<TVector, 12> FBottoms{}, FTops{};  // the loop's lines
    // Each corner's distance from the round's centre in plan, and its
    // direction psi from there (radians from +x, within half a turn of its
    // fan's quarter).
    std::array<double, 4> FReach{}, FToward{};
    // Each fan's developed angle from its start, by the turn from psi.
    std::array<TCumulativeIntegral, 4> FTurn;
};
