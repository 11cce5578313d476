// SPDX-License-Identifier: GPL-3.0-or-later
// The joins for metal (--join lap, lock, flange, and the glue tab) and the V
// notches at the match marks (--notches), measured in the SVG and the DXF
// karvel-net writes: each allowance's width from the part's edge, its fold or
// mark line, every notch's depth and width at its mark, and the refusals.

#include "dxf_outline.h"
#include "pattern_fixture.h"
#include "svg_reader.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// One pattern as its files have it: the DXF's cut lines and arcs, in mm,
// the SVG and the JSON report.
struct TDrawn {
    TRun Run;
    TDxfPattern Dxf;
    std::vector<TSegment> Cut;
    QString Svg;
    QJsonObject Json;
};

TDrawn Drawn(const QStringList& arguments)
{
    QTemporaryDir dir;
    const QString svg = dir.filePath("net.svg"), dxf = dir.filePath("net.dxf");
    TDrawn d;
    d.Run = RunInProcess(arguments + QStringList{"--svg", svg, "--dxf", dxf});
    if (d.Run.Status != 0)
        return d;
    d.Dxf = ReadDxf(dxf, 1);
    d.Cut = d.Dxf.CutParts;
    for (const TOutline& outline : d.Dxf.Cuts)
        d.Cut.insert(d.Cut.end(), outline.Parts.begin(), outline.Parts.end());
    d.Svg = ReadText(svg);
    d.Json = QJsonDocument::fromJson(RunInProcess(arguments + QStringList{"--json"}).Out.toUtf8()).object();
    return d;
}

double Length(const TSegment& s)
{
    return s.IsArc ? s.Radius * std::abs(s.EndAngle - s.StartAngle) : std::hypot(s.To.X - s.From.X, s.To.Y - s.From.Y);
}

double Length(const std::vector<TSegment>& segments)
{
    double sum = 0;
    for (const TSegment& s : segments)
        sum += Length(s);
    return sum;
}

TPoint2D Plus(TPoint2D p, TPoint2D v, double k) { return {p.X + k * v.X, p.Y + k * v.Y}; }

// The point halfway along a line or an arc.
TPoint2D Middle(const TSegment& s)
{
    return s.IsArc ? s.OnCircle((s.StartAngle + s.EndAngle) / 2) : TPoint2D{(s.From.X + s.To.X) / 2, (s.From.Y + s.To.Y) / 2};
}

// The ticks among the marks, 3 mm long or less, in the file's order: piece by piece.
std::vector<TSegment> Ticks(const TDrawn& d)
{
    std::vector<TSegment> ticks;
    for (const TSegment& m : d.Dxf.Marks)
        if (Length(m) <= 3 + 1e-9)
            ticks.push_back(m);
    return ticks;
}

// The part's own outline, piece by piece, where the joined pattern has its
// pieces: the same pattern drawn without the join, each piece moved along x
// as far as its match marks moved (pieces side by side move apart by
// their allowances' widths).
struct TPartEdges {
    std::vector<std::vector<TSegment>> Pieces;
    double DistanceTo(TPoint2D p) const
    {
        double d = INFINITY;
        for (const auto& piece : Pieces)
            d = std::min(d, ::DistanceTo(piece, p));
        return d;
    }
};

TPartEdges PartEdges(const TDrawn& plain, const TDrawn& joined, int pieces)
{
    TPartEdges edges;
    if (pieces == 1) {
        edges.Pieces = {plain.Cut};
        return edges;
    }
    const std::vector<TSegment> before = Ticks(plain), after = Ticks(joined);
    EXPECT_EQ(plain.Dxf.Cuts.size(), std::size_t(pieces));
    EXPECT_EQ(before.size(), after.size());
    const std::size_t each = before.size() / pieces;
    for (int k = 0; k < pieces && k < int(plain.Dxf.Cuts.size()); ++k) {
        const TSegment &was = before[k * each], &is = after[k * each];
        EXPECT_NEAR(was.From.Y, is.From.Y, 1e-9);
        const double dx = is.From.X - was.From.X;
        std::vector<TSegment> piece = plain.Dxf.Cuts[std::size_t(k)].Parts;
        for (TSegment& s : piece) {
            s.From.X += dx;
            s.To.X += dx;
            s.Centre.X += dx;
        }
        edges.Pieces.push_back(piece);
    }
    return edges;
}

