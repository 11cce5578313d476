// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the pattern window sees the part: turned about the vertical by Yaw,
// then tipped towards the viewer by Pitch, both in degrees, and projected
// straight (orthographic), so that the part keeps its proportions. The
// default looks slightly from above and from the front left, +x to the
// right; dragging turns it half a degree a pixel.

#include "pages/part_model.h"

#include <QMatrix4x4>
#include <QPointF>
#include <QRectF>

struct TPartView {
    static constexpr double kDefaultYaw = -30, kDefaultPitch = 20;
    double Yaw = kDefaultYaw, Pitch = kDefaultPitch;

    // Right turns the part's front to the right, down tips its top towards
    // the viewer; the pitch stops short of straight above and below.
    void Drag(QPointF pixels);
    void Reset() { *this = TPartView(); }
    bool operator==(const TPartView&) const = default;
};

// The part's points to the pixels of area: x right, y down, and a depth
// that grows away from the viewer. The part's bounding sphere, dimensions
// and all, fills area, so that it keeps its size as it turns.
class TPartProjection {
public:
    TPartProjection(const TPartModel& model, const TPartView& view, const QRectF& area);

    // The pixel's x and y and the depth, in pixels too.
    QVector3D Mapped(const QVector3D& p) const { return FMatrix.map(p); }
    QPointF ToScreen(const QVector3D& p) const { return Mapped(p).toPointF(); }
    // Pixels a unit of length in space.
    float Scale() const { return FScale; }

private:
    QMatrix4x4 FMatrix;
    float FScale = 1;
};
