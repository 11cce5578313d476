// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern at true size, in millimetres: apex at the origin, Y upward,
// opening downward as the window draws it. It is made of pieces, each a
// closed outline of lines and arcs that is cut, the lines it is folded
// along, thin marks and texts. Every writer draws the same pieces with the
// same kinds of line.

#include "surface/eccentric.h"
#include "surface/frustum.h"
#include "geometry/affine.h"
#include "geometry/box.h"
#include "geometry/segment.h"
#include "pattern/length_unit.h"
#include "pattern/pattern_options.h"

#include <QString>
#include <array>
#include <limits>
#include <numbers>
#include <optional>
#include <variant>
#include <vector>

// mm: a straight edge no longer than this, the SVG's last digit, is a point.
constexpr double kPointSeam = 1e-4;



// What a text on a part says of the part, if it is a label: its words
// follow the drawing's language, and a cone turned over swaps its ends'. A
// job's part's name (shapes/job.h) is a label in the words it was given.
enum class TPieceLabel { None, Top, Bottom, Seam, OffsetSide, Throat, Heel, OutsideFace, Mirrored, Name, Hole };

// A text centred on At, Size millimetres high, its baseline Angle radians
// counterclockwise from +X. A label's Text is its words in both languages.
struct TPatternText {
    TPoint2D At;
    double Size = 0;
    QString Text;
    double Angle = 0;
    TPieceLabel Label = TPieceLabel::None;
};

// A generous width for a text size millimetres high, whatever the font: a
// full-width character a square, any other 0.6 of one.
double TextWidth(const QString& text, double size);

// The corners of the text's box, counterclockwise: as wide as TextWidth
// (a label's widest words, whichever it shows), a little taller than its
// letters, for what a font sets above and below them.
std::array<TPoint2D, 4> TextCorners(const TPatternText& text);

struct TPiece {
    std::vector<TSegment> Cut;  // one closed outline, each segment from the last one's end
    std::vector<TSegment> Folds;
    std::vector<TSegment> Marks;
    std::vector<TPatternText> Texts;
    // The generators the part is rolled or bumped along, numbered among its
    // texts, and their numbers in the same order.
    std::vector<TSegment> Bends;
    std::vector<int> BendNumbers;
    // The straight edges it is joined along, to a neighbour or to itself,
    // welded or glued: not drawn, measured. Each seam is two such edges, one
    // on either side of it.
    std::vector<TSegment> Seams;
    // Closed outlines cut out within the outline: a template's holes.
    std::vector<std::vector<TSegment>> Holes;
    // The outline is scribed, not cut: a template laid on the work, of which
    // the holes alone are cut. The nesting keeps the outline's room all the same.
    bool Scribed = false;
};


struct TPatternShape {
    std::vector<TPiece> Pieces;
    TBox Extent;  // every line of every piece, and the sheets
    // The stock sheets the pieces are laid out on, when a sheet is chosen:
    // each piece lies inside one, the gap from its edges and from the others.
    std::vector<TBox> Sheets;
};

// One piece before it is placed: its corners as the development names them
// (D on the inner edge, C on the outer, 1 left, 2 right), its outer edge
// from C1 to C2 and inner edge from D2 to D1 (none where D1 is D2), and how
// far D2 and C2 lie from where the straight edges meet (the apex).
struct TPieceFrame {
    TPoint2D D1, C1, D2, C2;
    std::vector<TSegment> Outer, Inner;
    double InnerDistance = 0, OuterDistance = 0;
    double Gap = std::numbers::pi;  // the free angle beyond the right edge
    // The middle of each curved (or bottom and top) edge, and the way out of
    // the piece across the outer one there.
    TPoint2D OuterMid{}, InnerMid{}, Outward{0, -1};
};

// The piece of a frame: its outline cut, with the join's allowance (its
// width in unit): a glue tab on its right straight edge, folded there; a
// lap there, the edge marked; a lock seam's strip 1.5 widths wide on both
// straight edges, each folded a width from its free edge; a flange along
// its outer edge, folded there. Its centre marks and, where it joins a
// neighbour, its match marks stand inside the outline, or with notches are
// V notches cut into it (into an allowance's free edge where it has one);
// its labels inside. EPatternRejected when the allowance or the notches do
// not fit.
TPiece FramedPiece(const TPieceFrame& frame, const TJoin& join, const TLengthUnit& unit, bool matchMarks);

