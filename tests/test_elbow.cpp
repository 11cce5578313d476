// SPDX-License-Identifier: GPL-3.0-or-later
// Mitred pipes and segmented elbows, read back through ezdxf, against the
// pipe in space: a mitre's edge swings by D tan A, each cut edge is as long
// as the plane's section of the pipe, neighbouring gores' edges match, and
// the gores' areas add up to pi D times the centreline.

#include "dxf_outline.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {
constexpr double kPi = std::numbers::pi;

// The section of a pipe of diameter d by a plane at angle a to its
// cross-section: summed chords of the curve in space.
double SectionLength(double d, double a)
{
    constexpr int n = 100000;
    const auto at = [&](double p) {
        return std::array{d / 2 * std::cos(p), d / 2 * std::sin(p), d / 2 * std::cos(p) * std::tan(a)};
    };
    double length = 0;
    for (int i = 0; i < n; ++i) {
        const auto u = at(2 * kPi * i / n), v = at(2 * kPi * (i + 1) / n);
        length += std::hypot(u[0] - v[0], u[1] - v[1], u[2] - v[2]);
    }
    return length;
}

// Each outline's two straight edges are its seam, the first two vertices and
// the two after its bottom edge; the rest of its length is its two cut edges.
double SeamLength(const TOutline& o) { return std::hypot(o.Points[0].X - o.Points[1].X, o.Points[0].Y - o.Points[1].Y); }

TDxfPattern Written(const QStringList& arguments, double mm = 1)
{
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("e.dxf"));
    const TRun run = RunInProcess(arguments + QStringList{"--dxf", dxf});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    return ReadDxf(dxf, mm);
}

TEST(MitredPipe, ItsEdgeSwingsByTheDiameterTimesTheSlope)
{
    for (const double slope : {15.0, 30.0, 45.0}) {
        const TDxfPattern read = Written({"100", "100", "200", "--top-slope", QString::number(slope)});
        ASSERT_EQ(read.Cuts.size(), 1u);
        const TOutline& o = read.Cuts.front();
        double low = o.Points.front().Y, high = low;
        for (const TSegment& s : o.Parts)
            for (const TPoint2D p : Samples({s}, 0.05)) {
                low = std::min(low, p.Y);
                high = std::max(high, p.Y);
            }
        // The seam on the shortest generator: the pattern stands that much less tall than its longest.
        EXPECT_NEAR(high - low - SeamLength(o), 100 * std::tan(slope * kPi / 180), 1e-3) << slope;
        EXPECT_NEAR(o.Length() - 2 * SeamLength(o), kPi * 100 + SectionLength(100, slope * kPi / 180), 1e-3) << slope;
    }
}

class SegmentedElbow : public testing::TestWithParam<std::tuple<double, int>> {};

