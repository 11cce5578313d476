// SPDX-License-Identifier: GPL-3.0-or-later
// The eccentric cone's pattern against the part in space. The oracle knows
// nothing of the program's formulas: it builds the two circles in space,
// unrolls the surface by adding up the angles between neighbouring
// generators (or, for a sheared cylinder, the steps of its cross-section),
// and reads the DXF back through ezdxf, which also turns each LWPOLYLINE into
// lines and arcs of its own making.

#include "dxf_outline.h"
#include "pattern_fixture.h"
#include "space_vector.h"
#include "svg_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kFit = 0.01;  // mm: how close a fitted edge must keep to the true one

// The part in space, in millimetres: the circles and the straight lines
// between the points of the same angle on both, which is what the surface
// through two parallel circles is.
struct TSpacePart {
    double Top, Bottom, Height, Offset;
    double TopSlope = 0, BottomSlope = 0;  // degrees, each end's plane rising towards +x
    TVec BottomAt(double p) const { return {Bottom / 2 * std::cos(p), Bottom / 2 * std::sin(p), 0}; }
    TVec TopAt(double p) const { return {Offset + Top / 2 * std::cos(p), Top / 2 * std::sin(p), Height}; }
    // Where the straight line through the two circles' points at p meets an
    // end's plane, which passes through that end's centre.
    TVec CutAt(double p, bool top) const
    {
        const double slope = std::tan((top ? TopSlope : BottomSlope) * kPi / 180);
        const TVec n{-slope, 0, 1}, centre = top ? TVec{Offset, 0, Height} : TVec{};
        const TVec b = BottomAt(p), along = TopAt(p) - b;
        return b + along * ((centre - b).Dot(n) / along.Dot(n));
    }
    double Generator(double p) const { return (CutAt(p, true) - CutAt(p, false)).Length(); }
    // The length of an edge in space, from p0 to p1.
    double EdgeLength(double p0, double p1, bool top) const
    {
        constexpr int n = 20000;
        double length = 0;
        for (int i = 0; i < n; ++i)
            length += (CutAt(p0 + (p1 - p0) * (i + 1) / n, top) - CutAt(p0 + (p1 - p0) * i / n, top)).Length();
        return length;
    }
    // The shortest or longest generator's angle, found by sampling over half
    // a turn (the part is mirrored across the offset's plane) and thirding
    // the bracket of an extreme inside it.
    double Seam(bool longest) const
    {
        const auto better = [&](double p, double q) {
            return longest ? Generator(p) > Generator(q) + 1e-12 : Generator(p) < Generator(q) - 1e-12;
        };
        constexpr int n = 2000;
        int best = 0;
        for (int i = 1; i <= n; ++i)
            if (better(kPi * i / n, kPi * best / n))
                best = i;
        if (best == 0 || best == n)
            return kPi * best / n;
        double lo = kPi * (best - 1) / n, hi = kPi * (best + 1) / n;
        for (int i = 0; i < 100; ++i) {
            const double a = (2 * lo + hi) / 3, b = (lo + 2 * hi) / 3;
            (better(a, b) ? hi : lo) = better(a, b) ? b : a;
        }
        return (lo + hi) / 2;
    }
    bool Cylinder() const { return Top == Bottom; }
    TVec Apex() const
    {
        const TVec b = BottomAt(0);
        return b + (TopAt(0) - b) * (Bottom / (Bottom - Top));
    }
    // Two triangles on each of many narrow quadrilaterals.
    double LateralArea() const
    {
        constexpr int n = 40000;
        double area = 0;
        for (int i = 0; i < n; ++i) {
            const double p = 2 * kPi * i / n, q = 2 * kPi * (i + 1) / n;
            const TVec b0 = CutAt(p, false), b1 = CutAt(q, false), t0 = CutAt(p, true), t1 = CutAt(q, true);
            area += ((b1 - b0).Cross(t0 - b0).Length() + (t1 - b1).Cross(t0 - b1).Length()) / 2;
        }
        return area;
    }
};

// The development from generator p0 on, unrolled step by step: for each
// angle, the bottom and top edges' points in a frame with the bottom point
// of p0 at the origin and its generator up the Y axis.
struct TUnrolled {
    std::vector<double> Angles;
    std::vector<TPoint2D> Bottom, Top;
};

