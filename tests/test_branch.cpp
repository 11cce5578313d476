// SPDX-License-Identifier: GPL-3.0-or-later
// The pipe branch held to the two pipes in space: the test builds the main
// pipe and the branch itself, finds where each generator of the branch
// enters the main pipe by bisection, and sums the chords of that curve.
// karvel-net's DXF, read back by ezdxf, must keep its length in both the
// branch's cut edge and the hole's outline, the branch's lateral area, and
// each numbered generator's true length.

#include "dxf_outline.h"
#include "geometry/polygon.h"
#include "pages/part_model.h"
#include "pattern_fixture.h"
#include "shapes/shape_registry.h"
#include "space_vector.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace {
constexpr double kPi = std::numbers::pi;

// Two pipes in space, in millimetres: the main about the x axis, radius R;
// the branch, radius r, about the axis through (0, E, 0) at A to it in the
// xz plane, its free end square to its axis L from there. Its generators
// are numbered by their angle phi round it from the heel, the obtuse side,
// growing to the right of one who looks at the branch from outside, its
// free end up.
struct TPipes {
    double R, r, A, E, L;
    TVec Axis() const { return {std::cos(A), 0, std::sin(A)}; }
    TVec Heel() const { return {-std::sin(A), 0, std::cos(A)}; }
    TVec Right() const { return Axis().Cross(Heel()); }  // seen from outside the heel
    TVec Foot(double phi) const
    {
        return TVec{0, E, 0} + Heel() * (r * std::cos(phi)) + Right() * (r * std::sin(phi));
    }
    bool InsideMain(TVec p) const { return p.Y * p.Y + p.Z * p.Z < R * R; }
    // Where the generator enters the main pipe, found by bisection from the
    // free end, which lies outside it, to where it dips below the main's axis.
    TVec Meeting(double phi) const
    {
        const TVec foot = Foot(phi);
        double out = L, in = -foot.Z / std::sin(A);
        for (int i = 0; i < 200; ++i) {
            const double mid = (out + in) / 2;
            (InsideMain(foot + Axis() * mid) ? in : out) = mid;
        }
        return foot + Axis() * out;
    }
    double Length(double phi) const { return (Foot(phi) + Axis() * L - Meeting(phi)).Length(); }
};

constexpr int kSamples = 40000;

// The curve where the pipes meet: its length in space, its extent along
// the main's axis and round it (R times the angle), and, unrolled on a
// branch radius rho, the length of the developed edge and the area under
// the generators.
struct TCurveFacts {
    double Space = 0, Along = 0, Round = 0, Developed = 0, Area = 0;
};
TCurveFacts FactsOf(const TPipes& p, double rho)
{
    TCurveFacts f;
    double xLo = INFINITY, xHi = -INFINITY, tLo = INFINITY, tHi = -INFINITY;
    TVec last = p.Meeting(0);
    double lastLength = p.Length(0);
    for (int i = 1; i <= kSamples; ++i) {
        const double phi = 2 * kPi * i / kSamples;
        const TVec m = p.Meeting(phi);
        const double length = p.Length(phi);
        f.Space += (m - last).Length();
        f.Developed += std::hypot(rho * 2 * kPi / kSamples, length - lastLength);
        f.Area += rho * 2 * kPi / kSamples * length;
        xLo = std::min(xLo, m.X), xHi = std::max(xHi, m.X);
        const double theta = std::atan2(m.Y, m.Z);
        tLo = std::min(tLo, theta), tHi = std::max(tHi, theta);
        last = m, lastLength = length;
    }
    f.Along = xHi - xLo;
    f.Round = p.R * (tHi - tLo);
    return f;
}

struct TBranchCase {
    const char* Name;
    QStringList Arguments;  // the numbers and options as typed
    TPipes Pipes;           // the surfaces that meet, mm
    double Rho;             // mm, the radius the branch is unrolled on
    double Seam;            // the seam's generator
    int Bends;
};

class BranchFiles : public testing::TestWithParam<TBranchCase> {};

