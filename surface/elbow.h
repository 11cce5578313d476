// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A segmented (lobster-back) elbow of a round pipe: DIAMETER across, bend
// radius RADIUS at the centreline, turning by ANGLE in GORES pieces, the two
// at the ends half gores.
//
//          heel (back)          With theta = ANGLE / (GORES - 1), each joint
//       .-'-.                   between gores is a plane at theta / 2 to a
//     /  \  / \                 gore's cross-section; all of them meet on the
//    |    \/   |                bend's axis, RADIUS from the centreline,
//    |  throat |                inside the bend (the throat).
//
// Each gore is a cylinder (surface/eccentric.h) whose centreline, HEIGHT long,
// stands on +z: a middle gore 2 RADIUS tan(theta / 2), its bottom end at
// -theta / 2 and its top at +theta / 2, so that the two planes meet RADIUS
// off the centreline towards -x; an end gore RADIUS tan(theta / 2), one end
// square. So the throat lies at p = pi, the heel at p = 0.

#include "surface/eccentric.h"

#include <optional>
#include <vector>

// What keeps numbers from making an elbow.
enum class TElbowFault {
    NotFinite,        // a diameter or radius that is infinite
    NoDiameter,       // a diameter of 0 or below, or none
    ThroatFolds,      // a bend radius below half the diameter: the throat folds over
    AngleOutOfRange,  // a bend angle of 0 or below or above 180 degrees
    TooFewGores,      // fewer than 2
    JointAlongPipe,   // joints of a quarter turn to the gores (2 gores for 180 degrees)
};

struct TElbow {
    double Diameter = 0, Radius = 0;
    double Angle = 0;  // degrees
    int Gores = 0;
    std::optional<TElbowFault> Fault() const;
    double Joint() const;  // theta, radians; NaN for fewer than 2 gores
    double MiddleLength() const { return 2 * EndLength(); }  // a middle gore's centreline
    double EndLength() const;
};

// The gores, first to last, scaled by scale (the unit's millimetres); none
// for an elbow with a fault.
std::vector<TEccentricCone> ElbowGores(const TElbow& elbow, double scale = 1);

// Where a point of gore k in its own frame (ElbowGores, the same scale)
// lies in the elbow's: the first gore's frame, in which the bend's axis runs
// along y through (-RADIUS, 0, 0) and gore k is turned about it by k theta,
// its centreline's +z towards -x. Each gore's two planes meet on that axis
// at the height where its centreline touches the bend's: the first gore's
// bottom, a middle gore's middle, the last gore's top.
TEccentricCone::TPoint3D InElbow(const TElbow& elbow, int gore, TEccentricCone::TPoint3D local, double scale = 1);
