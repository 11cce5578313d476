// SPDX-License-Identifier: GPL-3.0-or-later
// The transition's and the hopper's development against the part in space,
// and their files as karvel-net writes them, read back.
// The oracle builds the rectangle, the round or the top rectangle and the
// faces in space itself and measures them there: the lines' lengths,
// distances across each flat face, each fan's angle as the sum of the angles
// between neighbouring generators, the area by fine triangles. Nothing of the
// development is copied: every developed length, distance, angle and area is
// held to those.

#include "dxf_outline.h"
#include "geometry/fitted_arcs.h"
#include "geometry/segment.h"
#include "pattern_fixture.h"
#include "space_vector.h"
#include "surface/transition.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <variant>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kLength = 1e-6;  // mm: the development is exact, this is room for rounding
constexpr double kFit = 0.0005;   // mm: the fitted top edge's tolerance
constexpr int kBends = 7;         // a fan's bend lines, at its eighths
constexpr int kSteps = 8 * 2500;  // a fan's generators summed in space

double Distance(TPoint2D a, TPoint2D b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

// A part in space, in millimetres. Top is the round's diameter, or with
// TopLength above 0 the top rectangle's width.
struct TPart {
    const char* Name;
    double Width, Length, Top, TopLength, Height, X, Y;
    TSeamLine First;
    int Pieces;

    bool Hopper() const { return TopLength > 0; }
    // The bottom's corners counterclockwise from (+, +); side s runs from
    // corner s - 1 to corner s and faces the angle s pi / 2.
    TVec Corner(int k) const
    {
        const double sx[] = {1, -1, -1, 1}, sy[] = {1, 1, -1, -1};
        return {sx[k % 4] * Width / 2, sy[k % 4] * Length / 2, 0};
    }
    TVec TopCorner(int k) const
    {
        const double sx[] = {1, -1, -1, 1}, sy[] = {1, 1, -1, -1};
        return {X + sx[k % 4] * Top / 2, Y + sy[k % 4] * TopLength / 2, Height};
    }
    TVec Round(double phi) const { return {X + Top / 2 * std::cos(phi), Y + Top / 2 * std::sin(phi), Height}; }
    // A seam line's ends: from the side's start, middle or end up to the
    // point of the round facing the side's way, or to the top side's start,
    // middle or end.
    TVec BottomOf(TSeamLine at) const
    {
        const TVec a = Corner(at.Side + 3), b = Corner(at.Side);
        return at.Place == TSeamLine::Start ? a : at.Place == TSeamLine::End ? b : (a + b) * 0.5;
    }
    TVec TopOf(TSeamLine at) const
    {
        if (!Hopper())
            return Round(at.Side * kPi / 2);
        const TVec a = TopCorner(at.Side + 3), b = TopCorner(at.Side);
        return at.Place == TSeamLine::Start ? a : at.Place == TSeamLine::End ? b : (a + b) * 0.5;
    }
    // The fan at corner k over its quarter of the round (or the first part
    // to of it) by many thin triangles: their area, and the angle at the
    // corner summed over them. Each sum falls short by the square of the
    // step: the sums over steps and over double steps, extrapolated.
    template <class F>
    double Summed(int k, double to, const F& between) const
    {
        double single = 0, twice = 0;
        for (int i = 0; i < kSteps * to; i += 2) {
            const TVec a = Round(Phi(k, i)) - Corner(k), b = Round(Phi(k, i + 1)) - Corner(k);
            const TVec c = Round(Phi(k, i + 2)) - Corner(k);
            single += between(a, b) + between(b, c);
            twice += between(a, c);
        }
        return (4 * single - twice) / 3;
    }
    double FanArea(int k) const
    {
        return Summed(k, 1, [](TVec a, TVec b) { return a.Cross(b).Length() / 2; });
    }
    double FanAngle(int k, double to = 1) const
    {
        return Summed(k, to, [](TVec a, TVec b) { return std::atan2(a.Cross(b).Length(), a.Dot(b)); });
    }
    double Phi(int k, int step) const { return (k + double(step) / kSteps) * kPi / 2; }
    double Area() const
    {
        double area = 0;
        for (int s = 0; s < 4; ++s) {
            const TVec a = Corner(s + 3), b = Corner(s);
            const TVec ta = TopOf({s, TSeamLine::Start}), tb = TopOf({s, TSeamLine::End});
            area += (b - a).Cross(ta - a).Length() / 2 + (tb - b).Cross(ta - b).Length() / 2;
            if (!Hopper())
                area += FanArea(s);
        }
        return area;
    }
    double TopEdge() const { return Hopper() ? 2 * (Top + TopLength) : kPi * Top; }

    TTransition Made() const
    {
        const TMadeTransition made = Hopper() ? TTransition::Hopper(Width, Length, Top, TopLength, Height, X, Y)
                                              : TTransition::Round(Width, Length, Top, Height, X, Y);
        EXPECT_TRUE(std::holds_alternative<TTransition>(made)) << Name;
        return std::get<TTransition>(made);
    }
};

// The run's outline: the bottom edge, the last seam line up, the top edge
// back (each fan fitted by arcs), the first seam line down.
std::vector<TSegment> Outline(const TTransition& t, const TDevelopedRun& run)
{
    std::vector<TSegment> outline;
    for (std::size_t i = 0; i + 1 < run.Bottom.size(); ++i)
        outline.push_back(TSegment::Line(run.Bottom[i], run.Bottom[i + 1]));
    outline.push_back(TSegment::Line(run.Lines.back().Line.Bottom, run.Lines.back().Line.Top));
    for (auto piece = run.Top.rbegin(); piece != run.Top.rend(); ++piece) {
        if (piece->Fan < 0) {
            outline.push_back(TSegment::Line(piece->To, piece->From));
            continue;
        }
        const TFanPlacement& fan = run.Fans[std::size_t(piece->Fan)];
        for (const TSegment& s : FittedArcs([&](double p) { return t.TopPoint(fan, p); },
                                            [&](double p) { return t.TopTangent(fan, p); }, fan.To, fan.From, kFit))
            outline.push_back(s);
    }
    outline.push_back(TSegment::Line(run.Lines.front().Line.Top, run.Lines.front().Line.Bottom));
    return outline;
}

double TopEdgeLength(const TTransition& t, const TDevelopedRun& run)
{
    double length = 0;
    for (const TTopPiece& piece : run.Top) {
        if (piece.Fan < 0) {
            length += Distance(piece.From, piece.To);
            continue;
        }
        const TFanPlacement& fan = run.Fans[std::size_t(piece.Fan)];
        for (const TSegment& s : FittedArcs([&](double p) { return t.TopPoint(fan, p); },
                                            [&](double p) { return t.TopTangent(fan, p); }, fan.From, fan.To, kFit))
            length += SegmentLength(s);
    }
    return length;
}

const TPart kParts[] = {
    {"square, centred", 400, 400, 300, 0, 300, 0, 0, {0, TSeamLine::Middle}, 1},
    {"oblong, centred, two pieces", 600, 400, 300, 0, 500, 0, 0, {3, TSeamLine::Middle}, 2},
    {"oblong, offset +x +y, four pieces", 600, 400, 300, 0, 500, 100, 60, {0, TSeamLine::Middle}, 4},
    {"offset -x -y, seam at a corner", 600, 400, 250, 0, 400, -150, -80, {1, TSeamLine::End}, 1},
    {"round larger than the sides", 400, 300, 450, 0, 300, 0, 0, {1, TSeamLine::Middle}, 2},
    {"round over a side, seam at a corner", 600, 400, 200, 0, 300, 280, 0, {0, TSeamLine::Start}, 2},
    {"tall", 300, 200, 150, 0, 3000, 20, 0, {2, TSeamLine::Middle}, 1},
    {"flat, four pieces", 600, 400, 300, 0, 5, 0, 0, {1, TSeamLine::Middle}, 4},
    {"flat, the round close by the corners in plan", 400, 400, 560, 0, 2, 0, 0, {0, TSeamLine::Middle}, 1},
    {"a billionth of its width tall, the apexes over the sides' middles", 600, 600, 600, 0, 601e-9, 0, 0,
     {0, TSeamLine::Middle}, 2},
    {"hopper, centred", 600, 400, 300, 200, 400, 0, 0, {0, TSeamLine::Middle}, 1},
    {"hopper, offset, four pieces", 800, 500, 200, 150, 600, 200, -100, {3, TSeamLine::Middle}, 4},
    {"hopper, top larger, seam at a corner", 300, 300, 500, 400, 200, 30, 0, {2, TSeamLine::End}, 2},
};

class TransitionDevelopment : public testing::TestWithParam<TPart> {};

TEST_P(TransitionDevelopment, KeepsEveryLengthAndAreaOfThePartInSpace)
{
    const TPart& part = GetParam();
    const TTransition t = part.Made();
    const std::vector<TSeamLine> seams = SeamLines(part.First, part.Pieces);
    ASSERT_EQ(int(seams.size()), part.Pieces);
    double area = 0, top = 0, bottom = 0;
    for (int k = 0; k < part.Pieces; ++k) {
        SCOPED_TRACE(std::string(part.Name) + ", piece " + std::to_string(k));
        const TDevelopedRun run = t.Develop(seams[std::size_t(k)], seams[std::size_t(k + 1) % seams.size()], kBends);
        // The frame: the first seam line up +Y from the origin.
        const TDevelopedLine& seam = run.Lines.front().Line;
        EXPECT_EQ(seam.Bottom, (TPoint2D{0, 0}));
        EXPECT_NEAR(seam.Top.X, 0, kLength);
        EXPECT_EQ(run.Lines.back().At, seams[std::size_t(k + 1) % seams.size()]);
        // Every line keeps its true length, one shorter than a millimetre
        // to as many digits.
        for (const TLoopLine& line : run.Lines) {
            const double inSpace = (part.TopOf(line.At) - part.BottomOf(line.At)).Length();
            EXPECT_NEAR(Distance(line.Line.Bottom, line.Line.Top), inSpace, kLength * std::min(1.0, inSpace))
                << line.At.Index();
            EXPECT_NEAR(line.Line.Length, inSpace, kLength) << line.At.Index();
        }
        // Between two lines: a flat face, all of whose corners lie as far
        // apart as in space (edges and diagonals), or a fan about its corner,
        // turned clockwise by its angle in space, its bend lines at their
        // true lengths and turned by their share of it.
        std::size_t fans = 0;
        for (std::size_t i = 0; i + 1 < run.Lines.size(); ++i) {
            const TLoopLine &a = run.Lines[i], &b = run.Lines[i + 1];
            if (!part.Hopper() && a.At.Place == TSeamLine::End) {
                const int corner = a.At.Side;
                ASSERT_LT(fans, run.Fans.size());
                EXPECT_EQ(run.Fans[fans].Corner, corner);
                EXPECT_EQ(a.Line.Bottom, b.Line.Bottom);
                const TPoint2D tip = a.Line.Bottom;
                const auto turned = [&](TPoint2D p) {
                    const TPoint2D u{a.Line.Top.X - tip.X, a.Line.Top.Y - tip.Y}, v{p.X - tip.X, p.Y - tip.Y};
                    return std::atan2(u.X * v.Y - u.Y * v.X, u.X * v.X + u.Y * v.Y);
                };
                // A fan may turn by more than half a turn: the angles modulo a turn.
                const auto off = [&](TPoint2D p, double angle) { return std::remainder(turned(p) + angle, 2 * kPi); };
                EXPECT_NEAR(off(b.Line.Top, part.FanAngle(corner)), 0, 1e-9) << "fan " << corner;
                for (int j = 1; j <= kBends; ++j) {
                    const TDevelopedLine& bend = run.Bends[fans * kBends + std::size_t(j - 1)];
                    const double inSpace = (part.Round(part.Phi(corner, kSteps * j / 8)) - part.Corner(corner)).Length();
                    EXPECT_EQ(bend.Bottom, tip);
                    EXPECT_NEAR(Distance(bend.Bottom, bend.Top), inSpace, kLength) << "bend " << j;
                    EXPECT_NEAR(bend.Length, inSpace, kLength) << "bend " << j;
                    EXPECT_NEAR(off(bend.Top, part.FanAngle(corner, j / 8.0)), 0, 1e-9) << "bend " << j;
                }
                ++fans;
                continue;
            }
            const TPoint2D developed[] = {a.Line.Bottom, a.Line.Top, b.Line.Bottom, b.Line.Top};
            const TVec inSpace[] = {part.BottomOf(a.At), part.TopOf(a.At), part.BottomOf(b.At), part.TopOf(b.At)};
            for (int m = 0; m < 4; ++m)
                for (int n = m + 1; n < 4; ++n)
                    EXPECT_NEAR(Distance(developed[m], developed[n]), (inSpace[m] - inSpace[n]).Length(), kLength)
                        << "face after line " << a.At.Index() << ", corners " << m << ' ' << n;
        }
        EXPECT_EQ(fans, run.Fans.size());
        EXPECT_EQ(run.Bends.size(), fans * kBends);
        // Piece by piece, the seams match.
        const TDevelopedRun next =
            t.Develop(seams[std::size_t(k + 1) % seams.size()], seams[std::size_t(k + 2) % seams.size()], kBends);
        const TDevelopedLine &end = run.Lines.back().Line, &start = next.Lines.front().Line;
        EXPECT_NEAR(Distance(end.Bottom, end.Top), Distance(start.Bottom, start.Top), kLength);
        area += OutlineArea(Outline(t, run));
        top += TopEdgeLength(t, run);
        for (std::size_t i = 0; i + 1 < run.Bottom.size(); ++i)
            bottom += Distance(run.Bottom[i], run.Bottom[i + 1]);
    }
    const double inSpace = part.Area();
    EXPECT_NEAR(area, inSpace, 1e-6 * inSpace) << part.Name;
    EXPECT_NEAR(t.LateralArea(), inSpace, 1e-6 * inSpace) << part.Name;
    EXPECT_NEAR(top, part.TopEdge(), 1e-6 * part.TopEdge()) << part.Name;
    EXPECT_NEAR(bottom, 2 * (part.Width + part.Length), kLength) << part.Name;
}

TEST_P(TransitionDevelopment, MeasuresEachFacesHeightAsTheDropFromItsTopToItsSide)
{
    const TPart& part = GetParam();
    const TTransition t = part.Made();
    for (int s = 0; s < 4; ++s) {
        // The top's point less its part along the side.
        const TVec a = part.Corner(s + 3), along = part.Corner(s) - a, up = part.TopOf({s, TSeamLine::Start}) - a;
        const TVec drop = up - along * (up.Dot(along) / along.Dot(along));
        EXPECT_NEAR(t.FaceHeight(s), drop.Length(), kLength) << part.Name << ", side " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, TransitionDevelopment, testing::ValuesIn(kParts), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.Name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(TransitionDevelopment, GeneratorsOfEveryFanKeepTheirLengthsInSpace)
{
    const TPart part = kParts[2];
    const TTransition t = part.Made();
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= kSteps; step += kSteps / 16) {
            const double phi = part.Phi(corner, step);
            EXPECT_NEAR(t.GeneratorLength(corner, phi), (part.Round(phi) - part.Corner(corner)).Length(), kLength)
                << corner << ' ' << step;
        }
}

struct TRefused {
    const char* Name;
    TMadeTransition Made;
    TTransitionFault Reason;
    TTransitionInput Input;
    double Limit;
};

TEST(TransitionRefusal, NamesTheInputAndItsLimit)
{
    using enum TTransitionFault;
    using enum TTransitionInput;
    const double nan = std::nan(""), inf = INFINITY;
    // The corner (300, 200) lies 150 mm from (210, 80) in plan; from
    // (211, 80), hypot(89, 120).
    const TRefused cases[] = {
        {"width 0", TTransition::Round(0, 400, 300, 500, 0, 0), NotPositive, Width, 0},
        {"length below 0", TTransition::Round(600, -1, 300, 500, 0, 0), NotPositive, Length, 0},
        {"diameter no number", TTransition::Round(600, 400, nan, 500, 0, 0), NotPositive, Diameter, 0},
        {"height 0", TTransition::Round(600, 400, 300, 0, 0, 0), NotPositive, Height, 0},
        {"height too small", TTransition::Round(600, 400, 300, 1e-101, 0, 0), OutOfRange, Height, 1e-100},
        {"height below a billionth of the width", TTransition::Round(600, 400, 300, 500e-9, 0, 0), TooFlat, Height,
         600e-9},
        {"hopper height below a billionth of the offset", TTransition::Hopper(600, 400, 300, 200, 1, 2e9, 0), TooFlat,
         Height, 2},
        {"width too large", TTransition::Round(1e101, 400, 300, 500, 0, 0), OutOfRange, Width, 1e100},
        {"offset infinite", TTransition::Round(600, 400, 300, 500, inf, 0), OutOfRange, OffsetX, 1e100},
        {"offset no number", TTransition::Round(600, 400, 300, 500, 0, nan), OutOfRange, OffsetY, 1e100},
        {"round on the corners", TTransition::Round(400, 400, 2 * std::hypot(200.0, 200.0), 300, 0, 0),
         RoundOverCorner, Diameter, 2 * std::hypot(200.0, 200.0)},
        {"round past the corners", TTransition::Round(400, 400, 600, 300, 0, 0), RoundOverCorner, Diameter,
         2 * std::hypot(200.0, 200.0)},
        {"offset onto a corner", TTransition::Round(600, 400, 300, 500, 210, 80), RoundOverCorner, Diameter, 300},
        {"offset past a corner", TTransition::Round(600, 400, 300, 500, 211, 80), RoundOverCorner, Diameter,
         2 * std::hypot(89.0, 120.0)},
        {"hopper top width 0", TTransition::Hopper(600, 400, 0, 200, 400, 0, 0), NotPositive, TopWidth, 0},
        {"hopper top length below 0", TTransition::Hopper(600, 400, 300, -5, 400, 0, 0), NotPositive, TopLength, 0},
        {"hopper height below 0", TTransition::Hopper(600, 400, 300, 200, -1, 0, 0), NotPositive, Height, 0},
        {"hopper offset too large", TTransition::Hopper(600, 400, 300, 200, 400, -2e100, 0), OutOfRange, OffsetX,
         1e100},
    };
    for (const TRefused& c : cases) {
        ASSERT_TRUE(std::holds_alternative<TTransitionRefusal>(c.Made)) << c.Name;
        const TTransitionRefusal& refusal = std::get<TTransitionRefusal>(c.Made);
        EXPECT_EQ(refusal.Reason, c.Reason) << c.Name;
        EXPECT_EQ(refusal.Input, c.Input) << c.Name;
        EXPECT_DOUBLE_EQ(refusal.Limit, c.Limit) << c.Name;
    }
}

TEST(TransitionRefusal, JustInsideTheLimitsThePartIsMade)
{
    const std::pair<const char*, TMadeTransition> cases[] = {
        {"round just inside the corners", TTransition::Round(400, 400, 2 * std::hypot(200.0, 200.0) - 1e-9, 300, 0, 0)},
        {"offset just short of a corner", TTransition::Round(600, 400, 300, 500, 209.999, 80)},
        {"height a millionth of the width", TTransition::Round(600, 400, 300, 600e-6, 0, 0)},
        {"offset at the largest", TTransition::Hopper(600, 400, 300, 200, 1e92, 1e100, 0)},
    };
    for (const auto& [name, made] : cases)
        EXPECT_TRUE(std::holds_alternative<TTransition>(made)) << name;
}

// The files: karvel-net's DXF read back by ezdxf, held to the same part in
// space. The outlines' areas add up to the part's, their lengths to its
// edges and both sides of every seam, and each bend line is a line of the
// part at its true length: the fans' generators at equal steps and the
// lines where fans meet the flat faces.
struct TFileCase {
    TPart Part;
    QStringList Options;
    int BendsPerFan = 0;
    double Grow = 0;  // mm each developed size across lies off the typed one (a sheet's middle)
};

class TransitionFiles : public testing::TestWithParam<TFileCase> {};

TEST_P(TransitionFiles, AddUpToThePartInSpace)
{
    const TFileCase& c = GetParam();
    const TPart& part = c.Part;
    const QString unit = c.Options.contains(u"in") ? QStringLiteral("in") : QStringLiteral("mm");
    const double mm = unit == u"in" ? 25.4 : 1;
    const auto typed = [&](double value) { return QString::number(value / mm, 'g', 17); };
    const auto across = [&](double value) { return typed(value - c.Grow); };
    QStringList arguments = part.Hopper() ? QStringList{"hopper", across(part.Width), across(part.Length), across(part.Top),
                                                        across(part.TopLength), typed(part.Height)}
                                          : QStringList{"transition", across(part.Width), across(part.Length), across(part.Top),
                                                        typed(part.Height)};
    const char* const sides[] = {"+x", "+y", "-x", "-y"};
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("t.dxf"));
    arguments << "--offset" << typed(part.X) + u',' + typed(part.Y) << "--pieces" << QString::number(part.Pieces)
              << "--seam-at" << (part.First.Place == TSeamLine::Middle ? "side" : "corner") << "--seam-side"
              << sides[part.First.Side] << "--bend-lines"
              << QString::number(c.BendsPerFan) << "--dxf" << dxf << "--json" << c.Options;
    const TRun run = RunInProcess(arguments);
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const TDxfPattern read = ReadDxf(dxf, mm);
    double area = 0, length = 0;
    if (part.Hopper()) {
        // Straight edges alone, each its own line: every piece's outline
        // runs counterclockwise, so their areas add up line by line.
        EXPECT_TRUE(read.Cuts.empty());
        for (const TSegment& s : read.CutParts) {
            EXPECT_FALSE(s.IsArc);
            area += (s.From.X * s.To.Y - s.To.X * s.From.Y) / 2;
            length += Distance(s.From, s.To);
        }
    } else {
        ASSERT_EQ(int(read.Cuts.size()), part.Pieces);
        for (const TOutline& outline : read.Cuts) {
            area += outline.Area();
            length += outline.Length();
        }
    }
    const double area3 = part.Area();
    EXPECT_NEAR(area, area3, 1e-6 * area3);
    const QJsonObject json = QJsonDocument::fromJson(run.OutBytes).object();
    EXPECT_NEAR(json["lateralArea"].toDouble() * mm * mm, area3, 1e-6 * area3);
    EXPECT_NEAR(json["topEdge"].toDouble() * mm, part.TopEdge(), 1e-6 * part.TopEdge());
    // Every seam is cut on both its sides.
    double edges = 2 * (part.Width + part.Length) + part.TopEdge();
    const int first = part.First.Index();
    for (int k = 0; k < part.Pieces; ++k) {
        const TSeamLine seam = TSeamLine::OfIndex(first + 12 / part.Pieces * k);
        edges += 2 * (part.TopOf(seam) - part.BottomOf(seam)).Length();
    }
    EXPECT_NEAR(length, edges, 1e-6 * edges);

    // The lines of the part where a fan meets a face, and its fans' generators.
    std::vector<double> lines;
    for (int line = 0; line < 12; ++line) {
        const TSeamLine at = TSeamLine::OfIndex(line);
        const bool seam = (line - first + 12) % (12 / part.Pieces) == 0;
        if (at.Place != TSeamLine::Middle && !seam && !(part.Hopper() && at.Place == TSeamLine::Start))
            lines.push_back((part.TopOf(at) - part.BottomOf(at)).Length());
    }
    for (int k = 0; !part.Hopper() && k < 4; ++k)
        for (int j = 1; j <= c.BendsPerFan; ++j)
            lines.push_back((part.Round((k + double(j) / (c.BendsPerFan + 1)) * kPi / 2) - part.Corner(k)).Length());
    ASSERT_EQ(read.Bends.size(), lines.size());
    std::vector<double> drawn;
    for (const TSegment& bend : read.Bends)
        drawn.push_back(Distance(bend.From, bend.To));
    std::sort(drawn.begin(), drawn.end());
    std::sort(lines.begin(), lines.end());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NEAR(drawn[i], lines[i], 0.01) << "line " << i;
    ASSERT_TRUE(json["bendLines"].isArray() || lines.empty());
    EXPECT_EQ(json["bendLines"].toArray().size(), qsizetype(lines.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TransitionFiles,
    testing::Values(TFileCase{{"square", 400, 400, 300, 0, 300, 0, 0, {0, TSeamLine::Middle}, 1}, {}, 3},
                    TFileCase{{"offset, halves", 600, 400, 300, 0, 500, 80, -40, {0, TSeamLine::Middle}, 2}, {}, 2},
                    TFileCase{{"tall", 300, 200, 150, 0, 3000, 20, 0, {2, TSeamLine::Middle}, 1}, {}, 2},
                    TFileCase{{"flat, quarters", 600, 400, 300, 0, 5, 0, 0, {1, TSeamLine::Middle}, 4}, {}, 2},
                    TFileCase{{"offset, seam on -y", 600, 400, 300, 0, 500, 80, -40, {3, TSeamLine::Middle}, 1}, {}, 2},
                    TFileCase{{"quarters from the +y side's corner", 600, 400, 300, 0, 500, -60, 30, {1, TSeamLine::End}, 4}, {}, 1},
                    TFileCase{{"a 4 mm sheet typed inside", 604, 404, 304, 0, 500, 80, -40, {2, TSeamLine::Middle}, 2},
                              {"--thickness", "4", "--measured", "inside"}, 2, 4},
                    TFileCase{{"a 3 mm sheet typed outside", 597, 397, 297, 0, 500, 0, 0, {0, TSeamLine::Middle}, 1},
                              {"--thickness", "3", "--measured", "outside"}, 2, -3},
                    TFileCase{{"round larger, quarters at the corners", 500, 500, 600, 0, 300, 0, 0, {0, TSeamLine::End}, 4},
                              {}, 1},
                    TFileCase{{"inches", 24 * 25.4, 16 * 25.4, 12 * 25.4, 0, 20 * 25.4, 0, 0, {0, TSeamLine::Middle}, 1},
                              {"--unit", "in"}, 4},
                    TFileCase{{"hopper, offset", 600, 400, 200, 150, 500, 50, 30, {0, TSeamLine::Middle}, 1}, {}, 0},
                    TFileCase{{"hopper, a 2 mm sheet typed outside, seam on -x", 598, 398, 198, 148, 500, 50, 30,
                               {2, TSeamLine::End}, 2}, {"--thickness", "2", "--measured", "outside"}, 0, -2},
                    TFileCase{{"hopper, quarters", 800, 500, 200, 150, 600, 200, -100, {0, TSeamLine::Middle}, 4}, {}, 0}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.Part.Name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Turned over, the round below, the part is the same upside down: the same
// outlines, its ends' labels changed places, and the report says so.
TEST(TransitionFiles, TurnedOverIsTheSamePatternItsEndsNamedTheOtherWay)
{
    QTemporaryDir dir;
    const QStringList part{"transition", "600", "400", "300", "500", "--offset", "50,-20", "--lang", "en"};
    const auto read = [&](const QStringList& more, const char* name) {
        const QString dxf = dir.filePath(QString::fromLatin1(name));
        const TRun run = RunInProcess(part + more + QStringList{"--dxf", dxf, "--json"});
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(run.OutBytes).object()["turnedOver"].toBool(), !more.isEmpty());
        return ReadDxf(dxf, 1);
    };
    const TDxfPattern upright = read({}, "upright.dxf"), over = read({"--turned-over"}, "over.dxf");
    ASSERT_EQ(upright.Cuts.size(), over.Cuts.size());
    for (std::size_t k = 0; k < upright.Cuts.size(); ++k)
        EXPECT_EQ(upright.Cuts[k].Points, over.Cuts[k].Points);
    const auto at = [](const TDxfPattern& p, const char* words) {
        const auto text = std::find_if(p.Texts.begin(), p.Texts.end(), [&](const TDxfText& t) { return t.Text == words; });
        EXPECT_NE(text, p.Texts.end()) << words;
        return text == p.Texts.end() ? TPoint2D{} : text->At;
    };
    EXPECT_EQ(at(over, "top"), at(upright, "bottom"));
    EXPECT_EQ(at(over, "bottom"), at(upright, "top"));
}

// What makes no part, or no pattern as asked, is refused with what would.
TEST(TransitionFiles, RefuseWhatMakesNoPattern)
{
    const struct {
        QStringList Arguments;
        const char* Says;
    } cases[] = {
        {{"transition", "600", "400", "300", "500", "--pieces", "3"}, "1、2 か 4"},
        {{"transition", "600", "400", "500", "500", "--offset", "100,100"}, "447.2 mm 未満"},
        {{"transition", "0", "400", "300", "500"}, "0 より大きく"},
        {{"transition", "600", "400", "300", "500", "--top-slope", "10"}, "水平"},
        {{"transition", "600", "400", "300", "500", "--thickness", "150", "--measured", "outside"}, "150.0 mm 未満"},
        {{"hopper", "600", "400", "300", "200", "500", "--thickness", "200"}, "200.0 mm 未満"},
        // The inner surface's round reaches the corners first: typed inside,
        // at the typed part's limit, 400 √2; typed on the middle, the inner
        // surface 3 mm smaller across, at 397 √2 + 3.
        {{"transition", "400", "400", "566", "500", "--thickness", "3", "--measured", "inside"}, "565.7 mm 未満"},
        {{"transition", "400", "400", "565", "500", "--thickness", "3"}, "564.4 mm 未満"},
        {{"transition", "600", "400", "300", "500", "--seam-side", "+z"}, "--seam-side"},
        {{"100", "200", "150", "--seam-side", "-y"}, "辺がありません"},
        {{"elbow", "100", "150", "90", "4", "--seam-side", "+y"}, "--seam-side"},
        {{"hopper", "600", "400", "200", "150"}, "五つ"},
        {{"100", "200", "150", "--offset", "10,5"}, "+x の向きにだけ"},
        {{"100", "200", "150", "--turned-over"}, "大きい方を上面"},
        // Flat with its round over a corner's side: in one piece it would lie over itself.
        {{"transition", "583", "722", "247", "21", "--offset", "151,41", "--seam-at", "corner"}, "2 か 4"},
    };
    for (const auto& c : cases) {
        const TRun run = RunInProcess(c.Arguments);
        EXPECT_EQ(run.Status, 2) << c.Arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Says))) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
    }
    // On a sheet the fewest pieces that make a pattern are weighed.
    const TRun sheet = RunInProcess({"transition", "583", "722", "247", "21", "--offset", "151,41", "--seam-at", "corner",
                                     "--sheet", "1220x2440", "--json"});
    ASSERT_EQ(sheet.Status, 0) << sheet.Err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(sheet.OutBytes).object()["sheets"].toObject()["pieces"].toInt(), 2);
}
}  // namespace