TUnrolled Unroll(const TSpacePart& part, double p0, double p1, int steps)
{
    TUnrolled u;
    if (part.Cylinder()) {
        const TVec d = (part.TopAt(0) - part.BottomAt(0)) * (1 / (part.TopAt(0) - part.BottomAt(0)).Length());
        const auto across = [&](double p) { const TVec b = part.BottomAt(p); return b - d * b.Dot(d); };
        const TVec origin = part.CutAt(p0, false);
        double x = 0;
        for (int i = 0; i <= steps; ++i) {
            const double p = p0 + (p1 - p0) * i / steps;
            if (i > 0)
                x += (across(p) - across(p0 + (p1 - p0) * (i - 1) / steps)).Length();
            u.Angles.push_back(p);
            u.Bottom.push_back({x, (part.CutAt(p, false) - origin).Dot(d)});
            u.Top.push_back({x, (part.CutAt(p, true) - origin).Dot(d)});
        }
        return u;
    }
    const TVec apex = part.Apex();
    const double reach0 = (part.CutAt(p0, false) - apex).Length();
    double angle = 0;
    TVec last = (part.BottomAt(p0) - apex) * (1 / reach0);
    for (int i = 0; i <= steps; ++i) {
        const double p = p0 + (p1 - p0) * i / steps;
        const TVec ray = part.BottomAt(p) - apex;
        const TVec unit = ray * (1 / ray.Length());
        angle += std::atan2(last.Cross(unit).Length(), last.Dot(unit));
        last = unit;
        // The apex lies reach0 up the Y axis; the generators turn counterclockwise about it.
        const auto at = [&](double reach) {
            return TPoint2D{reach * std::sin(angle), reach0 - reach * std::cos(angle)};
        };
        u.Angles.push_back(p);
        u.Bottom.push_back(at((part.CutAt(p, false) - apex).Length()));
        u.Top.push_back(at((part.CutAt(p, true) - apex).Length()));
    }
    return u;
}

// The true development of one piece, moved onto the file's: its first two
// vertices are the piece's left edge, top end then bottom end.
std::vector<TPoint2D> Placed(const std::vector<TPoint2D>& points, const TOutline& outline)
{
    const TPoint2D top = outline.Points[0], bottom = outline.Points[1];
    const double length = std::hypot(top.X - bottom.X, top.Y - bottom.Y);
    const TPoint2D up{(top.X - bottom.X) / length, (top.Y - bottom.Y) / length};
    std::vector<TPoint2D> placed;
    for (const TPoint2D p : points)
        placed.push_back({bottom.X + p.X * up.Y + p.Y * up.X, bottom.Y - p.X * up.X + p.Y * up.Y});
    return placed;
}

double DistanceToPolyline(const std::vector<TPoint2D>& line, TPoint2D p)
{
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, ::DistanceTo(TSegment::Line(line[i], line[i + 1]), p));
    return best;
}

struct TCase {
    QString Name;
    QStringList Inputs;  // top bottom height offset, in the unit
    QStringList Options;
};
void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name.toStdString(); }

// Every vertex of the SVG's cut paths, and the middle of every arc, on the
// DXF's outlines: the same curves in both files. The SVG runs Y downward
// from its own corner, in millimetres whatever the unit; the first vertex of
// each outline ties the two together.
void ExpectSvgFollows(const QString& svg, const std::vector<TOutline>& outlines)
{
    const auto paths = SvgPaths(Group(svg, QStringLiteral("cut")));
    ASSERT_EQ(paths.size(), outlines.size());
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const QPointF origin = paths[k].front().From;
        const TPoint2D start = outlines[k].Points.front();
        const auto world = [&](QPointF p) { return TPoint2D{start.X + p.x() - origin.x(), start.Y - (p.y() - origin.y())}; };
        for (const TSvgSegment& s : paths[k]) {
            const QPointF from = s.From, to = s.To;
            EXPECT_LE(outlines[k].DistanceTo(world(to)), 1e-3);
            if (!s.IsArc)
                continue;
            // The arc's middle: off the chord's middle by its sagitta, on the
            // side its sweep flag turns to (with Y down, 1 bulges to the left).
            const QPointF chord = to - from;
            const double c = std::hypot(chord.x(), chord.y()), r = s.Radius;
            const double sagitta = r - std::sqrt(std::max(0.0, r * r - c * c / 4));
            const QPointF left{chord.y() / c, -chord.x() / c};
            const QPointF middle = (from + to) / 2 + left * (s.Sweep == 1 ? sagitta : -sagitta);
            EXPECT_LE(outlines[k].DistanceTo(world(middle)), kFit);
        }
    }
}

