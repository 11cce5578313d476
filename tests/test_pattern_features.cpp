// SPDX-License-Identifier: GPL-3.0-or-later
// Sheet thickness, a pattern in pieces, cylinders and upside-down cones,
// checked in the SVG files karvel-net writes.

#include "pattern_fixture.h"
#include "svg_reader.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <set>

namespace {

struct TWritten {
    TRun Run;
    QString Svg;
    QJsonObject Json;
};

TWritten Write(const QStringList& arguments)
{
    QTemporaryDir dir;
    const QString svg = dir.filePath("net.svg");
    TWritten w{RunInProcess(arguments + QStringList{"--svg", svg}), ReadText(svg), {}};
    w.Json = QJsonDocument::fromJson(RunInProcess(arguments + QStringList{"--json"}).Out.toUtf8()).object();
    return w;
}

// The radii of the arcs of the first cut path.
std::set<double> Radii(const QString& svg)
{
    std::set<double> radii;
    for (const auto& path : SvgPaths(Group(svg, "cut")))
        for (const TSvgSegment& s : path)
            if (s.IsArc)
                radii.insert(s.Radius);
    return radii;
}

// The middle surface lies T / cos a from the inner one across the axis, the
// slant and the height fixing cos a; the pattern's radii are the middle
// cone's: OC = hypot(ON, BC / 2) with ON = MN * BC / (BC - AD).
TEST(PatternFeatures, ThicknessLaysThePatternOnTheMiddleSurface)
{
    struct Case {
        QString Measured;
        double MiddleShift;  // in steps of T / cos a
    };
    const double top = 71.8, bottom = 224.1, height = 53.8, t = 2;
    const double step = t * std::hypot(height, (bottom - top) / 2) / height;
    for (const Case& c : std::vector<Case>{{"inside", 1}, {"outside", -1}, {"mean", 0}}) {
        const TWritten w = Write({"71.8", "224.1", "53.8", "--thickness", "2", "--measured", c.Measured});
        ASSERT_EQ(w.Run.Status, 0) << w.Run.Err.toStdString();
        const std::string name = c.Measured.toStdString();
        const double middleTop = top + c.MiddleShift * step, middleBottom = bottom + c.MiddleShift * step;
        EXPECT_NEAR(w.Json.value("middleTop").toDouble(), middleTop, 1e-9) << name;
        EXPECT_NEAR(w.Json.value("middleBottom").toDouble(), middleBottom, 1e-9) << name;
        EXPECT_NEAR(w.Json.value("innerTop").toDouble(), middleTop - step, 1e-9) << name;
        EXPECT_NEAR(w.Json.value("outerBottom").toDouble(), middleBottom + step, 1e-9) << name;
        EXPECT_EQ(w.Json.value("thickness").toDouble(), 2) << name;

        const double on = height * middleBottom / (middleBottom - middleTop);
        const double oc = std::hypot(on, middleBottom / 2), od = oc * (on - height) / on;
        const std::set<double> radii = Radii(w.Svg);
        ASSERT_EQ(radii.size(), 2u) << name;
        EXPECT_NEAR(*radii.begin(), od, 1e-4) << name;
        EXPECT_NEAR(*radii.rbegin(), oc, 1e-4) << name;
        EXPECT_TRUE(w.Run.Out.contains(QStringLiteral("板厚 = 2.0 mm"))) << name;
    }
}

// N pieces: N closed outlines side by side, apart, each sweeping 1/N of the
// central angle, numbered, with a tab each when asked; one piece is the
// whole pattern.
TEST(PatternFeatures, PiecesShareTheAngleAndLieApart)
{
    struct Case {
        QStringList Inputs;
        int Pieces;
        bool Tab;
    };
    const std::vector<Case> cases = {
        {{"71.8", "224.1", "53.8"}, 3, false}, {{"71.8", "224.1", "53.8"}, 4, true},
        {{"0", "224.1", "53.8"}, 2, true},     {{"0", "100", "0.0001"}, 5, false},  // 360 degrees less a hair
        {{"50", "100", "200"}, 2, true},
    };
    for (const Case& c : cases) {
        const std::string name = c.Inputs.join(' ').toStdString() + " in " + std::to_string(c.Pieces);
        QStringList arguments = c.Inputs + QStringList{"--pieces", QString::number(c.Pieces)};
        if (c.Tab)
            arguments << "--seam" << "5";
        const TWritten w = Write(arguments);
        ASSERT_EQ(w.Run.Status, 0) << name << w.Run.Err.toStdString();
        const TMeasured m = Measured(c.Inputs[0], c.Inputs[1], c.Inputs[2]);
        const auto paths = SvgPaths(Group(w.Svg, "cut"));
        ASSERT_EQ(int(paths.size()), c.Pieces) << name;
        std::vector<QRectF> boxes;
        for (const auto& path : paths) {
            double outerSweep = 0;
            QRectF box;
            for (const TSvgSegment& s : path) {
                box = box.united(QRectF(s.From, s.To).normalized().adjusted(-1e-6, -1e-6, 1e-6, 1e-6));
                if (s.IsArc && std::abs(s.Radius - m.Cone.OC) < 1e-4)
                    outerSweep += 2 * std::asin(std::hypot(s.To.x() - s.From.x(), s.To.y() - s.From.y()) / (2 * s.Radius));
            }
            EXPECT_NEAR(outerSweep, 2 * m.Cone.HalfSector / c.Pieces, 2e-5) << name;
            // Two straight edges; the tab's three cut lines stand for the folded one.
            EXPECT_EQ(std::count_if(path.begin(), path.end(), [](const TSvgSegment& s) { return !s.IsArc; }),
                      c.Tab ? 4 : 2)
                << name;
            boxes.push_back(box);
        }
        for (std::size_t i = 1; i < boxes.size(); ++i)
            EXPECT_GT(boxes[i].left(), boxes[i - 1].right()) << name << ": pieces " << i << " and " << i + 1;
        for (int k = 1; k <= c.Pieces; ++k)
            EXPECT_TRUE(Group(w.Svg, "text").contains(QStringLiteral(">%1/%2<").arg(k).arg(c.Pieces))) << name;
        EXPECT_EQ(SvgPaths(Group(w.Svg, "fold")).size(), c.Tab ? std::size_t(c.Pieces) : 0u) << name;

        const TWritten one = Write(c.Inputs + QStringList{"--pieces", "1"});
        const TWritten whole = Write(c.Inputs);
        EXPECT_EQ(one.Svg, whole.Svg) << name;
    }
}

// A cylinder unrolls to a rectangle pi D by the height; a top larger than
// the bottom gives the pattern of the cone turned over.
TEST(PatternFeatures, CylindersAndUpsideDownCones)
{
    const TWritten cylinder = Write({"100", "100", "50"});
    ASSERT_EQ(cylinder.Run.Status, 0) << cylinder.Run.Err.toStdString();
    EXPECT_EQ(cylinder.Json.value("shape").toString(), "cylinder");
    const auto paths = SvgPaths(Group(cylinder.Svg, "cut"));
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].size(), 4u);
    std::vector<double> sides;
    for (const TSvgSegment& s : paths[0]) {
        EXPECT_FALSE(s.IsArc);
        sides.push_back(std::hypot(s.To.x() - s.From.x(), s.To.y() - s.From.y()));
    }
    std::sort(sides.begin(), sides.end());
    EXPECT_NEAR(sides[0], 50, 1e-4);
    EXPECT_NEAR(sides[1], 50, 1e-4);
    EXPECT_NEAR(sides[2], std::numbers::pi * 100, 1e-4);
    EXPECT_NEAR(sides[3], std::numbers::pi * 100, 1e-4);
    EXPECT_NEAR(cylinder.Json.value("area").toDouble(), std::numbers::pi * 100 * 50, 1e-9);

    const TWritten upright = Write({"71.8", "224.1", "53.8", "--seam", "5"});
    const TWritten over = Write({"224.1", "71.8", "53.8", "--seam", "5"});
    ASSERT_EQ(over.Run.Status, 0) << over.Run.Err.toStdString();
    // The same pattern, line for line; its table says it is turned over, with the diameters as typed.
    for (const char* layer : {"cut", "fold", "marks"})
        EXPECT_EQ(Group(over.Svg, layer), Group(upright.Svg, layer)) << layer;
    const QString table = Group(over.Svg, "text");
    EXPECT_TRUE(table.contains(u"上下を逆にした円錐台の展開図です（入力は上面 224.1 mm、下面 71.8 mm）")) << table.toStdString();
    EXPECT_FALSE(Group(upright.Svg, "text").contains(u"上下を逆"));
    EXPECT_TRUE(over.Json.value("turnedOver").toBool());
    EXPECT_FALSE(upright.Json.value("turnedOver").toBool(true));
    EXPECT_TRUE(over.Run.Out.contains(QStringLiteral("上下を逆にした円錐台")));
}

