// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parts on sheets as the cutter finds them in a DXF, read back by ezdxf
// (tests/read_dxf_parts.py), and the plane geometry the tests measure them
// with: areas, insides and the distances between parts, marks and all.

#include "child_program.h"
#include "geometry/box.h"
#include "geometry/point2d.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using TLoop = std::vector<TPoint2D>;

// mm: what ezdxf's flattening, within 0.001 of each curve, may take off a gap.
constexpr double kRead = 0.002;

struct TReadBack {
    std::vector<TLoop> Parts;
    std::vector<TLoop> Marks;  // each its two ends
    std::vector<TBox> Sheets;
};

// What ezdxf finds in the file, in millimetres.
inline TReadBack ReadParts(const QString& path, double mm)
{
    const TRun python =
        RunChild(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KARVEL_SOURCE_DIR "/tests/read_dxf_parts.py"), path});
    EXPECT_EQ(python.Status, 0) << python.Err.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(python.OutBytes).object();
    TReadBack back;
    for (const auto& [key, loops] : {std::pair{"parts", &back.Parts}, std::pair{"marks", &back.Marks}})
        for (const QJsonValue& loop : read[key].toArray()) {
            loops->emplace_back();
            for (const QJsonValue& p : loop.toArray())
                loops->back().push_back({p[0].toDouble() * mm, p[1].toDouble() * mm});
        }
    for (const QJsonValue& s : read["sheets"].toArray())
        back.Sheets.push_back({s[0].toDouble() * mm, s[2].toDouble() * mm, s[1].toDouble() * mm, s[3].toDouble() * mm});
    return back;
}

inline double Area(const TLoop& loop)
{
    double twice = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const TPoint2D a = loop[i], b = loop[(i + 1) % loop.size()];
        twice += a.X * b.Y - b.X * a.Y;
    }
    return std::abs(twice) / 2;
}

inline double ToSegment(TPoint2D p, TPoint2D a, TPoint2D b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y, ll = dx * dx + dy * dy;
    const double t = ll > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / ll, 0.0, 1.0) : 0;
    return std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy);
}

inline bool Inside(TPoint2D p, const TLoop& loop)
{
    bool inside = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        if ((loop[i].Y > p.Y) != (loop[j].Y > p.Y) &&
            p.X < (loop[j].X - loop[i].X) * (p.Y - loop[i].Y) / (loop[j].Y - loop[i].Y) + loop[i].X)
            inside = !inside;
    return inside;
}

inline double Cross(TPoint2D o, TPoint2D a, TPoint2D b) { return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X); }

// The two segments' distance, 0 where they cross.
inline double SegmentsApart(TPoint2D a, TPoint2D b, TPoint2D c, TPoint2D d)
{
    if ((Cross(a, b, c) > 0) != (Cross(a, b, d) > 0) && (Cross(c, d, a) > 0) != (Cross(c, d, b) > 0))
        return 0;
    return std::min({ToSegment(a, c, d), ToSegment(b, c, d), ToSegment(c, a, b), ToSegment(d, a, b)});
}

// What keeps the gap from other parts: a part's outline and the marks
// drawn from it, which may stand out of it.
struct TReach {
    TLoop Outline;
    std::vector<std::pair<TPoint2D, TPoint2D>> Lines;  // the outline's edges and the marks
};

inline std::vector<TReach> Reaches(const TReadBack& back)
{
    std::vector<TReach> reaches;
    for (const TLoop& part : back.Parts) {
        reaches.push_back({part, {}});
        for (std::size_t i = 0; i < part.size(); ++i)
            reaches.back().Lines.emplace_back(part[i], part[(i + 1) % part.size()]);
    }
    // A mark belongs to the part it starts on or in.
    const auto from = [](TPoint2D p, const TLoop& part) {
        double d = Inside(p, part) ? 0 : INFINITY;
        for (std::size_t i = 0; i < part.size(); ++i)
            d = std::min(d, ToSegment(p, part[i], part[(i + 1) % part.size()]));
        return d;
    };
    for (const TLoop& mark : back.Marks) {
        std::size_t owner = 0;
        double least = INFINITY;
        for (std::size_t k = 0; k < back.Parts.size(); ++k)
            if (const double d = std::min(from(mark.front(), back.Parts[k]), from(mark.back(), back.Parts[k])); d < least)
                least = d, owner = k;
        for (std::size_t i = 0; i + 1 < mark.size(); ++i)
            reaches[owner].Lines.emplace_back(mark[i], mark[i + 1]);
    }
    return reaches;
}

// The two parts' distance, marks and all, 0 where they cross or one lies
// inside the other.
inline double Distance(const TReach& a, const TReach& b)
{
    if (Inside(a.Outline.front(), b.Outline) || Inside(b.Outline.front(), a.Outline))
        return 0;
    double least = INFINITY;
    for (const auto& [p, q] : a.Lines)
        for (const auto& [r, s] : b.Lines)
            least = std::min(least, SegmentsApart(p, q, r, s));
    return least;
}