class EccentricPattern : public testing::TestWithParam<TCase> {};

TEST_P(EccentricPattern, KeepsEveryGeneratorsTrueLengthAndTheAreaInSpace)
{
    const TCase& c = GetParam();
    const QString unitName = c.Options.contains(u"--unit") ? c.Options[c.Options.indexOf(u"--unit") + 1] : "mm";
    const double mm = LengthUnitNamed(unitName)->Millimetres;
    const auto option = [&](const QString& name, double otherwise) {
        const qsizetype at = c.Options.indexOf(name);
        return at < 0 ? otherwise : c.Options[at + 1].toDouble();
    };
    const int pieces = int(option(QStringLiteral("--pieces"), 1)), bendLines = int(option(QStringLiteral("--bend-lines"), 0));
    const bool tab = c.Options.contains(u"--seam"), cutOnly = c.Options.contains(u"--cut-only");
    const bool seamLong = c.Options.contains(u"long");
    const double top = c.Inputs[0].toDouble() * mm, bottom = c.Inputs[1].toDouble() * mm;
    // Turned over, the ends' planes change places.
    const bool over = top > bottom;
    const double topSlope = option(QStringLiteral("--top-slope"), 0), bottomSlope = option(QStringLiteral("--bottom-slope"), 0);
    const TSpacePart part{std::min(top, bottom), std::max(top, bottom), c.Inputs[2].toDouble() * mm,
                          c.Inputs[3].toDouble() * mm, over ? bottomSlope : topSlope, over ? topSlope : bottomSlope};

    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("p.dxf")), svg = dir.filePath(QStringLiteral("p.svg"));
    const TRun run = RunInProcess(QStringList{c.Inputs[0], c.Inputs[1], c.Inputs[2], QStringLiteral("--offset"),
                                              c.Inputs[3], QStringLiteral("--dxf"), dxf, QStringLiteral("--svg"), svg,
                                              QStringLiteral("--json")} +
                                  c.Options);
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const TDxfPattern read = ReadDxf(dxf, mm);
    EXPECT_TRUE(read.OtherLayers.isEmpty()) << read.OtherLayers.join(", ").toStdString();
    ASSERT_EQ(int(read.Cuts.size()), pieces);
    ExpectSvgFollows(ReadText(svg), read.Cuts);

    const double seam = part.Seam(seamLong);
    double area = 0, perimeter = 0;
    double expectedPerimeter = part.EdgeLength(0, 2 * kPi, false) + part.EdgeLength(0, 2 * kPi, true);
    for (int k = 0; k < pieces; ++k) {
        const TOutline& outline = read.Cuts[std::size_t(k)];
        const double p0 = seam + 2 * kPi * k / pieces, p1 = seam + 2 * kPi * (k + 1) / pieces;
        expectedPerimeter += part.Generator(p0) + part.Generator(p1);
        area += outline.Area();
        perimeter += outline.Length();
        // Both ways: the true edges lie on the outline, and every arc in it on a true edge.
        const TUnrolled fine = Unroll(part, p0, p1, 20000);
        const std::vector<TPoint2D> bottomEdge = Placed(fine.Bottom, outline), topEdge = Placed(fine.Top, outline);
        for (std::size_t i = 0; i < bottomEdge.size(); i += 50) {
            EXPECT_LE(outline.DistanceTo(bottomEdge[i]), kFit) << "bottom edge, piece " << k << " at " << i;
            if (part.Top > 0)
                EXPECT_LE(outline.DistanceTo(topEdge[i]), kFit) << "top edge, piece " << k << " at " << i;
        }
        int arcs = 0;
        for (const TSegment& s : outline.Parts) {
            if (!s.IsArc)
                continue;
            ++arcs;
            const TPoint2D middle = s.OnCircle((s.StartAngle + s.EndAngle) / 2);
            EXPECT_LE(std::min(DistanceToPolyline(bottomEdge, middle), DistanceToPolyline(topEdge, middle)), kFit)
                << "an arc off the true edges, piece " << k;
        }
        EXPECT_GT(arcs, 4);
        // Both edges of a 300 mm part take at most about 360 arcs; a wrong
        // tangent shows as thousands of tiny ones.
        EXPECT_LE(arcs, 500) << "piece " << k;
        // The piece's left edge is its generator, true length.
        EXPECT_NEAR(std::hypot(outline.Points[0].X - outline.Points[1].X, outline.Points[0].Y - outline.Points[1].Y),
                    part.Generator(p0), 1e-6);
    }
    if (!tab) {
        EXPECT_NEAR(perimeter, expectedPerimeter, 1e-3);
        EXPECT_NEAR(area / part.LateralArea(), 1, 1e-6);
    }
    if (tab)
        EXPECT_EQ(int(read.Folds.size()), pieces);

    // Bend lines: each a generator of its true length, as the report says.
    std::vector<double> inFile, inSpace;
    for (const TSegment& bend : read.Bends)
        inFile.push_back(std::hypot(bend.To.X - bend.From.X, bend.To.Y - bend.From.Y));
    const QJsonArray reported = QJsonDocument::fromJson(run.OutBytes).object()["bendLines"].toArray();
    ASSERT_EQ(reported.size(), bendLines);
    for (int i = 1; i <= bendLines; ++i) {
        const double p = seam + 2 * kPi * (i - 0.5) / bendLines;
        const QJsonObject line = reported[i - 1].toObject();
        // An interior seam is found only to about 1e-6 of a turn, both here and there.
        EXPECT_NEAR(line["length"].toDouble() * mm, part.Generator(p), 1e-5);
        EXPECT_NEAR(line["angle"].toDouble(), 360 * (i - 0.5) / bendLines, 1e-9);
        EXPECT_NEAR(line["alongBottom"].toDouble() * mm, part.EdgeLength(seam, p, false), 1e-4);
        EXPECT_NEAR(line["alongTop"].toDouble() * mm, part.EdgeLength(seam, p, true), 1e-4);
        // One on a piece's edge is that edge.
        if (std::abs(std::remainder((i - 0.5) / bendLines * pieces, 1.0)) > 1e-9 && !cutOnly)
            inSpace.push_back(part.Generator(p));
    }
    std::sort(inFile.begin(), inFile.end());
    std::sort(inSpace.begin(), inSpace.end());
    ASSERT_EQ(inFile.size(), inSpace.size());
    for (std::size_t i = 0; i < inFile.size(); ++i)
        EXPECT_NEAR(inFile[i], inSpace[i], 1e-5);
    if (cutOnly)
        EXPECT_TRUE(read.Marks.empty() && read.Folds.empty() && read.Bends.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EccentricPattern,
    testing::Values(TCase{"FlatOnOneSide", {"100", "200", "100", "50"}, {"--bend-lines", "8"}},
                    TCase{"SeamOnTheLongest", {"100", "200", "100", "50"}, {"--seam-at", "long", "--bend-lines", "3"}},
                    TCase{"BeyondTheBottomsRadius", {"50", "100", "40", "120"}, {}},
                    TCase{"PointedTop", {"0", "200", "100", "300"}, {"--bend-lines", "5"}},
                    TCase{"TinyTop", {"0.001", "200", "100", "100"}, {}},
                    TCase{"TurnedOver", {"200", "120", "80", "30"}, {}},
                    TCase{"PiecesWithATab", {"100", "200", "100", "50"}, {"--pieces", "3", "--seam", "5", "--bend-lines", "6"}},
                    TCase{"ShearedCylinder", {"200", "200", "100", "80"}, {"--pieces", "2", "--bend-lines", "5"}},
                    TCase{"Centimetres", {"10", "20", "10", "5"}, {"--unit", "cm", "--bend-lines", "4"}},
                    TCase{"InchesCutOnly", {"4", "8", "4", "2"}, {"--unit", "in", "--cut-only", "--pieces", "2", "--bend-lines", "4"}},
                    TCase{"LargeHopper", {"300", "2400", "1500", "900"}, {"--seam", "15", "--pieces", "4"}},
                    TCase{"RoofCollar15", {"100", "300", "200", "0"}, {"--bottom-slope", "15", "--bend-lines", "4"}},
                    TCase{"RoofCollar30", {"100", "300", "200", "0"}, {"--bottom-slope", "30"}},
                    TCase{"RoofCollar45", {"100", "300", "250", "0"}, {"--bottom-slope", "-45", "--seam", "6"}},
                    TCase{"PipeAt15", {"150", "150", "200", "0"}, {"--bottom-slope", "15", "--bend-lines", "3"}},
                    TCase{"PipeAt30", {"150", "150", "200", "0"}, {"--top-slope", "30"}},
                    TCase{"PipeAt45", {"150", "150", "300", "0"}, {"--bottom-slope", "45", "--pieces", "2"}},
                    TCase{"BothEndsSloped", {"100", "200", "150", "0"}, {"--top-slope", "20", "--bottom-slope", "-10"}},
                    TCase{"SlopedWithOffset", {"100", "200", "150", "40"},
                          {"--top-slope", "25", "--bottom-slope", "10", "--seam-at", "long", "--bend-lines", "5"}},
                    TCase{"SlopedTurnedOver", {"200", "120", "120", "30"}, {"--top-slope", "-15", "--bottom-slope", "5"}},
                    TCase{"MitredInches", {"4", "4", "6", "0"}, {"--unit", "in", "--top-slope", "22.5", "--bottom-slope", "-22.5"}}),
    [](const auto& info) { return info.param.Name.toStdString(); });