// Whether a tab fits is decided by the gap beside each piece, not beside the
// whole cone: a nearly closed cone (340 degrees) has no room for a tab, its
// quarters have 275 degrees; and the widest tab a refusal offers is one that
// is then accepted, the next step wider refused.
TEST(PatternFeatures, ATabFitsTheGapBesideItsPiece)
{
    struct Case {
        QStringList Arguments;
        bool Fits;
    };
    const std::vector<Case> cases = {
        {{"0", "100", "5", "--seam", "20"}, false},
        {{"0", "100", "5", "--seam", "20", "--pieces", "4"}, true},
        {{"10", "100", "10", "--seam", "10"}, false},
        {{"10", "100", "10", "--seam", "10", "--pieces", "2"}, true},
        {{"71.8", "224.1", "53.8", "--seam", "300"}, false},
        {{"0", "100", "5", "--seam", "3", "--unit", "cm"}, false},
    };
    static const QRegularExpression offer(QStringLiteral("幅を ([0-9.]+) [a-z]+ 以下にするか"));
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const std::string name = c.Arguments.join(' ').toStdString();
        const TRun run = RunInProcess(c.Arguments + QStringList{"--svg", dir.filePath("net.svg")});
        ASSERT_EQ(run.Status, c.Fits ? 0 : 2) << name << ": " << run.Err.toStdString();
        if (c.Fits)
            continue;
        const auto offered = offer.match(run.Err);
        ASSERT_TRUE(offered.hasMatch()) << name << ": " << run.Err.toStdString();
        QStringList arguments = c.Arguments;
        arguments[int(arguments.indexOf("--seam")) + 1] = offered.captured(1);
        EXPECT_EQ(RunInProcess(arguments + QStringList{"--svg", dir.filePath("net.svg")}).Status, 0)
            << name << ": the offered " << offered.captured(1).toStdString() << " is refused";
        const int decimals = int(offered.captured(1).section(u'.', 1).size());
        arguments[int(arguments.indexOf("--seam")) + 1] =
            QString::number(offered.captured(1).toDouble() + 2 * std::pow(10.0, -decimals), 'f', decimals);
        EXPECT_EQ(RunInProcess(arguments + QStringList{"--svg", dir.filePath("net.svg")}).Status, 2)
            << name << ": " << arguments.join(' ').toStdString() << " is accepted, wider than offered";
    }
}