TEST_P(BranchFiles, KeepTheCurveWhereThePipesMeet)
{
    const TBranchCase& c = GetParam();
    const qsizetype unit = c.Arguments.indexOf(u"--unit");
    const double mm = unit >= 0 && c.Arguments[unit + 1] == u"in" ? 25.4 : 1;
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("b.dxf"));
    const TRun run = RunInProcess(QStringList{"branch"} + c.Arguments +
                                  QStringList{"--bend-lines", QString::number(c.Bends), "--dxf", dxf, "--json"});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.OutBytes).object();
    const TDxfPattern read = ReadDxf(dxf, mm);
    const TPipes& p = c.Pipes;
    const TCurveFacts f = FactsOf(p, c.Rho);

    // The branch's pieces' outlines and the hole's, in that order; the
    // rectangle round the hole is no cut.
    const int pieces = c.Arguments.contains(u"--pieces") ? c.Arguments[c.Arguments.indexOf(u"--pieces") + 1].toInt() : 1;
    ASSERT_EQ(int(read.Cuts.size()), pieces + 1);
    const TOutline& hole = read.Cuts.back();
    // Every piece's cut edge, its two seams and its free end.
    double length = 0, area = 0, seams = 0;
    for (int k = 0; k < pieces; ++k) {
        length += read.Cuts[std::size_t(k)].Length();
        area += read.Cuts[std::size_t(k)].Area();
        seams += 2 * p.Length(c.Seam + 2 * kPi * k / pieces);
    }
    EXPECT_NEAR(length - seams - 2 * kPi * c.Rho, f.Developed, 0.01);
    EXPECT_NEAR(json["cutEdge"].toDouble() * mm, f.Developed, 0.01);
    EXPECT_NEAR(hole.Length(), f.Space, 0.01);
    EXPECT_NEAR(json["holeEdge"].toDouble() * mm, f.Space, 0.01);
    if (c.Rho == p.r)
        EXPECT_NEAR(f.Developed, f.Space, 1e-3);  // unrolled on the surface that meets: the same curve
    EXPECT_NEAR(area, f.Area, 1e-6 * f.Area);
    EXPECT_NEAR(json["lateralArea"].toDouble() * mm * mm, f.Area, 1e-6 * f.Area);
    EXPECT_NEAR(json["holeWidth"].toDouble() * mm, f.Round, 0.01);
    EXPECT_NEAR(json["holeLength"].toDouble() * mm, f.Along, 0.01);
    // The rectangle of the main's surface round the hole, 20 mm out from
    // it on every side, is scribed: the template's marks, right of the branch.
    TBox left, marks, cut;
    for (int k = 0; k < pieces; ++k)
        for (const TSegment& s : read.Cuts[std::size_t(k)].Parts)
            left.Add(s);
    for (const TSegment& s : read.Marks)
        if (s.From.X > left.Right)
            marks.Add(s);
    for (const TSegment& s : hole.Parts)
        cut.Add(s);
    for (const double margin : {cut.Left - marks.Left, marks.Right - cut.Right, cut.Bottom - marks.Bottom, marks.Top - cut.Top})
        EXPECT_NEAR(margin, kHoleMargin, 1e-3);

    // Each numbered generator at its true length, from the seam round to the right.
    const QJsonArray lines = json["bendLines"].toArray();
    ASSERT_EQ(lines.size(), c.Bends);
    ASSERT_EQ(int(read.Bends.size()), c.Bends);
    std::vector<double> drawn, true3;
    for (int i = 0; i < c.Bends; ++i) {
        const double length = p.Length(c.Seam + 2 * kPi * (i + 0.5) / c.Bends);
        EXPECT_NEAR(lines[i]["length"].toDouble() * mm, length, 0.01) << "line " << i + 1;
        true3.push_back(length);
        drawn.push_back(SegmentLength(read.Bends[std::size_t(i)]));
    }
    std::sort(drawn.begin(), drawn.end());
    std::sort(true3.begin(), true3.end());
    for (int i = 0; i < c.Bends; ++i)
        EXPECT_NEAR(drawn[std::size_t(i)], true3[std::size_t(i)], 0.01);
}

constexpr double kDeg = kPi / 180;