// Every offset with every pair of slopes, upright and turned over: each
// end's edge is fitted on its own curve, whatever the other end does.
std::vector<TCase> OffsetsAndSlopes()
{
    std::vector<TCase> cases;
    for (const char* offset : {"0", "60", "150"})
        for (const char* top : {"0", "25"})
            for (const char* bottom : {"0", "-18", "30"})
                for (const bool over : {false, true}) {
                    if (QByteArray(offset) == "0" && QByteArray(top) == "0" && QByteArray(bottom) == "0")
                        continue;  // the right cone, written as lines and arcs of its own
                    const QString name = QStringLiteral("Offset%1Top%2Bottom%3%4")
                                             .arg(offset, top, QString(bottom).replace('-', 'M'), over ? "Over" : "");
                    cases.push_back(TCase{name,
                                          {over ? "300" : "100", over ? "100" : "300", "250", offset},
                                          {"--top-slope", top, "--bottom-slope", bottom, "--bend-lines", "3"}});
                }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Combined, EccentricPattern, testing::ValuesIn(OffsetsAndSlopes()),
                         [](const auto& info) { return info.param.Name.toStdString(); });

TEST(EccentricPattern, NoOffsetIsTheRightConeAndATinyOneAlmostIt)
{
    QTemporaryDir dir;
    const auto file = [&](const QString& name, const QStringList& extra) {
        const QString path = dir.filePath(name);
        EXPECT_EQ(RunInProcess(QStringList{"71.8", "224.1", "53.8", "--seam", "5", "--pieces", "3", "--dxf", path} + extra).Status, 0);
        return ReadText(path);
    };
    const QString upright = file("a.dxf", {});
    EXPECT_EQ(upright, file("b.dxf", {"--offset", "0"}));
    EXPECT_EQ(upright, file("c.dxf", {"--top-slope", "0", "--bottom-slope", "-0"}));

    // A cone whose top is off by a micrometre develops into the right cone's sector.
    const TMeasured right = Measured("71.8", "224.1", "53.8");
    const TRun tiny = RunInProcess({"71.8", "224.1", "53.8", "--offset", "0.001", "--json"});
    const QJsonObject json = QJsonDocument::fromJson(tiny.OutBytes).object();
    EXPECT_EQ(json["shape"].toString(), u"eccentric");
    EXPECT_NEAR(json["centralAngle"].toDouble(), StoreDouble(right.Measures.CentralAngle), 1e-3);
    EXPECT_NEAR(json["area"].toDouble(), right.Measures.Area, 0.05);
    EXPECT_NEAR(json["lateralArea"].toDouble(), right.Measures.Area, 0.05);
    EXPECT_NEAR(json["seamLength"].toDouble(), right.Cone.DC, 1e-3);
}