// The points of the joined pattern's cut outline that are not on the part's
// own outline: its allowances.
std::vector<TPoint2D> Allowances(const TDrawn& joined, const TPartEdges& part)
{
    std::vector<TPoint2D> off;
    for (const TPoint2D p : Samples(joined.Cut, 0.25))
        if (part.DistanceTo(p) > 1e-6)
            off.push_back(p);
    return off;
}

// The parts the tests join: the longest and the shortest of the straight
// edges the pieces are joined along, true lengths from the typed numbers,
// and the bottom edge's length per piece where it is plain.
struct TPartCase {
    const char* Name;
    QStringList Inputs;
    int Pieces;
    double Longest, Shortest;
    double Bottom;  // 0 where no simple figure gives it
};

const std::vector<TPartCase>& Parts()
{
    // The cone: slant hypot(MN, (BC - AD) / 2). The eccentric cone (top's
    // centre E = 30 off): the generator at p joins (R cos p, R sin p, 0) to
    // (E + r cos p, r sin p, H), so sqrt((E - 50)^2 + 150^2) at the seam
    // (p = 0) and sqrt((E + 50)^2 + 150^2) at p = pi, each piece half the
    // bottom circle. The elbow's gores: the throat 2 (R - D/2) tan 22.5°
    // long in the middle one, half that in the end ones. The transition: the seam from the +x side's middle (300, 0, 0)
    // to the round's point (150, 0, 500), the bottom the rectangle's
    // perimeter.
    static const std::vector<TPartCase> parts = {
        {"cone", {"100", "200", "150"}, 1, std::hypot(150, 50), std::hypot(150, 50), std::numbers::pi * 200},
        {"eccentric in 2", {"100", "200", "150", "--offset", "30", "--pieces", "2"}, 2, std::hypot(80, 150),
         std::hypot(20, 150), std::numbers::pi * 100},
        {"elbow", {"elbow", "100", "150", "90", "3"}, 3, 200 * std::tan(std::numbers::pi / 8),
         100 * std::tan(std::numbers::pi / 8), 0},
        {"transition", {"transition", "600", "400", "300", "500"}, 1, std::hypot(150, 500), std::hypot(150, 500), 2000},
    };
    return parts;
}