INSTANTIATE_TEST_SUITE_P(
    Branches, BranchFiles,
    testing::Values(
        TBranchCase{"equal tee", {"200", "200", "90", "250"}, {100, 100, 90 * kDeg, 0, 250}, 100, 0, 8},
        TBranchCase{"tee", {"200", "100", "90", "250"}, {100, 50, 90 * kDeg, 0, 250}, 50, 0, 6},
        TBranchCase{"lateral at 30", {"200", "100", "30", "400"}, {100, 50, 30 * kDeg, 0, 400}, 50, 0, 8},
        TBranchCase{"lateral at 45, seam on the throat", {"200", "100", "45", "300", "--seam-at", "throat"},
                    {100, 50, 45 * kDeg, 0, 300}, 50, kPi, 5},
        TBranchCase{"lateral at 60 in two pieces", {"300", "150", "60", "300", "--pieces", "2"},
                    {150, 75, 60 * kDeg, 0, 300}, 75, 0, 0},
        TBranchCase{"offset tee", {"200", "100", "90", "250", "--offset", "30"}, {100, 50, 90 * kDeg, 30, 250}, 50, 0, 7},
        TBranchCase{"offset lateral, seam on the side", {"200", "80", "45", "300", "--offset", "40", "--seam-at", "side"},
                    {100, 40, 45 * kDeg, 40, 300}, 40, kPi / 2, 9},
        TBranchCase{"on the main's tangent", {"200", "100", "90", "250", "--offset", "50"}, {100, 50, 90 * kDeg, 50, 250}, 50, 0, 8},
        TBranchCase{"lateral on the tangent", {"200", "100", "60", "300", "--offset", "50", "--seam-at", "side"},
                    {100, 50, 60 * kDeg, 50, 300}, 50, kPi / 2, 12},
        TBranchCase{"on the other tangent", {"200", "100", "45", "300", "--offset", "-50,0", "--seam-at", "throat"},
                    {100, 50, 45 * kDeg, -50, 300}, 50, kPi, 8},
        TBranchCase{"inches", {"8", "4", "45", "12", "--unit", "in"},
                    {4 * 25.4, 2 * 25.4, 45 * kDeg, 0, 12 * 25.4}, 2 * 25.4, 0, 4},
        // Set on, 3 mm thick, typed outside: the branch's inside (94 across)
        // meets the main's outside (200 across); unrolled on its middle, 97.
        TBranchCase{"set on, 3 mm", {"200", "100", "90", "250", "--thickness", "3", "--measured", "outside"},
                    {100, 47, 90 * kDeg, 0, 250}, 48.5, 0, 6},
        // Set in: the branch's outside (100) meets the main's inside (194).
        TBranchCase{"set in, 3 mm", {"200", "100", "60", "300", "--thickness", "3", "--measured", "outside", "--fit", "in"},
                    {97, 50, 60 * kDeg, 0, 300}, 48.5, 0, 6}),
    [](const auto& info) {
        std::string name;
        for (const char ch : std::string(info.param.Name))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// With --cut-only the hole alone is drawn of the template; on a sheet the
// template keeps its whole rectangle, which no other part enters.
TEST(BranchFiles, CutOnlyCutsTheHoleAndTheSheetKeepsTheTemplatesRoom)
{
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("cut.dxf"));
    const TRun run = RunInProcess({"branch", "200", "100", "45", "300", "--cut-only", "--dxf", dxf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const TDxfPattern read = ReadDxf(dxf, 1);
    EXPECT_EQ(read.Cuts.size(), 2u);
    EXPECT_TRUE(read.Marks.empty());
    EXPECT_TRUE(read.Texts.empty());

    TPatternOptions options;
    SetPatternOption(options, QStringLiteral("sheet"), QStringLiteral("700x400"));
    const TShapeKind& kind = *ShapeKindNamed(QStringLiteral("branch"));
    const QMap<QString, QString> typed{{"main", "200"}, {"branch", "100"}, {"branch-angle", "90"}, {"branch-length", "150"}, {"offset", "0"}, {"fit", "on"}};
    const TPreparedPattern pattern = PrepareShape(kind, typed, options);
    ASSERT_EQ(pattern.Shape.Pieces.size(), 2u);
    const auto polygon = [](const std::vector<TSegment>& outline) {
        TPolygon p;
        for (const TSegment& s : outline)
            for (const TSegment& chord : Chords(s, 0.01))
                p.Outer.push_back(chord.From);
        return p;
    };
    const TPiece &branch = pattern.Shape.Pieces[0], &hole = pattern.Shape.Pieces[1];
    ASSERT_TRUE(hole.Scribed);
    ASSERT_EQ(hole.Holes.size(), 1u);
    EXPECT_GE(Distance(polygon(branch.Cut), polygon(hole.Cut)), options.GapMm() - 0.02);
    // One piece of the branch, as asked, whatever the template adds.
    EXPECT_EQ(std::count_if(pattern.Rows.begin(), pattern.Rows.end(), [](const TMeasurementRow& r) { return r.Key == u"pieces"; }), 0);
}

// The window's picture: the branch stands on the main pipe, its lower edge
// on the main's surface, its free end a circle square to its axis LENGTH
// from the axis's foot; every number typed and the offset are dimensioned.
TEST(BranchPicture, StandsOnTheMainPipe)
{
    const QMap<QString, QString> typed{
        {"main", "200"}, {"branch", "80"}, {"branch-angle", "60"}, {"branch-length", "300"}, {"offset", "30"}, {"fit", "on"}};
    TPatternOptions options;
    options.Offset = 30;
    const TShapeKind& kind = *ShapeKindNamed(QStringLiteral("branch"));
    const TPartModel model = PartModel(kind, typed, PrepareShape(kind, typed, options), options);
    ASSERT_EQ(model.Bodies.size(), 2u);
    const TPipes p{100, 40, 60 * kDeg, 30, 300};
    const TVec end = TVec{0, 30, 0} + p.Axis() * 300;
    const TPartBody& branch = model.Bodies[1];
    for (std::size_t i = 0; i < branch.Bottom.size(); ++i) {
        const QVector3D low = branch.Bottom[i], high = branch.Top[i];
        EXPECT_NEAR(std::hypot(low.y(), low.z()), 100, 1e-3);
        const TVec rim = TVec{high.x(), high.y(), high.z()} - end;
        EXPECT_NEAR(rim.Length(), 40, 1e-3);
        EXPECT_NEAR(rim.Dot(p.Axis()), 0, 1e-3);
    }
    // The offset is the branch axis's, named so.
    for (const TPartDimension& d : model.Dimensions)
        if (d.Key == u"offset")
            EXPECT_EQ(d.Text, QStringLiteral("軸のずれ 30 mm"));
    const QStringList dimensioned = kind.Recipe->Numbers() << QStringLiteral("offset");
    for (const QString& key : dimensioned)
        EXPECT_TRUE(std::any_of(model.Dimensions.begin(), model.Dimensions.end(),
                                [&](const TPartDimension& d) { return d.Key == key; }))
            << key.toStdString();
}

// What makes no branch is refused with what would.
TEST(BranchFiles, RefuseWhatMakesNoBranchSayingWhatWould)
{
    const struct {
        QStringList Arguments;
        const char* Says;
    } cases[] = {
        {{"200", "100", "90", "250", "--offset", "51"}, "50.0 mm 以下"},
        // Set in, the branch's outside must go into the main's inside.
        {{"200", "100", "90", "250", "--offset", "49", "--thickness", "2", "--measured", "outside", "--fit", "in"}, "48.0 mm 以下"},
        {{"200", "100", "0", "250"}, "0 より大きく"},
        {{"200", "100", "95", "250"}, "90° 以下"},
        {{"100", "200", "90", "250"}, "以下にしてください"},
        // A lateral at 45 degrees reaches (R + r cos A) / sin A = 191.42 mm up its axis at the throat.
        {{"200", "100", "45", "191", "--bend-lines", "4"}, "191.5 mm 以上"},
        {{"200", "200", "90", "250", "--thickness", "2", "--fit", "in"}, "--fit"},
        {{"200", "100", "90", "250", "--top-slope", "10"}, "--top-slope"},
        {{"200", "100", "90", "250", "--offset", "10,10"}, "--offset"},
        // Beyond the drawing's reach, where a size's square would not hold in a double.
        {{"1e200", "1e200", "90", "1e201"}, "1000000000000.0 mm まで"},
        {{"200", "100", "1e-300", "1e11"}, "角度を大きく"},
    };
    for (const auto& c : cases) {
        const TRun run = RunInProcess(QStringList{"branch"} + c.Arguments);
        EXPECT_EQ(run.Status, 2) << c.Arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Says))) << c.Arguments.join(u' ').toStdString() << ": "
                                                                  << run.Err.toStdString();
    }
    // Just inside the limits the branch is made.
    for (const QStringList& made : {QStringList{"200", "100", "90", "250", "--offset", "50"},
                                    QStringList{"200", "100", "45", "191.5"}, QStringList{"200", "100", "90", "250"},
                                    // A hole half a kilometre long, fitted where a difference of its points must agree
                                    // with its tangent at its sharp ends.
                                    QStringList{"200", "100", "0.01", "1e6"}})
        EXPECT_EQ(RunInProcess(QStringList{"branch"} + made).Status, 0) << made.join(u' ').toStdString();
}
}  // namespace