TEST(EccentricPattern, ReportsItsEdgesAndAreasAsTheyAreInSpace)
{
    const TSpacePart part{100, 200, 100, 50};
    const QJsonObject json =
        QJsonDocument::fromJson(RunInProcess({"100", "200", "100", "--offset", "50", "--json"}).OutBytes).object();
    EXPECT_NEAR(json["bottomEdge"].toDouble(), kPi * 200, 1e-3);
    EXPECT_NEAR(json["topEdge"].toDouble(), kPi * 100, 1e-3);
    EXPECT_NEAR(json["shortestGenerator"].toDouble(), 100, 1e-9);  // the flat side stands upright
    EXPECT_NEAR(json["longestGenerator"].toDouble(), part.Generator(kPi), 1e-9);
    EXPECT_NEAR(json["lateralArea"].toDouble() / part.LateralArea(), 1, 1e-7);
    EXPECT_NEAR(json["area"].toDouble() / part.LateralArea(), 1, 1e-7);
    // The angle at the apex, by adding up the angles between generators.
    const TUnrolled whole = Unroll(part, 0, 2 * kPi, 200000);
    const TPoint2D end = whole.Bottom.back();
    const double reach = std::hypot(end.X, end.Y - (part.BottomAt(0) - part.Apex()).Length());
    const double angle = std::atan2(end.X, (part.BottomAt(0) - part.Apex()).Length() - end.Y);
    EXPECT_NEAR(reach, (part.BottomAt(0) - part.Apex()).Length(), 1e-6);
    EXPECT_NEAR(json["centralAngle"].toDouble(), angle * 180 / kPi, 1e-6);
}