TEST_P(SegmentedElbow, GoresMatchTheirNeighboursAndMakeUpThePipe)
{
    const auto [angle, gores] = GetParam();
    const double d = 100, r = 150, joint = angle / (gores - 1) * kPi / 180;
    const TDxfPattern read = Written({"elbow", QString::number(d), QString::number(r), QString::number(angle),
                                      QString::number(gores)});
    ASSERT_EQ(int(read.Cuts.size()), gores);
    const double section = SectionLength(d, joint / 2);
    double area = 0;
    for (int k = 0; k < gores; ++k) {
        const TOutline& o = read.Cuts[std::size_t(k)];
        area += o.Area();
        // An end gore has one square end, a circle; every joint's edge is the plane's section.
        const bool end = k == 0 || k == gores - 1;
        EXPECT_NEAR(o.Length() - 2 * SeamLength(o), (end ? kPi * d : section) + section, 2e-3) << "gore " << k;
        // The seam on the throat: 2 (r - d / 2) tan(joint / 2), half that on an end gore.
        EXPECT_NEAR(SeamLength(o), (end ? 1 : 2) * (r - d / 2) * std::tan(joint / 2), 1e-6) << "gore " << k;
    }
    EXPECT_NEAR(area / (kPi * d * (gores - 1) * 2 * r * std::tan(joint / 2)), 1, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Elbows, SegmentedElbow,
                         testing::Values(std::tuple{90.0, 3}, std::tuple{90.0, 4}, std::tuple{90.0, 5},
                                         std::tuple{45.0, 2}, std::tuple{180.0, 7}));

TEST(SegmentedElbow, TheSeamGoesToTheHeelWhenAsked)
{
    const TDxfPattern read = Written({"elbow", "100", "150", "90", "3", "--seam-at", "back"});
    ASSERT_EQ(read.Cuts.size(), 3u);
    EXPECT_NEAR(SeamLength(read.Cuts[1]), 2 * (150 + 50) * std::tan(kPi / 8), 1e-6);
}

TEST(SegmentedElbow, ThePdfSaysWhatItIsOf)
{
    QTemporaryDir dir;
    const struct {
        QStringList Arguments;
        QString Title, Shape;  // the PDF's, and the JSON's shape
    } cases[] = {
        {{"elbow", "100", "150", "90", "3"}, "エルボのピースの展開図", "elbow"},
        {{"100", "200", "100", "--offset", "50"}, "偏心円錐台の展開図", "eccentric"},
        {{"100", "200", "100", "--offset", "50", "--top-slope", "10"}, "偏心円錐台の展開図", "eccentric"},
        {{"100", "300", "200", "--bottom-slope", "30"}, "斜めに切った円錐台の展開図", "slopedFrustum"},
        {{"150", "150", "200", "--top-slope", "45"}, "斜めに切った円柱の展開図", "mitredCylinder"},
        {{"200", "200", "100", "--offset", "80"}, "斜めの円柱の展開図", "obliqueCylinder"},
        {{"100", "100", "50"}, "円柱の展開図", "cylinder"},
        {{"71.8", "224.1", "53.8"}, "円錐台の展開図", "frustum"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QJsonDocument::fromJson(RunInProcess(c.Arguments + QStringList{"--json"}).OutBytes).object()["shape"].toString(),
                  c.Shape)
            << c.Arguments.join(' ').toStdString();
        const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
        ASSERT_EQ(RunInProcess(c.Arguments + QStringList{"--pdf", pdf}).Status, 0);
        // In the order drawn: the parts' labels turned along their edges would
        // otherwise stand first in a layout of lines.
        const QString first = Tool(QStringLiteral("pdftotext"), {"-raw", "-f", "1", "-l", "1", pdf, "-"});
        EXPECT_TRUE(first.startsWith(c.Title)) << first.left(40).toStdString();
        EXPECT_TRUE(Tool(QStringLiteral("pdfinfo"), {pdf}).contains(c.Title)) << c.Title.toStdString();
    }
}

TEST(SegmentedElbow, ReportsTheDiameterItIsDevelopedOn)
{
    // Measured inside, a 2 mm sheet: the gores are developed on its middle, 102 across.
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("t.dxf"));
    const TRun run = RunInProcess({"elbow", "100", "150", "90", "4", "--thickness", "2", "--measured", "inside",
                                   "--json", "--dxf", dxf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.OutBytes).object();
    EXPECT_EQ(json["diameter"].toDouble(), 100);
    EXPECT_EQ(json["developedDiameter"].toDouble(), 102);
    EXPECT_NEAR(json["circumference"].toDouble(), kPi * 102, 1e-9);
    EXPECT_EQ(json["innerDiameter"].toDouble(), 100);
    EXPECT_EQ(json["outerDiameter"].toDouble(), 104);
    for (const QString& key : json.keys())
        EXPECT_FALSE(key.contains(u"Top") || key.contains(u"Bottom")) << key.toStdString();
    // An end gore's square end is the circumference the report gives.
    const TDxfPattern read = ReadDxf(dxf, 1);
    ASSERT_EQ(read.Cuts.size(), 4u);
    const TOutline& end = read.Cuts.front();
    EXPECT_NEAR(end.Length() - 2 * SeamLength(end) - SectionLength(102, kPi / 12), json["circumference"].toDouble(), 2e-3);
    EXPECT_NEAR(json["throat"].toDouble(), 2 * (150 - 51) * std::tan(kPi / 12), 1e-9);
}

// Where an end's plane meets the other end's circle the seam is a point: the
// outline closes there without a line of no length, and the report says so.
TEST(SegmentedElbow, WhereTheEndsMeetTheSeamIsAPoint)
{
    for (const QStringList& arguments : {QStringList{"elbow", "100", "50", "90", "4"},
                                         QStringList{"100", "100", "50", "--top-slope", "45", "--pieces", "3"}}) {
        const std::string name = arguments.join(' ').toStdString();
        QTemporaryDir dir;
        const QString dxf = dir.filePath(QStringLiteral("t.dxf"));
        const TRun run = RunInProcess(arguments + QStringList{"--json", "--dxf", dxf});
        ASSERT_EQ(run.Status, 0) << name << run.Err.toStdString();
        EXPECT_TRUE(QJsonDocument::fromJson(run.OutBytes).object()["seamIsPoint"].toBool()) << name;
        EXPECT_TRUE(RunInProcess(arguments).OutBytes.contains("it is a point")) << name;
        const TDxfPattern read = ReadDxf(dxf, 1);
        ASSERT_FALSE(read.Cuts.empty()) << name;
        for (const TOutline& o : read.Cuts)
            for (std::size_t i = 0; i < o.Points.size(); ++i) {
                const TPoint2D a = o.Points[i], b = o.Points[(i + 1) % o.Points.size()];
                EXPECT_GT(std::hypot(a.X - b.X, a.Y - b.Y), 1e-4) << name << " vertex " << i;
            }
        for (const TSegment& mark : read.Marks)
            EXPECT_TRUE(std::isfinite(mark.To.X) && std::isfinite(mark.To.Y)) << name;
        // Elsewhere the seam would cut the part in two; a tab has no edge to stand on.
        for (const auto& [option, refused] : {std::pair{QStringList{"--seam-at", "long"}, u"--seam-at"},
                                              std::pair{QStringList{"--seam", "5"}, u"--seam"}}) {
            const TRun no = RunInProcess(arguments + option + QStringList{"--dxf", dxf});
            EXPECT_EQ(no.Status, 2) << name;
            EXPECT_TRUE(no.Err.startsWith(refused)) << no.Err.toStdString();
        }
    }
}

TEST(SegmentedElbow, RefusesWhatCannotBeMade)
{
    for (const QStringList& arguments : {QStringList{"elbow", "100", "49", "90", "3"},  // the throat folds over
                                         QStringList{"elbow", "100", "150", "0", "3"},
                                         QStringList{"elbow", "100", "150", "181", "3"},
                                         QStringList{"elbow", "100", "150", "90", "1"},
                                         QStringList{"elbow", "100", "150", "180", "2"},  // cut at 90 degrees
                                         QStringList{"elbow", "100", "150", "90", "3.5"},
                                         QStringList{"elbow", "100", "150", "90", "3", "--pieces", "2"},
                                         QStringList{"elbow", "100", "150", "90", "3", "--top-slope", "5"},
                                         QStringList{"elbow", "100", "150", "90"},
                                         // measured inside, the sheet's middle is too wide for the radius
                                         QStringList{"elbow", "100", "50", "90", "3", "--thickness", "2", "--measured", "inside"}}) {
        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("x.svg"));
        const TRun run = RunInProcess(arguments + QStringList{"--svg", svg});
        EXPECT_EQ(run.Status, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(run.Err.isEmpty());
        EXPECT_FALSE(QFile::exists(svg));
    }
}
}  // namespace
