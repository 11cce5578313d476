// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern at true size, in millimetres: apex at the origin, Y upward,
// opening downward as the window draws it. It is made of pieces, each a
// closed outline of lines and arcs that is cut, the lines it is folded
// along, thin marks and texts. Every writer draws the same pieces with the
// same kinds of line.

#include "cone/eccentric.h"
#include "cone/frustum.h"
#include "cone/point2d.h"
#include "pattern/length_unit.h"
#include "pattern/pattern_options.h"

#include <QString>
#include <limits>
#include <vector>

// A straight line from From to To, or an arc of Radius about Centre from
// StartAngle to EndAngle: counterclockwise when EndAngle > StartAngle. An
// arc keeps its ends both ways, and they agree: From is OnCircle(StartAngle)
// and To OnCircle(EndAngle) but for rounding, so that a corner shared with a
// line is the line's very point. The angles are not reduced to any range
// (an arc across +X may run from -0.1 to 0.1 or from 6.18 to 6.38):
// EndAngle - StartAngle is the sweep, at most a whole turn either way.
// mm: a straight edge no longer than this, the SVG's last digit, is a point.
constexpr double kPointSeam = 1e-4;

struct TSegment {
    TPoint2D From, To;
    bool IsArc = false;
    TPoint2D Centre{};
    double Radius = 0;
    double StartAngle = 0, EndAngle = 0;  // radians from +X
    // Part of a curve fitted by arcs: the outline it is in is one smooth
    // contour, written as one where a format can.
    bool Fitted = false;

    static TSegment Line(TPoint2D from, TPoint2D to) { return {from, to}; }
    static TSegment Arc(TPoint2D centre, double radius, double startAngle, double endAngle, TPoint2D from,
                        TPoint2D to)
    {
        return {from, to, true, centre, radius, startAngle, endAngle};
    }
    // The point at angle a of an arc's circle.
    TPoint2D OnCircle(double a) const;
};

// An angle in radians as degrees in [0, 360).
double DegreesInTurn(double radians);

// An arc in the fewest equal pieces of at most mostSweep radians each (but
// no more than 65536 pieces), in its own direction, the first starting at
// its From and the last ending at its To.
std::vector<TSegment> ArcPieces(const TSegment& arc, double mostSweep);

// A text centred on At, Size millimetres high.
struct TPatternText {
    TPoint2D At;
    double Size = 0;
    QString Text;
};

// A generous width for a text size millimetres high, whatever the font: a
// full-width character a square, any other 0.6 of one.
double TextWidth(const QString& text, double size);

struct TPiece {
    std::vector<TSegment> Cut;  // one closed outline, each segment from the last one's end
    std::vector<TSegment> Folds;
    std::vector<TSegment> Marks;
    std::vector<TPatternText> Texts;
};

// An axis-parallel box; empty until a point is added.
struct TBox {
    double Left = std::numeric_limits<double>::infinity(), Right = -Left;
    double Bottom = Left, Top = -Left;

    void Add(TPoint2D p);
    void Add(const TSegment& s);  // the arc itself, not its whole circle
    void Add(const TBox& b);
    double Width() const { return Right - Left; }
    double Height() const { return Top - Bottom; }
    bool Contains(TPoint2D p) const { return p.X >= Left && p.X <= Right && p.Y >= Bottom && p.Y <= Top; }
};

struct TPatternShape {
    std::vector<TPiece> Pieces;
    TBox Extent;  // every line of every piece, and the sheets
    // The stock sheets the pieces are laid out on, when a sheet is chosen:
    // each piece lies inside one, the gap from its edges and from the others.
    std::vector<TBox> Sheets;
};

// The development of a derived cone, the inputs taken in unit, in pieces
// equal pieces side by side (numbered, with match marks on the edges that
// join). tabWidth, in that unit, adds a glue tab on each piece's right
// straight edge D2-C2, folded there and cut around (0 for none). bendLines
// generators evenly around the bottom circle are marked and numbered, the
// seam midway between two. Raises EOverflow for a size beyond the doubles and
// EPatternRejected when the tab does not fit.
TPatternShape PatternShape(const TFrustum& cone, const TLengthUnit& unit, double tabWidth, int pieces = 1,
                           int bendLines = 0);

// A cylinder's: a rectangle pi * diameter wide and height high, in pieces
// strips, the tab on each one's right edge.
TPatternShape CylinderShape(double diameter, double height, const TLengthUnit& unit, double tabWidth,
                            int pieces = 1, int bendLines = 0);

// An eccentric cone's piece between its generators at p0 and p1, fitted by
// arcs and placed as its pattern has it: the developed plane of
// cone/eccentric.h turned about the apex, or moved along the cylinder's
// cross-section, to stand about the downward axis. The bottom edge runs from
// C1 to C2, the top edge back from D2 to D1 (none where the top is a point).
struct TEccentricPiece {
    std::vector<TSegment> Bottom, Top;
    TPoint2D D1, C1, D2, C2;
    double Turn = 0, Shift = 0;
    TPoint2D Place(TPoint2D developed) const;
    std::vector<TSegment> Outline() const;  // closed, without a tab
};
TEccentricPiece EccentricPiece(const TEccentricCone& cone, double p0, double p1);

// An eccentric cone's, or one with sloped ends (cone/eccentric.h), given
// in millimetres, the tab in unit: its edges arcs fitted to the true
// development, each piece bounded by generators at equal shares of the
// bottom circle from the seam, which lies on the shortest generator or,
// with seamLong, the longest. whole, the one piece from the seam round,
// fitted already, stands for itself when pieces is 1.
TPatternShape EccentricShape(const TEccentricCone& cone, const TLengthUnit& unit, double tabWidth, int pieces,
                             int bendLines, bool seamLong, const TEccentricPiece* whole = nullptr);

// Several such parts side by side, each whole and numbered: the gores of an
// elbow.
TPatternShape GoresShape(const std::vector<TEccentricCone>& gores, const TLengthUnit& unit, double tabWidth,
                         int bendLines, bool seamLong);


// The shape turned a quarter turn counterclockwise about the origin.
TPatternShape Turned(const TPatternShape& shape);

// The shape moved by (dx, dy).
TPatternShape Shifted(const TPatternShape& shape, double dx, double dy);

// The piece with every point p at at + p turned angle radians
// counterclockwise about the origin, its x negated first where mirrored;
// texts keep reading upright.
TPiece Placed(const TPiece& piece, double angle, bool mirrored, TPoint2D at);

// Every line of the piece.
TBox ExtentOf(const TPiece& piece);

// The segment as straight lines: a line itself, an arc its chords within
// tolerance (mm) of it.
std::vector<TSegment> Chords(const TSegment& segment, double tolerance = 0.05);

// Whether any point of the segment lies in the box (arcs taken as chords
// within 0.05 mm of them).
bool TouchesBox(const TSegment& segment, const TBox& box);
