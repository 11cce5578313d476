// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern as every format draws it, walked once: the stock sheets'
// edges, if any, then piece after piece, its
// marks, folds, bend lines and texts, then its cut outline (a template's
// scribed outline as a mark) and its holes last, since cutters work in
// the drawing's order and the piece must lie fixed in the sheet until it is
// cut free. Each format is a sink that turns the paths, lines, arcs and
// texts it is handed into its own drawing, with the arcs split as it asks.

#include "pattern/choices.h"
#include "pattern/pattern_shape.h"

// How a format wants its arcs.
struct TArcSplit {
    double MostSweep;       // radians of one piece at most
    double LeastSweep = 0;  // an arc of a smaller sweep comes as its chord
    // mm: an arc that bulges less from its chord, below what the file can
    // tell apart, comes as the straight line it is (a near-cylinder's arcs
    // have radii of 10^9 mm, which renderers draw wrongly).
    double LeastBulge = 0;
    // Every piece counterclockwise, the pieces from the arc's lower angle up
    // whichever way the path runs: for formats whose arcs stand alone and
    // turn one way, as DXF's do (but in a contour).
    bool Counterclockwise = false;
};

class TPatternSink {
public:
    explicit TPatternSink(TArcSplit split) : Split(split) {}
    virtual ~TPatternSink() = default;

    // A path of one kind of line starts at from; its lines and arcs follow
    // it, each from the last one's end. A contour (a path with fitted
    // curves) is one smooth outline, its arcs all in the path's direction.
    virtual void BeginPath(TLineKind kind, TPoint2D from, bool contour) = 0;
    virtual void LineTo(const TSegment& line) = 0;
    virtual void ArcTo(const TSegment& arc) = 0;  // a piece as Split asks
    // closed: the path is an outline, back to where it began.
    virtual void EndPath(bool closed) = 0;
    virtual void Text(const TPatternText& text) = 0;

    const TArcSplit Split;
};

// cutOnly hands over the cut outlines alone, for a laser or a plotter.
void WalkPattern(const TPatternShape& shape, bool cutOnly, TPatternSink& sink);