// Each join measured from the files against the same part drawn without it:
// the allowance's free edge its width from the part's edge (1.5 W for a
// lock, on both straight edges), the lap's mark and the tab's fold along
// the part's right edge, the lock's folds W from the free edge, the
// flange's outline W from the bottom edge all along, folded on it; and the
// report naming them.
TEST(Joins, AllowancesStandTheirWidthFromThePartsEdge)
{
    const double w = 6;
    for (const TPartCase& part : Parts()) {
        const TDrawn plain = Drawn(part.Inputs);
        ASSERT_EQ(plain.Run.Status, 0) << part.Name << plain.Run.Err.toStdString();
        for (const QString join : {"tab", "lap", "lock", "flange"}) {
            const std::string name = std::string(part.Name) + " " + join.toStdString();
            const TDrawn d = Drawn(part.Inputs + QStringList{"--join", join, "--join-width", QString::number(w)});
            ASSERT_EQ(d.Run.Status, 0) << name << d.Run.Err.toStdString();
            EXPECT_EQ(SvgPaths(Group(d.Svg, "cut")).size(), std::size_t(part.Pieces)) << name;

            // The free edge is the allowance's farthest from the part.
            const TPartEdges edges = PartEdges(plain, d, part.Pieces);
            const std::vector<TPoint2D> off = Allowances(d, edges);
            ASSERT_FALSE(off.empty()) << name;
            double farthest = 0;
            for (const TPoint2D p : off)
                farthest = std::max(farthest, edges.DistanceTo(p));
            EXPECT_NEAR(farthest, join == u"lock" ? 1.5 * w : w, 1e-6) << name;

            // Fold and mark lines: every one on the part's edge, or for the
            // lock half a width off it and a width from the free edge.
            const std::vector<TSegment> lines = join == u"lap" ? [&] {
                std::vector<TSegment> long_;
                for (const TSegment& m : d.Dxf.Marks)
                    if (Length(m) > 3 + 1e-9)  // the ticks are 3 mm
                        long_.push_back(m);
                return long_;
            }()
                                                               : d.Dxf.Folds;
            for (const TSegment& line : lines) {
                const double fromPart = join == u"lock" ? 0.5 * w : 0;
                EXPECT_NEAR(edges.DistanceTo(line.From), fromPart, 1e-6) << name;
                EXPECT_NEAR(edges.DistanceTo(line.To), fromPart, 1e-6) << name;
                EXPECT_NEAR(edges.DistanceTo(Middle(line)), fromPart, 1e-6) << name;
                if (join == u"lock")
                    EXPECT_NEAR(DistanceTo(d.Cut, Middle(line)), w, 1e-6) << name;
            }
            if (join == u"flange") {
                // The bottom edge folded, its length the edge's; every point
                // of it (clear of the butt ends) exactly W from the outline.
                if (part.Bottom > 0)
                    EXPECT_NEAR(Length(lines), part.Pieces * part.Bottom, 1e-3) << name;
                // Each piece's bottom edge ends where no other fold goes on.
                std::vector<TPoint2D> ends;
                for (const TSegment& s : lines)
                    for (const TPoint2D end : {s.From, s.To})
                        if (std::count_if(lines.begin(), lines.end(), [&](const TSegment& o) {
                                return std::hypot(o.From.X - end.X, o.From.Y - end.Y) < 1e-6 ||
                                       std::hypot(o.To.X - end.X, o.To.Y - end.Y) < 1e-6;
                            }) == 1)
                            ends.push_back(end);
                EXPECT_EQ(ends.size(), 2u * part.Pieces) << name;
                int measured = 0;
                for (const TPoint2D p : Samples(lines, 1)) {
                    if (std::any_of(ends.begin(), ends.end(),
                                    [&](TPoint2D e) { return std::hypot(p.X - e.X, p.Y - e.Y) < 3 * w; }))
                        continue;
                    EXPECT_NEAR(DistanceTo(d.Cut, p), w, 1e-5) << name << " at " << p.X << ", " << p.Y;
                    ++measured;
                }
                EXPECT_GT(measured, 100) << name;
                for (const TPoint2D p : off)
                    EXPECT_LE(DistanceTo(lines, p), w + 1e-6) << name;
            } else {
                // One line a straight edge that carries an allowance, as long
                // as the edge: the lock's on both edges.
                std::vector<double> lengths;
                for (const TSegment& line : lines)
                    lengths.push_back(Length(line));
                std::sort(lengths.begin(), lengths.end());
                const std::size_t each = join == u"lock" ? 2 : 1;
                ASSERT_EQ(lengths.size(), each * part.Pieces) << name;
                EXPECT_NEAR(lengths.back(), part.Longest, 1e-6) << name;
                EXPECT_NEAR(lengths.front(), part.Shortest, 1e-6) << name;
            }

            // The report: no new rows for the tab, the others named with their allowances.
            const QJsonObject& json = d.Json;
            if (join == u"tab") {
                EXPECT_FALSE(json.contains("join")) << name;
                continue;
            }
            EXPECT_EQ(json.value("join").toString(), join) << name;
            EXPECT_EQ(json.value("joinWidth").toDouble(), w) << name;
            EXPECT_EQ(json.value("allowanceRight").toDouble(), join == u"flange" ? 0 : join == u"lock" ? 9 : 6) << name;
            EXPECT_EQ(json.value("allowanceLeft").toDouble(), join == u"lock" ? 9 : 0) << name;
            EXPECT_EQ(json.value("allowanceBottom").toDouble(), join == u"flange" ? 6 : 0) << name;
            EXPECT_EQ(json.value("lockFold").toDouble(), join == u"lock" ? 6 : 0) << name;
            const QString label = PatternOption("join").ChoiceLabels[PatternOption("join").Choices.indexOf(join)];
            EXPECT_TRUE(d.Run.Out.contains(QStringLiteral("継ぎ手 join: %1 %2").arg(label, join))) << name;
            EXPECT_TRUE(d.Run.Out.contains(QStringLiteral("継ぎ手の幅 = 6.0 mm"))) << name;
            EXPECT_TRUE(Group(d.Svg, "text").contains(QStringLiteral("join width = 6.0 mm"))) << name;
        }
    }
}

// The cut-only files keep the allowance's outline and drop its fold and mark.
TEST(Joins, CutOnlyDropsTheFoldsAndMarks)
{
    for (const QString join : {"lap", "lock", "flange"}) {
        const TDrawn d = Drawn({"100", "200", "150", "--join", join, "--join-width", "6", "--cut-only"});
        ASSERT_EQ(d.Run.Status, 0) << d.Run.Err.toStdString();
        EXPECT_TRUE(d.Dxf.Folds.empty()) << join.toStdString();
        EXPECT_TRUE(d.Dxf.Marks.empty()) << join.toStdString();
        EXPECT_TRUE(SvgPaths(Group(d.Svg, "fold")).empty()) << join.toStdString();
    }
}

