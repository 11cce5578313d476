// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/part_view.h"

#include <algorithm>
#include <functional>

namespace {
// Turns drags into view angles, and a view into the matrix that takes the part's space to pixels.
// The constructor walks the points twice, first for their box, then for the radius about its
// centre that sets the scale.
constexpr double kDegreesAPixel = 0.5;
constexpr double kSteepest = 89;
}  // namespace

void TPartView::Drag(QPointF pixels)
{
    Yaw += pixels.x() * kDegreesAPixel;
    // From a pitch of 20, a drag of 200 pixels down asks for 120 and stops at 89.
    Pitch = std::clamp(Pitch + pixels.y() * kDegreesAPixel, -kSteepest, kSteepest);
}

TPartProjection::TPartProjection(const TPartModel& model, const TPartView& view, const QRectF& area)
{
    QVector3D low(INFINITY, INFINITY, INFINITY), high(-INFINITY, -INFINITY, -INFINITY);
    const auto every = [&](const std::function<void(const QVector3D&)>& take) {
        for (const TPartBody& body : model.Bodies)
            for (const auto* edge : {&body.Bottom, &body.Top})
                std::for_each(edge->begin(), edge->end(), take);
        for (const TPartDimension& d : model.Dimensions)
            for (const auto& line : d.Lines)
                std::for_each(line.begin(), line.end(), take);
    };
    every([&](const QVector3D& p) {
        low = QVector3D(std::min(low.x(), p.x()), std::min(low.y(), p.y()), std::min(low.z(), p.z()));
        high = QVector3D(std::max(high.x(), p.x()), std::max(high.y(), p.y()), std::max(high.z(), p.z()));
    });
    const QVector3D centre = (low + high) / 2;
    float radius = 1e-6f;
    every([&](const QVector3D& p) { radius = std::max(radius, (p - centre).length()); });
    // A radius of 50 in an area 400 by 300 gives 150 / 50 = 3 pixels a unit.
    FScale = float(std::min(area.width(), area.height()) / 2) / radius;

    // The view's x to the right, its z up, its y into the screen.
    const QMatrix4x4 axes(1, 0, 0, 0,  //
                          0, 0, -1, 0,  //
                          0, 1, 0, 0,  //
                          0, 0, 0, 1);
    // Each call multiplies on the right, so the last one acts first: centre to the origin, yaw,
    // pitch, axes, scale, then the area's centre.
    FMatrix.translate(float(area.center().x()), float(area.center().y()));
    FMatrix.scale(FScale);
    FMatrix *= axes;
    FMatrix.rotate(float(view.Pitch), 1, 0, 0);
    FMatrix.rotate(float(view.Yaw), 0, 0, 1);
    FMatrix.translate(-centre);
}
