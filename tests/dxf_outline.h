// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pattern's DXF as ezdxf reads it (tests/read_dxf.py): each cut outline,
// a closed LWPOLYLINE, with its vertices, bulges and the lines and arcs ezdxf
// makes of it, and the marks and folds, all in millimetres.

#include "pattern_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

// One closed LWPOLYLINE as ezdxf reads it, in millimetres.
struct TOutline {
    std::vector<TPoint2D> Points;
    // Bulges[i] belongs to the edge from Points[i] to the next point, the last edge leading back
    // to Points[0], so both vectors must have the same length.
    std::vector<double> Bulges;
    std::vector<TSegment> Parts;  // ezdxf's lines and arcs

    double Length() const
    {
        double sum = 0;
        for (const TSegment& s : Parts)
            sum += s.IsArc ? s.Radius * (s.EndAngle - s.StartAngle) : std::hypot(s.To.X - s.From.X, s.To.Y - s.From.Y);
        return sum;
    }
    // The polygon and, for each bulge, the sliver between its arc and chord.
    double Area() const
    {
        double twice = 0;
        for (std::size_t i = 0; i < Points.size(); ++i) {
            const TPoint2D a = Points[i], b = Points[(i + 1) % Points.size()];
            twice += a.X * b.Y - b.X * a.Y;
            if (Bulges[i] != 0) {
                const double sweep = 4 * std::atan(Bulges[i]), chord = std::hypot(b.X - a.X, b.Y - a.Y);
                const double r = chord / (2 * std::sin(std::abs(sweep) / 2));
                twice += r * r * (sweep - std::sin(sweep));
            }
        }
        return std::abs(twice) / 2;
    }
    // How far along the outline, from its first point and in its own
    // order, lies the point of it nearest to p.
    double Along(TPoint2D p) const
    {
        double along = 0, best = std::numeric_limits<double>::infinity(), at = 0;
        for (std::size_t i = 0; i < Points.size(); ++i) {
            const TPoint2D a = Points[i], b = Points[(i + 1) % Points.size()];
            const double dx = b.X - a.X, dy = b.Y - a.Y, chord = std::hypot(dx, dy);
            double length = chord, into = 0, off = std::hypot(p.X - a.X, p.Y - a.Y);
            if (Bulges[i] == 0 && chord > 0) {
                const double t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / (chord * chord), 0.0, 1.0);
                into = t * chord;
                off = std::hypot(a.X + t * dx - p.X, a.Y + t * dy - p.Y);
            } else if (chord > 0) {
                // The centre lies left of a to b for a counterclockwise arc.
                const double sweep = 4 * std::atan(Bulges[i]), r = chord / (2 * std::abs(std::sin(sweep / 2)));
                const double left = chord / (2 * std::tan(sweep / 2));
                const TPoint2D c{(a.X + b.X) / 2 - dy / chord * left, (a.Y + b.Y) / 2 + dx / chord * left};
                const double ax = a.X - c.X, ay = a.Y - c.Y, px = p.X - c.X, py = p.Y - c.Y;
                double turned = std::atan2(ax * py - ay * px, ax * px + ay * py) * (sweep > 0 ? 1 : -1);
                if (turned < 0)
                    turned += 2 * std::numbers::pi;
                length = r * std::abs(sweep);
                if (turned <= std::abs(sweep)) {
                    into = r * turned;
                    off = std::abs(std::hypot(px, py) - r);
                } else if (std::hypot(p.X - b.X, p.Y - b.Y) < off) {
                    into = length;
                    off = std::hypot(p.X - b.X, p.Y - b.Y);
                }
            }
            if (off < best)
                best = off, at = along + into;
            along += length;
        }
        return at;
    }
    double DistanceTo(TPoint2D p) const
    {
        double best = std::numeric_limits<double>::infinity();
        for (const TSegment& s : Parts)
            best = std::min(best, ::DistanceTo(s, p));
        return best;
    }
};

