// SPDX-License-Identifier: GPL-3.0-or-later
// A job's parts nested together, checked from the files: the job's DXF read
// back by ezdxf holds every part's outline quantity times, as the part's own
// DXF has it, each inside a sheet with the gap kept; the report's weight and
// cut length are the outlines' read back; a job of one part is that part on
// sheets; a bad file is refused naming the part and the key, nothing written.

#include "dxf_parts.h"
#include "pattern_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
// mm: how far ezdxf's chords stand in from the arcs.
constexpr double kFlattening = 0.001;

double Perimeter(const TLoop& loop)
{
    double length = 0;
    for (std::size_t i = 0; i < loop.size(); ++i)
        length += std::hypot(loop[(i + 1) % loop.size()].X - loop[i].X, loop[(i + 1) % loop.size()].Y - loop[i].Y);
    return length;
}

QString Written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

// A part of the job and the command line that makes it alone.
struct TJobLine {
    QString Json;          // its object in the job's "parts"
    QStringList Alone;     // karvel-net's inputs and options for it
    int Quantity;
};

const std::vector<TJobLine>& DuctLines()
{
    static const std::vector<TJobLine> lines = {
        {R"({"name": "T", "shape": "transition", "width": 600, "length": 400, "rise": 400, "round": 350})",
         {"transition", "600", "400", "350", "400"}, 1},
        {R"({"name": "R 1", "shape": "cone", "top": 250, "bottom": 350, "height": 300, "options": {"offset": 50},
             "quantity": 2})",
         {"250", "350", "300", "--offset", "50"}, 2},
        {R"({"name": "Elbow A", "shape": "elbow", "diameter": 200, "radius": 300, "angle": 90, "gores": 5,
             "quantity": 3, "options": {"seam": 8}})",
         {"elbow", "200", "300", "90", "5", "--seam", "8"}, 3},
        {R"({"name": "Pipe", "shape": "cone", "top": 150, "bottom": 150, "height": 400, "options": {"pieces": 2}})",
         {"150", "150", "400", "--pieces", "2"}, 1},
    };
    return lines;
}

QByteArray JobOf(const std::vector<TJobLine>& lines, const QString& sheet = QStringLiteral(R"({"width": 2500, "height": 1250})"))
{
    QStringList parts;
    for (const TJobLine& line : lines)
        parts << line.Json;
    return QStringLiteral(R"({"version": 1, "unit": "mm", "gap": 6, "sheet": %1,
        "material": {"name": "stainless", "thickness": 1.5, "pricePerKg": 4},
        "parts": [%2]})")
        .arg(sheet, parts.join(QStringLiteral(",\n")))
        .toUtf8();
}

struct TSignature {
    double Area, Perimeter;
};