// Each refusal names its option and says what it must be, exits 2 and
// writes nothing.
TEST(PatternFeatures, BadThicknessAndPiecesAreRefused)
{
    struct Case {
        QStringList Arguments;
        QString Message;
    };
    const std::vector<Case> cases = {
        {{"71.8", "224.1", "53.8", "--thickness", "-1"}, "--thickness: 板厚は 0 以上の数にしてください（「-1」）"},
        {{"71.8", "224.1", "53.8", "--thickness", "abc"}, "--thickness: 板厚は 0 以上の数にしてください（「abc」）"},
        {{"71.8", "224.1", "53.8", "--thickness", "1e400"}, "--thickness: 板厚は 0 以上の数"},
        {{"0", "224.1", "53.8", "--thickness", "1", "--measured", "outside"},
         "--thickness: 板厚 1 mm では内面の上面の直径が 0 未満になります。直径を測った面を内面にしてください"},
        {{"71.8", "224.1", "0", "--thickness", "1"}, "高さ 0 の円錐台は展開できません。The height must be above 0"},
        {{"71.8", "224.1", "53.8", "--measured", "middle"},
         "--measured: 直径を測った面は mean、inside、outside のどれかにしてください（「middle」）"},
        {{"71.8", "224.1", "53.8", "--pieces", "0"}, "--pieces: 片の数は 1 から 360 までの整数"},
        {{"71.8", "224.1", "53.8", "--pieces", "2.5"}, "--pieces: 片の数は 1 から 360 までの整数"},
        {{"71.8", "224.1", "53.8", "--pieces", "361"}, "--pieces: 片の数は 1 から 360 までの整数"},
        // pieces under a millimetre
        {{"1", "2", "1", "--pieces", "10"}, "--pieces: 片の数は 1 から 360 まで、各片の外側の弧が 1 mm 以上"},
        // a pattern under a millimetre, in any number of pieces
        {{"0.1", "0.2", "0.1", "--pieces", "2"}, "型紙の外側の辺が 1 mm に足りず、切り出せません"},
        {{"0", "0", "1"}, "　　不適切なデータ　　"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const TRun run = RunInProcess(c.Arguments + QStringList{"--svg", dir.filePath("net.svg")});
        const std::string name = c.Arguments.join(' ').toStdString();
        EXPECT_EQ(run.Status, 2) << name;
        EXPECT_TRUE(run.Err.startsWith(c.Message)) << name << ": " << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty()) << name;
        EXPECT_TRUE(QDir(dir.path()).isEmpty()) << name;
    }
}

}  // namespace
