// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a part may go among the parts on a sheet, from no-fit polygons: for
// each part already placed, the places of the new part's origin where the
// two would come closer than the clearance, the Minkowski sum of the placed
// part grown by the clearance (Clipper's offset) and the new part turned
// half round (Clipper's MinkowskiSum). What the placed parts' no-fit
// polygons leave of the room on the sheet (Clipper's difference) is where
// it may go; its corners are the places worth trying, each touching a
// part or the room's edge.
//
// Clipper counts in integers: kUnitsPerMm of them a millimetre, so that a
// sheet of kMaxSheetSide is 1e9 units and a unit is 0.1 um. Each part is
// grown by the clearance and 0.3 um more, which takes in the rounding of
// its corners and places to the units: the parts keep the clearance to
// well within a micrometre. A part of more than kMostCorners corners is
// held by a ring of fewer, made coarser and grown by as much, since the
// sum's work grows with the product of the corners; the nesting pushes
// each part against its neighbours afterwards with its true outline.

#include "geometry/box.h"
#include "geometry/polygon.h"

#include <memory>
#include <utility>
#include <vector>

class TNoFitPolygons {
public:
    explicit TNoFitPolygons(double clearance);
    ~TNoFitPolygons();
    TNoFitPolygons(const TNoFitPolygons&) = delete;
    TNoFitPolygons& operator=(const TNoFitPolygons&) = delete;

    // The number of a part turned one of its ways, from its outline there
    // with the origin where the part's origin goes: the same number for
    // outlines the same to the unit, whose no-fit polygons are made once.
    int WayOf(const TRing& outline);

    // The places for the origin of way moving, inside room (mm), clear of
    // the ways placed with their origins where given: the corners of what
    // their no-fit polygons leave of the room, in mm. Empty when none is.
    std::vector<TPoint2D> FreeCorners(int moving, const TBox& room,
                                      const std::vector<std::pair<int, TPoint2D>>& placed);

    // How many no-fit polygons have been made so far.
    long Made() const;

private:
    struct TData;
    std::unique_ptr<TData> F;
};