TEST(Job, EveryPartLiesQuantityTimesInsideASheetWithTheGapAndWeighsItsOutlines)
{
    QTemporaryDir dir;
    const QString job = Written(dir, QStringLiteral("duct.json"), JobOf(DuctLines()));
    const QString dxf = dir.filePath(QStringLiteral("duct.dxf"));
    const TRun run = RunProgram({QStringLiteral("job"), job, QStringLiteral("--json"), QStringLiteral("--dxf"), dxf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.OutBytes).object();
    const TReadBack back = ReadParts(dxf, 1);

    // Each part's own outlines, read back from its own DXF at the job's thickness.
    std::vector<TSignature> wanted;
    for (const TJobLine& line : DuctLines()) {
        const QString own = dir.filePath(QStringLiteral("own.dxf"));
        const TRun alone = RunProgram(line.Alone + QStringList{"--thickness", "1.5", "--dxf", own});
        ASSERT_EQ(alone.Status, 0) << alone.Err.toStdString();
        for (const TLoop& loop : ReadParts(own, 1).Parts)
            for (int copy = 0; copy < line.Quantity; ++copy)
                wanted.push_back({Area(loop), Perimeter(loop)});
    }
    // 1 + 2 + 15 + 2 pieces, each matched to one of its own, up to a rigid motion.
    ASSERT_EQ(back.Parts.size(), wanted.size());
    std::vector<bool> taken(back.Parts.size());
    for (const TSignature& w : wanted) {
        const auto match = std::find_if(back.Parts.begin(), back.Parts.end(), [&](const TLoop& loop) {
            const std::size_t i = std::size_t(&loop - back.Parts.data());
            return !taken[i] && std::abs(Area(loop) - w.Area) < 1e-6 * w.Area && std::abs(Perimeter(loop) - w.Perimeter) < 1e-3;
        });
        ASSERT_NE(match, back.Parts.end()) << "no outline of area " << w.Area << " mm² and perimeter " << w.Perimeter << " mm";
        taken[std::size_t(match - back.Parts.begin())] = true;
    }

    // Inside a sheet the gap from its edges, and the gap from each other.
    const double gap = 6;
    ASSERT_EQ(int(back.Sheets.size()), report["sheets"].toObject()["sheets"].toInt());
    for (const TLoop& loop : back.Parts) {
        TBox box;
        for (TPoint2D p : loop)
            box.Add(p);
        EXPECT_TRUE(std::any_of(back.Sheets.begin(), back.Sheets.end(), [&](const TBox& s) {
            return box.Left >= s.Left + gap - kRead && box.Right <= s.Right - gap + kRead && box.Bottom >= s.Bottom + gap - kRead &&
                   box.Top <= s.Top - gap + kRead;
        }));
    }
    const std::vector<TReach> reaches = Reaches(back);
    for (std::size_t i = 0; i < reaches.size(); ++i)
        for (std::size_t j = i + 1; j < reaches.size(); ++j)
            EXPECT_GE(Distance(reaches[i], reaches[j]), gap - kRead) << i << ", " << j;

    // The weight is the area read back, 1.5 mm thick, at stainless steel's 7900 kg/m³; the cut
    // length the CUT layer's; the cost the sheets' weight at 4 a kilogram.
    double area = 0, cut = 0;
    for (const TLoop& loop : back.Parts)
        area += Area(loop), cut += Perimeter(loop);
    // ezdxf's chords, within 0.001 mm of the arcs, leave out at most that along every outline.
    EXPECT_NEAR(report["developedArea"].toDouble(), area, kFlattening * cut);
    EXPECT_NEAR(report["weight"].toDouble(), area * 1.5 * 7900e-9, kFlattening * cut * 1.5 * 7900e-9);
    EXPECT_NEAR(report["cutLength"].toDouble(), cut, 1e-5 * cut);
    double sheetsArea = 0;
    for (const TBox& s : back.Sheets)
        sheetsArea += s.Width() * s.Height();
    EXPECT_NEAR(report["offcut"].toDouble(), sheetsArea - area, 1e-5 * sheetsArea);
    EXPECT_NEAR(report["cost"].toDouble(), sheetsArea * 1.5 * 7900e-9 * 4, 1e-9 * sheetsArea);
    // The parts' figures add up to the job's.
    double weights = 0, costs = 0;
    for (const QJsonValue& part : report["parts"].toArray())
        weights += part["weight"].toDouble(), costs += part["cost"].toDouble();
    EXPECT_NEAR(weights, report["weight"].toDouble(), 1e-9);
    EXPECT_NEAR(costs, report["cost"].toDouble(), 1e-6);
}

TEST(Job, SeamsAreTheStraightEdgesJoined)
{
    // A right cone's seam is its slant height; a cylinder in two strips has two seams its height long.
    QTemporaryDir dir;
    const QString job = Written(dir, QStringLiteral("seams.json"), JobOf({
        {R"({"name": "Cone", "shape": "cone", "top": 100, "bottom": 200, "height": 150, "quantity": 3})", {}, 3},
        {R"({"name": "Pipe", "shape": "cone", "top": 150, "bottom": 150, "height": 400, "options": {"pieces": 2}})", {}, 1},
    }));
    const TRun run = RunProgram({QStringLiteral("job"), job, QStringLiteral("--json")});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonArray parts = QJsonDocument::fromJson(run.OutBytes).object()["parts"].toArray();
    EXPECT_NEAR(parts[0]["joinLength"].toDouble(), 3 * std::hypot(150, 50), 1e-9);
    EXPECT_NEAR(parts[1]["joinLength"].toDouble(), 2 * 400, 1e-9);
}

TEST(Job, OfOnePartIsThatPartOnSheets)
{
    QTemporaryDir dir;
    const QString job = Written(dir, QStringLiteral("one.json"), JobOf({
        {R"({"name": "Hood", "shape": "cone", "top": 100, "bottom": 200, "height": 150})", {}, 1}}, QStringLiteral(R"("A4")")));
    const TRun together = RunProgram({QStringLiteral("job"), job, QStringLiteral("--json")});
    const TRun alone = RunProgram({"100", "200", "150", "--thickness", "1.5", "--sheet", "A4", "--gap", "6", "--json"});
    ASSERT_EQ(together.Status, 0) << together.Err.toStdString();
    ASSERT_EQ(alone.Status, 0) << alone.Err.toStdString();
    const QJsonObject a = QJsonDocument::fromJson(together.OutBytes).object()["sheets"].toObject(),
                      b = QJsonDocument::fromJson(alone.OutBytes).object()["sheets"].toObject();
    for (const char* key : {"width", "height", "gap", "pieces", "sheets"})
        EXPECT_EQ(a[key].toDouble(), b[key].toDouble()) << key;
    EXPECT_NEAR(a["partsArea"].toDouble(), b["partsArea"].toDouble(), 1e-9 * b["partsArea"].toDouble());
}

TEST(Job, TheExampleDuctRunIsCutFromItsPlates)
{
    // A transition, two reducers in one piece each, three elbows of five
    // gores and a branch with its hole's template.
    const TRun run = RunProgram({QStringLiteral("job"), QStringLiteral(KARVEL_SOURCE_DIR "/examples/duct-run.json"), QStringLiteral("--json")});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.OutBytes).object();
    EXPECT_EQ(report["sheets"].toObject()["pieces"].toInt(), 1 + 1 + 1 + 3 * 5 + 2);
    EXPECT_LE(report["sheets"].toObject()["sheets"].toInt(), 4);
    EXPECT_EQ(report["parts"].toArray().size(), 5);
}