// The text inside the piece, nearest the middle of its box, clear of its
// lines and texts, at the largest size that fits (pattern/piece_labels.h);
// none where it fits nowhere.
std::optional<TPatternText> TextInside(const TPiece& piece, const QString& text);

// The pieces side by side in cells as wide as the widest, numbered 1/N ...
// N/N inside each, or below the lowest where the number fits nowhere inside.
TPatternShape SideBySide(std::vector<TPiece> pieces);

// Bend lines on the piece, each from its top end to its bottom end, numbered
// beside its bottom end clear of the piece's labels.
struct TNumberedBend {
    int Number = 0;
    TPoint2D Top, Bottom;
};
void AddBends(TPiece& piece, const std::vector<TNumberedBend>& bends);

// A pattern as made for a number of pieces, or why it can't be made so: a
// recipe answers with it and the nesting weighs it without catching.
using TMadeShape = std::variant<TPatternShape, EPatternRejected>;

// The development of a derived cone, the inputs taken in unit, in pieces
// equal pieces side by side (numbered, with match marks on the edges that
// join). join, its lengths in that unit, adds its allowance (FramedPiece) on
// each piece, for a glue tab on its right straight edge D2-C2, folded there
// and cut around (a width of 0 for none), and its notches. bendLines
// generators evenly around the bottom circle are marked and numbered, the
// seam midway between two. Raises EOverflow for a size beyond the doubles and
// EPatternRejected when the allowance or the notches do not fit.
TPatternShape PatternShape(const TFrustum& cone, const TLengthUnit& unit, const TJoin& join, int pieces = 1,
                           int bendLines = 0);

// A cylinder's: a rectangle pi * diameter wide and height high, in pieces
// strips, the tab on each one's right edge.
TPatternShape CylinderShape(double diameter, double height, const TLengthUnit& unit, const TJoin& join,
                            int pieces = 1, int bendLines = 0);

// An eccentric cone's piece between its generators at p0 and p1, fitted by
// arcs and placed as its pattern has it: the developed plane of
// cone/eccentric.h turned about the apex, or moved along the cylinder's
// cross-section, to stand about the downward axis. The bottom edge runs from
// C1 to C2, the top edge back from D2 to D1 (none where the top is a point).
struct TEccentricPiece {
    std::vector<TSegment> Bottom, Top;
    TPoint2D D1, C1, D2, C2;
    TAffine Map;  // from the developed plane to the pattern's
    std::vector<TSegment> Outline() const;  // closed, without a tab
};
TEccentricPiece EccentricPiece(const TEccentricCone& cone, double p0, double p1);

// An eccentric cone's, or one with sloped ends (surface/eccentric.h), given
// in millimetres, the join in unit: its edges arcs fitted to the true
// development, each piece bounded by generators at equal shares of the
// bottom circle from the seam, which lies on the shortest generator or,
// with seamLong, the longest. whole, the one piece from the seam round,
// fitted already, stands for itself when pieces is 1.
TPatternShape EccentricShape(const TEccentricCone& cone, const TLengthUnit& unit, const TJoin& join, int pieces,
                             int bendLines, bool seamLong, const TEccentricPiece* whole = nullptr);

// Several such parts side by side, each whole and numbered: the gores of an
// elbow.
TPatternShape GoresShape(const std::vector<TEccentricCone>& gores, const TLengthUnit& unit, const TJoin& join,
                         int bendLines, bool seamLong);


// The piece with every line mapped, and each text's place; a text turns with
// the map, kept reading left to right (a mirror negates its angle first).
TPiece Mapped(const TPiece& piece, const TAffine& map);

// The shape turned a quarter turn counterclockwise about the origin.
TPatternShape Turned(const TPatternShape& shape);

// The shape moved by (dx, dy).
TPatternShape Shifted(const TPatternShape& shape, double dx, double dy);

// Moves each label of the piece (pattern/piece_labels.h) that no longer fits
// where it stands, on a line or another text, to the nearest spot where it
// does, at its size or smaller; one that fits nowhere stays.
void KeepLabelsClear(TPiece& piece);

// The piece with every point p at at + p turned angle radians
// counterclockwise about the origin, its x negated first where mirrored;
// texts turn with it, each kept reading left to right, and its labels are
// kept clear of its texts where these moved. A mirrored piece shows its
// inside face: its outside face's label says it is mirrored.
TPiece Placed(const TPiece& piece, double angle, bool mirrored, TPoint2D at);

// Every line of the piece.
TBox ExtentOf(const TPiece& piece);

