// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines and arcs every outline is made of, in millimetres.

#include "geometry/point2d.h"

#include <vector>

// A straight line from From to To, or an arc of Radius about Centre from
// StartAngle to EndAngle: counterclockwise when EndAngle > StartAngle. An
// arc keeps its ends both ways, and they agree: From is OnCircle(StartAngle)
// and To OnCircle(EndAngle) but for rounding, so that a corner shared with a
// line is the line's very point. The angles are not reduced to any range
// (an arc across +X may run from -0.1 to 0.1 or from 6.18 to 6.38):
// EndAngle - StartAngle is the sweep, at most a whole turn either way.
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

// The segment as straight lines: a line itself, an arc its chords within
// tolerance (mm) of it.
std::vector<TSegment> Chords(const TSegment& segment, double tolerance = 0.05);


// How far p lies from the line or arc.
double DistanceToSegment(const TSegment& s, TPoint2D p);

// The length of a line or arc.
double SegmentLength(const TSegment& s);

// The area inside a closed outline of lines and arcs: the polygon of their
// ends and, for each arc, the sliver between it and its chord.
double OutlineArea(const std::vector<TSegment>& outline);