// --seam W and --join tab --join-width W cut the same tab.
TEST(Joins, TheTabIsTheSeamsGlueTab)
{
    const TDrawn seam = Drawn({"100", "200", "150", "--seam", "8", "--pieces", "2"});
    const TDrawn tab = Drawn({"100", "200", "150", "--join", "tab", "--join-width", "8", "--pieces", "2"});
    ASSERT_EQ(seam.Run.Status, 0);
    ASSERT_EQ(tab.Run.Status, 0);
    EXPECT_EQ(Group(seam.Svg, "cut"), Group(tab.Svg, "cut"));
    EXPECT_EQ(Group(seam.Svg, "fold"), Group(tab.Svg, "fold"));
}

// Every match mark of the pattern without notches (each tick's end on the
// edge and its way in) is a V in the outline with them: its mouth D wide
// across the mark's line, its tip D in from the edge, or from the
// allowance's free edge where the edge has one; no tick is left, and each
// piece is still one closed outline.
TEST(Joins, NotchesAreVsAtTheMatchMarks)
{
    struct Case {
        const TPartCase* Part;
        QStringList Join;
        int Pieces;
        double Allowance;  // mm: how far beyond the mark a notched free edge lies
        int Beyond;        // notches in allowances, per piece
    };
    const auto& parts = Parts();
    const double depth = 2;
    const std::vector<Case> cases = {
        {&parts[0], {"--pieces", "3"}, 3, 0, 0},
        {&parts[0], {"--pieces", "3", "--join", "lock", "--join-width", "4"}, 3, 6, 2},
        {&parts[0], {"--pieces", "3", "--join", "lap", "--join-width", "4"}, 3, 4, 1},
        {&parts[1], {}, 2, 0, 0},
        {&parts[1], {"--join", "flange", "--join-width", "5"}, 2, 5, 1},
        {&parts[2], {"--seam", "5"}, 3, 0, 0},  // a gore joins no neighbour: its seam has no mark
        {&parts[3], {"--pieces", "2"}, 2, 0, 0},
        {&parts[3], {"--pieces", "2", "--join", "flange", "--join-width", "8"}, 2, 8, 1},
    };
    for (const Case& c : cases) {
        const QStringList inputs = c.Part->Inputs + c.Join;
        const std::string name = inputs.join(' ').toStdString();
        const TDrawn plain = Drawn(inputs);
        const TDrawn d = Drawn(inputs + QStringList{"--notches", QString::number(depth)});
        ASSERT_EQ(plain.Run.Status, 0) << name << plain.Run.Err.toStdString();
        ASSERT_EQ(d.Run.Status, 0) << name << d.Run.Err.toStdString();
        const std::vector<TSegment> ticks = Ticks(plain);
        ASSERT_FALSE(ticks.empty()) << name;
        for (const TSegment& m : d.Dxf.Marks)
            EXPECT_GT(Length(m), 3 + 1e-9) << name << ": a tick is left";
        int beyond = 0;
        for (const TSegment& tick : ticks) {
            const TPoint2D at = tick.From;
            const double l = Length(tick);
            const TPoint2D in{(tick.To.X - at.X) / l, (tick.To.Y - at.Y) / l};
            // A V: a vertex of the outline where two lines meet, its mouth
            // their other ends.
            const auto notchedAt = [&](double out) {
                for (const TSegment& side : d.Cut)
                    for (const TPoint2D tip : {side.From, side.To}) {
                        if (side.IsArc || std::abs(std::hypot(tip.X - at.X, tip.Y - at.Y) - std::abs(depth - out)) > 1e-3)
                            continue;
                        std::vector<TPoint2D> mouth;
                        for (const TSegment& s : d.Cut)
                            for (const auto& [end, other] : {std::pair{s.From, s.To}, std::pair{s.To, s.From}})
                                if (!s.IsArc && std::hypot(end.X - tip.X, end.Y - tip.Y) < 1e-9)
                                    mouth.push_back(other);
                        if (mouth.size() != 2)
                            continue;
                        const TPoint2D mid{(mouth[0].X + mouth[1].X) / 2, (mouth[0].Y + mouth[1].Y) / 2};
                        const double off = std::hypot(mid.X - at.X, mid.Y - at.Y);
                        // The mouth on the mark, or the allowance's width
                        // straight across from it; the tip D in towards the
                        // mark (along it where the mouth is on it).
                        const TPoint2D way = out > 0 ? TPoint2D{(at.X - mid.X) / off, (at.Y - mid.Y) / off} : in;
                        if (std::abs(off - out) > 0.01 ||
                            std::hypot(tip.X - Plus(mid, way, depth).X, tip.Y - Plus(mid, way, depth).Y) > 0.01)
                            continue;
                        // The mouth's chord falls short of D by D^3 / 24 R^2
                        // on an edge of radius R.
                        EXPECT_NEAR(std::hypot(mouth[1].X - mouth[0].X, mouth[1].Y - mouth[0].Y), depth, 0.01) << name;
                        return true;
                    }
                return false;
            };
            if (c.Allowance > 0 && notchedAt(c.Allowance))
                ++beyond;
            else if (!notchedAt(0))
                ADD_FAILURE() << name << ": no notch at " << at.X << ", " << at.Y;
        }
        EXPECT_EQ(beyond, c.Beyond * c.Pieces) << name;
        const auto paths = SvgPaths(Group(d.Svg, "cut"));
        EXPECT_EQ(paths.size(), std::size_t(c.Pieces)) << name;
        for (const auto& path : paths)
            EXPECT_LT(std::hypot(path.back().To.x() - path.front().From.x(), path.back().To.y() - path.front().From.y()),
                      1e-6)
                << name;
    }
}

