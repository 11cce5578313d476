// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running karvel-net in the test's process or as a program, reading what it
// wrote, and the cone and pattern it should have written.

#include "child_program.h"
#include "printers.h"
#include "surface/development.h"
#include "cli/karvel_net.h"
#include "pages/pdf_pages.h"
#include "pattern/measurements.h"
#include "pattern/pattern_shape.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Runs the command inside the test's own process, with both streams collected in memory. Finished
// is always true here, since control comes back only once Run has returned. OutBytes keeps the
// output as written, while Out is the same bytes decoded as UTF-8.
inline TRun RunInProcess(const QStringList& arguments)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString err;
    QTextStream errStream(&err);
    const int status = TKarvelNet(arguments).Run(out, errStream, PatternPdf);
    return {status, QString::fromUtf8(out.data()), err.isNull() ? QString() : err, out.data(), true};
}

// The real program, as a person runs it.
inline TRun RunProgram(const QStringList& arguments) { return RunKarvelNet(arguments); }

// Only finishing in time is checked: the exit status and standard error are dropped, so a tool
// that fails still returns whatever it printed.
inline QString Tool(const QString& program, const QStringList& arguments)
{
    const TRun run = RunChild(program, arguments);
    EXPECT_TRUE(run.Finished) << program.toStdString();
    return run.Out;
}

// A file that cannot be opened gives an empty text and no test failure of its own.
inline QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Collects the numbers in the order they stand. A hyphen directly before a digit is read as a
// sign, so "10-20" gives 10 and -20.
inline std::vector<double> Numbers(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("-?[0-9.]+(e[-+]?[0-9]+)?"));
    std::vector<double> numbers;
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers.push_back(it.next().captured().toDouble());
    return numbers;
}

inline const TLengthUnit& Millimetres()
{
    static const TLengthUnit mm = *LengthUnitNamed(QStringLiteral("mm"));
    return mm;
}

struct TMeasured {
    TFrustum Cone;
    TDevelopmentMeasures Measures;
    std::vector<TMeasurementRow> Rows(const TLengthUnit& unit = Millimetres()) const
    {
        return MeasurementRows(Cone, Measures, unit);
    }
};

inline TMeasured Measured(const QString& top, const QString& bottom, const QString& height)
{
    TMeasured m;
    m.Cone.ReadInputs(top, bottom, height);
    // A refused input is recorded as a failure but does not stop the function, so Derive still
    // runs.
    EXPECT_TRUE(m.Cone.InputsAccepted());
    m.Cone.Derive();
    m.Measures = DevelopmentMeasures(m.Cone);
    return m;
}

// How far p lies from the segment: a line, or an arc of its circle.
inline double DistanceTo(const TSegment& s, TPoint2D p)
{
    const auto toPoint = [&](TPoint2D q) { return std::hypot(p.X - q.X, p.Y - q.Y); };
    if (s.IsArc) {
        const double a = std::atan2(p.Y - s.Centre.Y, p.X - s.Centre.X);
        const double lo = std::min(s.StartAngle, s.EndAngle), hi = std::max(s.StartAngle, s.EndAngle);
        // atan2 answers within -180 to 180 degrees, while an arc's angles may pass that range, so
        // the angle is also tried a full turn either way. On an arc from 170 to 190 degrees, a
        // point at -175 matches as 185.
        for (double turn : {-2.0, 0.0, 2.0})
            if (a + turn * std::numbers::pi >= lo && a + turn * std::numbers::pi <= hi)
                return std::abs(toPoint(s.Centre) - s.Radius);
        // Outside the sweep, the nearest point of the arc is one of its ends.
        return std::min(toPoint(s.From), toPoint(s.To));
    }
    const double dx = s.To.X - s.From.X, dy = s.To.Y - s.From.Y, length2 = dx * dx + dy * dy;
    // Clamping keeps the foot on the line: from (0,0) to (10,0), the point (13,4) gives 1.3, cut
    // to 1, and so distance 5. A line without length counts as its start point.
    const double t = length2 == 0 ? 0 : std::clamp(((p.X - s.From.X) * dx + (p.Y - s.From.Y) * dy) / length2, 0.0, 1.0);
    return toPoint({s.From.X + t * dx, s.From.Y + t * dy});
}

inline double DistanceTo(const std::vector<TSegment>& segments, TPoint2D p)
{
    // With no segments the distance stays infinite, so a check against a tolerance fails.
    double d = INFINITY;
    for (const TSegment& s : segments)
        d = std::min(d, DistanceTo(s, p));
    return d;
}

// Points along every segment, about step apart.
inline std::vector<TPoint2D> Samples(const std::vector<TSegment>& segments, double step)
{
    std::vector<TPoint2D> points;
    for (const TSegment& s : segments) {
        const double length = s.IsArc ? s.Radius * std::abs(s.EndAngle - s.StartAngle)
                                      : std::hypot(s.To.X - s.From.X, s.To.Y - s.From.Y);
        // Rounding down makes the spacing step or wider: length 10 at step 3 gives n = 3 and four
        // points 3.33 apart. A segment shorter than step still gives both its ends.
        const int n = std::max(1, int(length / step));
        for (int i = 0; i <= n; ++i) {
            const double t = double(i) / n;
            points.push_back(s.IsArc ? s.OnCircle(s.StartAngle + t * (s.EndAngle - s.StartAngle))
                                     : TPoint2D{s.From.X + t * (s.To.X - s.From.X), s.From.Y + t * (s.To.Y - s.From.Y)});
        }
    }
    return points;
}