TEST(EccentricPattern, TheMiddleSurfaceMeetsTheSheetsMiddleOnBothSides)
{
    // Flat on one side, diameters measured inside, a 3 mm sheet: the wall
    // stands upright at p = 0 and leans at 45 degrees at p = pi, where the
    // middle lies T/2 and T/2 * sqrt(2) out across the end plane.
    const QJsonObject json = QJsonDocument::fromJson(RunInProcess({"100", "200", "100", "--offset", "50", "--thickness",
                                                                   "3", "--measured", "inside", "--json"})
                                                         .OutBytes)
                                 .object();
    EXPECT_NEAR(json["middleBottom"].toDouble() - 200, 3.0 / 2 * (1 + std::sqrt(2.0)), 1e-9);
    EXPECT_NEAR(json["middleTop"].toDouble() - 100, 3.0 / 2 * (1 + std::sqrt(2.0)), 1e-9);
}

TEST(EccentricPattern, BendLinesOfTheRightConeAndTheCylinderAreTheirSlantAndHeight)
{
    const struct {
        QStringList Arguments;
        double Length, Bottom, Top;  // mm: every line's length, the diameters
        int Lines, Drawn;            // a line on a piece's edge is that edge
    } cases[] = {
        {{"71.8", "224.1", "53.8", "--bend-lines", "5"}, std::hypot(53.8, (224.1 - 71.8) / 2), 224.1, 71.8, 5, 5},
        {{"100", "100", "50", "--bend-lines", "3", "--pieces", "3"}, 50, 100, 100, 3, 3},
        {{"0", "100", "60", "--bend-lines", "2", "--pieces", "4", "--seam", "3"}, std::hypot(60, 50), 100, 0, 2, 0},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString dxf = dir.filePath(QStringLiteral("b.dxf"));
        const TRun run = RunInProcess(c.Arguments + QStringList{"--json", "--dxf", dxf});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        const QJsonArray lines = QJsonDocument::fromJson(run.OutBytes).object()["bendLines"].toArray();
        ASSERT_EQ(lines.size(), c.Lines);
        for (int i = 0; i < c.Lines; ++i) {
            const double turn = (i + 0.5) / c.Lines;
            EXPECT_NEAR(lines[i]["length"].toDouble(), c.Length, 1e-9);
            EXPECT_NEAR(lines[i]["alongBottom"].toDouble(), kPi * c.Bottom * turn, 1e-9);
            EXPECT_NEAR(lines[i]["alongTop"].toDouble(), kPi * c.Top * turn, 1e-9);
        }
        int drawn = 0;
        for (const TSegment& bend : ReadDxf(dxf, 1).Bends) {
            EXPECT_NEAR(std::hypot(bend.To.X - bend.From.X, bend.To.Y - bend.From.Y), c.Length, 1e-6);
            ++drawn;
        }
        EXPECT_EQ(drawn, c.Drawn) << c.Arguments.join(' ').toStdString();
    }
}