// An allowance or notches that do not fit are refused, naming the option
// and the most that fits: which fits, and a step more does not.
TEST(Joins, WhatDoesNotFitIsRefusedWithTheMostThatDoes)
{
    struct Case {
        QStringList Inputs;
        QString Key;
        double Most = 0;  // mm, to the unit's last digit, where a plain figure gives it
    };
    const std::vector<Case> cases = {
        {{"100", "200", "10", "--join", "lap", "--join-width", "50"}, "join-width"},  // a sector nearly round
        {{"100", "200", "10", "--join", "lock", "--join-width", "50"}, "join-width"},
        {{"100", "200", "10", "--join", "tab", "--join-width", "50"}, "join-width"},
        // A middle gore's bottom edge is a wave of height a = (D/2) tan 22.5°
        // and length pi D, bent in at its hollow to a radius (D/2)^2 / a =
        // 120.71 mm, which a flange as wide closes.
        {{"elbow", "100", "150", "90", "3", "--join", "flange", "--join-width", "200"}, "join-width", 120.7},
        // A third of the slant, hypot(150, 50) / 3.
        {{"100", "200", "150", "--notches", "100"}, "notches", 52.7},
        // No deeper than the flange.
        {{"100", "200", "150", "--join", "flange", "--join-width", "2", "--notches", "3"}, "notches", 2},
    };
    static const QRegularExpression most(QStringLiteral("([0-9.]+) mm 以下"));
    for (const Case& c : cases) {
        const std::string name = c.Inputs.join(' ').toStdString();
        const TRun refused = RunInProcess(c.Inputs);
        EXPECT_EQ(refused.Status, 2) << name;
        EXPECT_TRUE(refused.Err.startsWith("--" + c.Key + ": ")) << name << refused.Err.toStdString();
        const auto match = most.match(refused.Err);
        ASSERT_TRUE(match.hasMatch()) << name << refused.Err.toStdString();
        const double offered = match.captured(1).toDouble();
        EXPECT_GT(offered, 0) << name;
        if (c.Most > 0)
            EXPECT_DOUBLE_EQ(offered, c.Most) << name;
        QStringList fits = c.Inputs, over = c.Inputs;
        const qsizetype at = c.Inputs.indexOf("--" + c.Key) + 1;
        fits[at] = QString::number(offered);
        over[at] = QString::number(offered + 0.1);
        EXPECT_EQ(RunInProcess(fits).Status, 0) << name << " at " << offered;
        EXPECT_EQ(RunInProcess(over).Status, 2) << name << " at " << offered + 0.1;
    }
    // A join that is none of them.
    const TRun weld = RunInProcess({"100", "200", "150", "--join", "weld"});
    EXPECT_EQ(weld.Status, 2);
    EXPECT_TRUE(weld.Err.startsWith("--join: ")) << weld.Err.toStdString();
}

}  // namespace