struct TBadJob {
    const char* Name;
    QString Json;
    QStringList Said;  // what the refusal must name
};

QString Job(const QString& parts, const QString& rest = QStringLiteral(R"("sheet": "A3")"))
{
    return QStringLiteral(R"({"version": 1, "material": {"name": "steel", "thickness": 1}, %1, "parts": [%2]})").arg(rest, parts);
}

const QString kCone = QStringLiteral(R"({"name": "Hood", "shape": "cone", "top": 100, "bottom": 200, "height": 150})");

class BadJob : public ::testing::TestWithParam<TBadJob> {};

TEST_P(BadJob, IsRefusedNamingThePartAndTheKeyWithNothingWritten)
{
    const TBadJob& c = GetParam();
    QTemporaryDir dir;
    const QString job = Written(dir, QStringLiteral("bad.json"), c.Json.toUtf8());
    const QString dxf = dir.filePath(QStringLiteral("bad.dxf"));
    const TRun run = RunProgram({QStringLiteral("job"), job, QStringLiteral("--dxf"), dxf});
    EXPECT_EQ(run.Status, 2) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_FALSE(QFile::exists(dxf));
    for (const QString& said : c.Said)
        EXPECT_TRUE(run.Err.contains(said)) << "no " << said.toStdString() << " in " << run.Err.toStdString();
    // Japanese first, then English.
    EXPECT_GT(run.Err.front().unicode(), 0x2fff) << run.Err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadJob,
    ::testing::Values(
        TBadJob{"NoJson", QStringLiteral("{\"version\": 1,"), {"JSON"}},
        TBadJob{"OtherVersion", Job(kCone).replace(QStringLiteral("\"version\": 1"), QStringLiteral("\"version\": 2")),
                {"version"}},
        TBadJob{"UnknownJobKey", Job(kCone, QStringLiteral(R"("sheet": "A3", "colour": "red")")), {"colour", "Unknown key"}},
        TBadJob{"NoThickness", Job(kCone).replace(QStringLiteral(", \"thickness\": 1"), QString()),
                {"material.thickness", "missing"}},
        TBadJob{"UnknownDensity", Job(kCone).replace(QStringLiteral("steel"), QStringLiteral("oak")), {"material.density"}},
        TBadJob{"BadSheet", Job(kCone, QStringLiteral(R"("sheet": {"width": 0, "height": 100})")), {"sheet.width"}},
        TBadJob{"NoParts", Job({}), {"parts"}},
        TBadJob{"UnknownShape", Job(QStringLiteral(R"({"name": "Tee", "shape": "tee"})")),
                {"部品 1「Tee」", "part 1 \"Tee\"", "shape"}},
        TBadJob{"MisspeltNumber",
                Job(kCone + QStringLiteral(R"(, {"name": "Elbow A", "shape": "elbow", "diamter": 100, "radius": 150,
                    "angle": 90, "gores": 4})")),
                {"部品 2「Elbow A」", "diamter", "Unknown key"}},
        TBadJob{"MissingNumber", Job(QStringLiteral(R"({"name": "E", "shape": "elbow", "diameter": 100, "radius": 150,
                    "angle": 90})")),
                {"part 1 \"E\"", "gores", "missing"}},
        TBadJob{"QuantityAsText", Job(QString(kCone).replace(u'}', QStringLiteral(R"(, "quantity": "two"})"))),
                {"Hood", "quantity", "whole number"}},
        TBadJob{"RefusedNumber", Job(QString(kCone).replace(QStringLiteral("100"), QStringLiteral("-5"))), {"Hood", "top"}},
        TBadJob{"RefusedOption", Job(QString(kCone).replace(u'}', QStringLiteral(R"(, "options": {"seam-at": "middle"}})"))),
                {"Hood", "options.seam-at"}},
        TBadJob{"JobOptionInAPart", Job(QString(kCone).replace(u'}', QStringLiteral(R"(, "options": {"gap": 4}})"))),
                {"Hood", "options.gap", "job's"}},
        TBadJob{"TooLargeForTheSheet",
                Job(QStringLiteral(R"({"name": "Big", "shape": "cone", "top": 300, "bottom": 2400, "height": 1500})")),
                {"部品 1「Big」", "sheet", "1831.0 mm"}},
        TBadJob{"TooFewSheets",
                Job(QString(kCone).replace(u'}', QStringLiteral(R"(, "quantity": 9})")),
                    QStringLiteral(R"("sheet": {"width": 297, "height": 420, "count": 2})")),
                {"sheet.count", "sheets, 2 at hand"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Material, WeighsAPatternsOutlinesAtTheThicknessOrSaysItNeedsOne)
{
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("hood.dxf"));
    const TRun run = RunProgram({"100", "200", "150", "--material", "copper", "--thickness", "2", "--json", "--dxf", dxf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.OutBytes).object();
    const TReadBack back = ReadParts(dxf, 1);
    ASSERT_EQ(back.Parts.size(), 1u);
    const double cut = Perimeter(back.Parts[0]);
    EXPECT_NEAR(report["weight"].toDouble(), Area(back.Parts[0]) * 2 * 8960e-9, kFlattening * cut * 2 * 8960e-9);
    EXPECT_NEAR(report["cutLength"].toDouble(), Perimeter(back.Parts[0]), 1e-5 * report["cutLength"].toDouble());
    EXPECT_NEAR(report["joinLength"].toDouble(), std::hypot(150, 50), 1e-9);

    // A branch's hole template is scribed on the main pipe: its hole is cut,
    // but the template is none of the branch's material.
    const QString branchDxf = dir.filePath(QStringLiteral("tee.dxf"));
    const TRun tee = RunProgram({"branch", "200", "100", "90", "150", "--material", "steel", "--thickness", "1", "--json",
                                 "--dxf", branchDxf});
    ASSERT_EQ(tee.Status, 0) << tee.Err.toStdString();
    const QJsonObject teeReport = QJsonDocument::fromJson(tee.OutBytes).object();
    TReadBack cuts = ReadParts(branchDxf, 1);
    ASSERT_EQ(cuts.Parts.size(), 2u);  // the branch's outline and the hole's, the template's rectangle a mark
    std::sort(cuts.Parts.begin(), cuts.Parts.end(), [](const auto& a, const auto& b) { return Area(a) > Area(b); });
    const double teeCut = Perimeter(cuts.Parts[0]) + Perimeter(cuts.Parts[1]);
    EXPECT_NEAR(teeReport["cutLength"].toDouble(), teeCut, 1e-5 * teeCut);
    EXPECT_NEAR(teeReport["weight"].toDouble(), Area(cuts.Parts[0]) * 1 * 7850e-9, kFlattening * teeCut * 7850e-9);

    // --density in place of the material's; without a thickness, a note in place of the weight.
    const TRun bare = RunProgram({"100", "200", "150", "--material", "steel", "--density", "7000"});
    ASSERT_EQ(bare.Status, 0) << bare.Err.toStdString();
    EXPECT_TRUE(bare.Out.contains(QStringLiteral("密度 = 7000 kg/m³")));
    EXPECT_TRUE(bare.Out.contains(QStringLiteral("The weight needs the sheet thickness")));
    EXPECT_FALSE(bare.Out.contains(QStringLiteral("重さ =")));
}
}  // namespace