// Shapes at the edge of the doubles: each finishes at once, with a pattern
// whose apex angle stays short of a turn, a refusal or an overflow.
TEST(EccentricPattern, ExtremeShapesFinishWithAPatternOrAReason)
{
    const struct {
        QStringList Inputs;
        int Status;
    } cases[] = {
        {{"0", "200", "1e-9", "100"}, 0},          // the apex a nanometre above the bottom circle
        {{"0", "200", "0.001", "100", "--seam-at", "long", "--pieces", "5"}, 0},
        {{"100", "200", "1e-9", "50"}, 0},         // almost flat
        {{"100", "200", "100", "1e300"}, 1},       // beyond the doubles
        {{"100", "1e300", "1e300", "1"}, 1},
        {{"1e-300", "1e-300", "1e-300", "1e-300"}, 2},  // less than a millimetre round
        {{"100", "100", "1e-9", "1e6"}, 2},        // a sheared cylinder too long for the pages
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{c.Inputs[0], c.Inputs[1], c.Inputs[2], "--offset"} + c.Inputs.mid(3) +
                                      QStringList{"--json", "--dxf", dir.filePath("x.dxf"), "--pdf", dir.filePath("x.pdf")};
        const TRun run = RunChild(QStringLiteral(KARVEL_NET_PATH), arguments, QProcessEnvironment::systemEnvironment(), 20000);
        const std::string name = c.Inputs.join(' ').toStdString();
        ASSERT_TRUE(run.Finished) << name;
        EXPECT_EQ(run.Status, c.Status) << name << ": " << run.Err.toStdString();
        if (c.Status == 0) {
            const double angle = QJsonDocument::fromJson(run.OutBytes).object()["centralAngle"].toDouble();
            EXPECT_GT(angle, 0) << name;
            EXPECT_LT(angle, 360) << name;
        } else {
            EXPECT_FALSE(run.Err.isEmpty()) << name;
        }
    }
}

// A plane through the other end, or so nearly along a generator that it
// meets it kilometres away, is refused with the steepest slope that works:
// that one makes a part of sane size, a tenth of a degree more does not.
TEST(EccentricPattern, RefusesASlopeThatMakesNoPartAndNamesTheSteepestThatDoes)
{
    const struct {
        QStringList Cone;
        QString Option, Slope;
    } cases[] = {
        {{"100", "300", "50"}, "--bottom-slope", "26.56"},  // nearly along the wall: a 761 km generator
        {{"100", "300", "50"}, "--bottom-slope", "40"},     // through the apex
        {{"100", "200", "150", "--offset", "40"}, "--top-slope", "-70"},
        {{"150", "150", "100"}, "--top-slope", "60"},       // a pipe's top through its bottom
    };
    for (const auto& c : cases) {
        const std::string name = (c.Cone + QStringList{c.Option, c.Slope}).join(' ').toStdString();
        const TRun run = RunInProcess(c.Cone + QStringList{c.Option, c.Slope, "--svg", "-"});
        EXPECT_EQ(run.Status, 2) << name;
        ASSERT_TRUE(run.Err.startsWith(c.Option)) << run.Err.toStdString();
        const auto offered = QRegularExpression(QStringLiteral("at most (-?[0-9.]+)°")).match(run.Err);
        ASSERT_TRUE(offered.hasMatch()) << run.Err.toStdString();
        const double steepest = offered.captured(1).toDouble();
        EXPECT_EQ(steepest < 0, c.Slope.startsWith(u'-')) << name;
        const TRun made = RunInProcess(c.Cone + QStringList{c.Option, QString::number(steepest), "--json"});
        ASSERT_EQ(made.Status, 0) << name << ": " << made.Err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(made.OutBytes).object();
        EXPECT_LE(json["longestGenerator"].toDouble(), 100 * 300) << name;
        EXPECT_GT(json["shortestGenerator"].toDouble(), 0) << name;
        const double further = steepest + (steepest < 0 ? -0.1 : 0.1);
        EXPECT_EQ(RunInProcess(c.Cone + QStringList{c.Option, QString::number(further)}).Status, 2) << name;
    }
}

TEST(EccentricPattern, RefusesAnOffsetThatIsNoLength)
{
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("x.svg"));
    for (const char* offset : {"-1", "nan", "inf", "-inf", "1e400", "abc", ""}) {
        const TRun run = RunInProcess({"100", "200", "100", "--offset", offset, "--svg", svg});
        EXPECT_EQ(run.Status, 2) << offset;
        EXPECT_TRUE(run.Err.startsWith(u"--offset")) << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(svg)) << offset;
    }
}
}  // namespace