// mm is the number of millimetres in one drawing unit; it scales coordinates and radii, not
// angles. Any type other than LINE is read as an arc.
inline TSegment SegmentOf(const QJsonObject& e, double mm)
{
    const auto point = [&](const QJsonValue& v) { return TPoint2D{v[0].toDouble() * mm, v[1].toDouble() * mm}; };
    if (e["type"].toString() == u"LINE")
        return TSegment::Line(point(e["start"]), point(e["end"]));
    const double start = e["start_angle"].toDouble(), end = e["end_angle"].toDouble();
    // An arc that passes through 0 degrees has its end below its start: 350 to 10 becomes 350 to
    // 370, a sweep of 20. Length relies on the end being the larger angle.
    const double from = start * std::numbers::pi / 180, to = (end <= start ? end + 360 : end) * std::numbers::pi / 180;
    TSegment arc = TSegment::Arc(point(e["center"]), e["radius"].toDouble() * mm, from, to, {}, {});
    // The ends are worked out from the circle, because DistanceTo falls back on From and To for
    // points beyond the sweep.
    arc.From = arc.OnCircle(from);
    arc.To = arc.OnCircle(to);
    return arc;
}

struct TDxfText {
    QString Text;
    TPoint2D At;  // the point it is aligned to
    double Height = 0, Angle = 0;  // mm; degrees counterclockwise
};

struct TDxfPattern {
    std::vector<TOutline> Cuts;
    // The lines and arcs of cut outlines that are no one contour (straight
    // edges and true circles, each its own entity).
    std::vector<TSegment> CutParts;
    std::vector<TSegment> Marks, Folds, Bends;
    std::vector<TDxfText> Texts;
    std::vector<TDxfText> Title;         // the title block's words
    std::vector<TSegment> TitleFrame;
    // Layer and type of each entity that fits none of the expected layers, so that a test can name
    // what should not be there.
    QStringList OtherLayers;
};

inline TDxfPattern ReadDxf(const QString& path, double mm)
{
    const TRun python = RunChild(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KARVEL_SOURCE_DIR "/tests/read_dxf.py"), path});
    const QJsonObject read = QJsonDocument::fromJson(python.OutBytes).object();
    EXPECT_TRUE(read["auditErrors"].toArray().isEmpty()) << python.Err.toStdString();
    TDxfPattern pattern;
    for (const QJsonValue& v : read["entities"].toArray()) {
        const QJsonObject e = v.toObject();
        const QString layer = e["layer"].toString();
        if (e["type"].toString() == u"LWPOLYLINE" && layer == u"FOLD") {
            // A fold along a fitted edge (a flange's): one open contour.
            for (const QJsonValue& part : e["parts"].toArray())
                pattern.Folds.push_back(SegmentOf(part.toObject(), mm));
        } else if (e["type"].toString() == u"LWPOLYLINE") {
            EXPECT_EQ(layer, u"CUT");
            EXPECT_TRUE(e["closed"].toBool());
            TOutline outline;
            for (const QJsonValue& point : e["points"].toArray()) {
                outline.Points.push_back({point[0].toDouble() * mm, point[1].toDouble() * mm});
                outline.Bulges.push_back(point[2].toDouble());
            }
            for (const QJsonValue& part : e["parts"].toArray())
                outline.Parts.push_back(SegmentOf(part.toObject(), mm));
            pattern.Cuts.push_back(outline);
        } else if (layer == u"CUT" && (e["type"].toString() == u"LINE" || e["type"].toString() == u"ARC")) {
            pattern.CutParts.push_back(SegmentOf(e, mm));
        } else if (layer == u"MARKS" && e["type"].toString() == u"LINE") {
            pattern.Marks.push_back(SegmentOf(e, mm));
        } else if (layer == u"BEND" && e["type"].toString() == u"LINE") {
            pattern.Bends.push_back(SegmentOf(e, mm));
        } else if (layer == u"FOLD") {
            pattern.Folds.push_back(SegmentOf(e, mm));
        } else if ((layer == u"TEXT" || layer == u"TITLE") && e["type"].toString() == u"TEXT") {
            const QJsonValue at = e["align_point"];
            (layer == u"TEXT" ? pattern.Texts : pattern.Title)
                .push_back({e["text"].toString(), {at[0].toDouble() * mm, at[1].toDouble() * mm},
                            e["height"].toDouble() * mm, e["rotation"].toDouble()});
        } else if (layer == u"TITLE" && e["type"].toString() == u"LINE") {
            pattern.TitleFrame.push_back(SegmentOf(e, mm));
        } else if (layer != u"TEXT" && layer != u"MARKS") {
            pattern.OtherLayers << layer + u' ' + e["type"].toString();
        }
    }
    return pattern;
}

