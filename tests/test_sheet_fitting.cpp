// SPDX-License-Identifier: GPL-3.0-or-later
// Patterns fitted to stock sheets, checked as the cutter would find them:
// the DXF's parts and sheets read back by ezdxf (tests/read_dxf_parts.py),
// against the report and against geometry worked out here.

#include "dxf_parts.h"
#include "pattern_fixture.h"
#include "nesting/sheet_fitting.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace {
// Whether the loop turned some way fits width by height: every tenth of a
// degree, then thirds about the closest, where a narrow turn may fit.
bool FitsSomeWay(const TLoop& loop, double width, double height)
{
    const auto over = [&](double a) {
        const double c = std::cos(a), s = std::sin(a);
        TBox box;
        for (TPoint2D p : loop)
            box.Add(TPoint2D{p.X * c - p.Y * s, p.X * s + p.Y * c});
        return std::min(std::max(box.Width() - width, box.Height() - height),
                        std::max(box.Width() - height, box.Height() - width));
    };
    constexpr double kTenth = std::numbers::pi / 1800;
    int best = 0;
    for (int tenth = 1; tenth < 1800; ++tenth)
        if (over(tenth * kTenth) < over(best * kTenth))
            best = tenth;
    double lo = (best - 1) * kTenth, hi = (best + 1) * kTenth;
    for (int i = 0; i < 60; ++i) {
        const double a = (2 * lo + hi) / 3, b = (lo + 2 * hi) / 3;
        (over(a) < over(b) ? hi : lo) = over(a) < over(b) ? b : a;
    }
    return std::min(over(best * kTenth), over((lo + hi) / 2)) <= 0;
}

struct TSheetCase {
    const char* Name;
    QStringList Arguments;  // the shape and its options, without the sheet
    QString Sheet;
    double SheetWidth, SheetHeight;  // mm
    double Gap;                      // mm
    int LeastPieces;                 // what --pieces asks, 1 unless given
    int BestPieces = 0, BestSheets = 0;  // the best layout, where it is known
};

// Whether the loop fits width by height turned as --turns allows: as
// drawn, where it says 180 or none (half a turn keeps the box).
bool FitsAsAllowed(const TLoop& loop, double width, double height, const QStringList& arguments)
{
    const auto at = arguments.indexOf(QStringLiteral("--turns"));
    if (at < 0 || arguments[at + 1] == u"any")
        return FitsSomeWay(loop, width, height);
    TBox box;
    for (TPoint2D p : loop)
        box.Add(p);
    return box.Width() <= width && box.Height() <= height;
}

class SheetFitting : public ::testing::TestWithParam<TSheetCase> {};

TEST_P(SheetFitting, PartsLieInsideTheirSheetsApartAndAreTheFewestThatFit)
{
    const TSheetCase& c = GetParam();
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("parts.dxf"));
    const TRun run = RunProgram(c.Arguments + QStringList{QStringLiteral("--sheet"), c.Sheet, QStringLiteral("--json"),
                                                          QStringLiteral("--dxf"), dxf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.OutBytes).object();
    const QJsonObject sheets = report["sheets"].toObject();
    const double mm = LengthUnitNamed(report["unit"].toString())->Millimetres;
    const TReadBack back = ReadParts(dxf, mm);

    // The report says what the file holds.
    ASSERT_EQ(int(back.Sheets.size()), sheets["sheets"].toInt());
    ASSERT_EQ(int(back.Parts.size()), sheets["parts"].toArray().size());
    for (const TBox& sheet : back.Sheets) {
        EXPECT_NEAR(sheet.Width(), c.SheetWidth, 1e-6);
        EXPECT_NEAR(sheet.Height(), c.SheetHeight, 1e-6);
    }
    EXPECT_NEAR(sheets["gap"].toDouble() * mm, c.Gap, 1e-9);

    // Every part on a sheet, the gap from its edges, and from every other
    // part and its marks.
    const std::vector<TReach> reaches = Reaches(back);
    std::vector<int> onSheet(back.Sheets.size());
    double partsArea = 0;
    for (std::size_t i = 0; i < back.Parts.size(); ++i) {
        const TLoop& part = back.Parts[i];
        partsArea += Area(part);
        TBox box;
        for (TPoint2D p : part)
            box.Add(p);
        const auto sheet = std::find_if(back.Sheets.begin(), back.Sheets.end(), [&](const TBox& s) {
            return box.Left >= s.Left + c.Gap - kRead && box.Right <= s.Right - c.Gap + kRead &&
                   box.Bottom >= s.Bottom + c.Gap - kRead && box.Top <= s.Top - c.Gap + kRead;
        });
        ASSERT_NE(sheet, back.Sheets.end()) << c.Name << ": part " << i << " is on no sheet, clear of its edges";
        ++onSheet[std::size_t(sheet - back.Sheets.begin())];
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(Distance(reaches[i], reaches[j]), c.Gap - kRead) << c.Name << ": parts " << j << " and " << i;
    }
    // No sheet is empty.
    EXPECT_EQ(std::count(onSheet.begin(), onSheet.end(), 0), 0) << c.Name;

    // The material used is the areas read back (ezdxf's chords hold a
    // little less than the arcs).
    const double sheetsArea = double(back.Sheets.size()) * c.SheetWidth * c.SheetHeight;
    EXPECT_NEAR(sheets["partsArea"].toDouble() * mm * mm / partsArea, 1, 1e-4) << c.Name;
    EXPECT_NEAR(sheets["sheetsArea"].toDouble() * mm * mm, sheetsArea, 1e-6 * sheetsArea);
    EXPECT_NEAR(sheets["materialUsed"].toDouble(), 100 * partsArea / sheetsArea, 0.01) << c.Name;

    // Each part lies as allowed.
    const int turnsAt = c.Arguments.indexOf(QStringLiteral("--turns"));
    const QString turns = turnsAt < 0 ? QStringLiteral("any") : c.Arguments[turnsAt + 1];
    for (const QJsonValue& part : sheets["parts"].toArray()) {
        const double angle = part["angle"].toDouble();
        if (turns == u"none")
            EXPECT_EQ(angle, 0) << c.Name;
        if (turns == u"180")
            EXPECT_TRUE(angle == 0 || angle == 180) << c.Name << ": " << angle;
        if (c.Arguments.contains(QStringLiteral("--no-mirror")))
            EXPECT_FALSE(part["mirrored"].toBool()) << c.Name;
    }

    // The choices from the fewest pieces up, the one taken marked: the
    // first on the fewest sheets, or the first where pieces come first.
    const int pieces = sheets["pieces"].toInt();
    int fewest = pieces;
    if (const QJsonArray choices = sheets["choices"].toArray(); !choices.isEmpty()) {
        fewest = choices[0]["pieces"].toInt();
        int least = INT_MAX, first = -1;
        for (int i = 0; i < choices.size(); ++i) {
            const QJsonValue row = choices[i];
            if (i > 0)
                EXPECT_GT(row["pieces"].toInt(), choices[i - 1]["pieces"].toInt()) << c.Name;
            if (row["sheets"].toInt() < least)
                least = row["sheets"].toInt(), first = i;
        }
        const auto prefer = c.Arguments.indexOf(QStringLiteral("--prefer"));
        const int taken = prefer >= 0 && c.Arguments[prefer + 1] == u"pieces" ? 0 : first;
        for (int i = 0; i < choices.size(); ++i)
            EXPECT_EQ(choices[i]["chosen"].toBool(), i == taken) << c.Name << ": choice " << i;
        EXPECT_EQ(choices[taken]["pieces"].toInt(), pieces) << c.Name;
        EXPECT_EQ(choices[taken]["sheets"].toInt(), sheets["sheets"].toInt()) << c.Name;
        EXPECT_NEAR(choices[taken]["materialUsed"].toDouble(), sheets["materialUsed"].toDouble(), 1e-9) << c.Name;
    }
    if (c.BestSheets > 0) {
        EXPECT_EQ(pieces, c.BestPieces) << c.Name;
        EXPECT_EQ(int(back.Sheets.size()), c.BestSheets) << c.Name;
    }

    // The fewest pieces: each of one fewer fits the sheet in no turn allowed.
    ASSERT_GE(fewest, c.LeastPieces);
    if (fewest > c.LeastPieces) {
        const QString fewer = dir.filePath(QStringLiteral("fewer.dxf"));
        QStringList arguments = c.Arguments;
        if (const auto at = arguments.indexOf(QStringLiteral("--pieces")); at >= 0)
            arguments.remove(at, 2);
        ASSERT_EQ(RunProgram(arguments + QStringList{QStringLiteral("--pieces"), QString::number(fewest - 1),
                                                     QStringLiteral("--dxf"), fewer})
                      .Status,
                  0);
        const TReadBack one = ReadParts(fewer, mm);
        ASSERT_EQ(int(one.Parts.size()), fewest - 1);
        // A piece of one fewer fits a sheet without its gaps in no turn.
        const TLoop& largest = *std::max_element(one.Parts.begin(), one.Parts.end(),
                                                 [](const TLoop& a, const TLoop& b) { return Area(a) < Area(b); });
        EXPECT_FALSE(FitsAsAllowed(largest, c.SheetWidth - 2 * c.Gap, c.SheetHeight - 2 * c.Gap, c.Arguments))
            << c.Name << ": " << fewest - 1 << " pieces would do";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetFitting,
    ::testing::Values(
        // A lampshade of card on A4 paper, with a glue tab.
        TSheetCase{"LampshadeOnA4", {"140", "280", "160", "--seam", "8"}, "A4", 210, 297, 3, 1},
        // A hopper of plate on 1220 x 2440, pieces welded: its sectors pair
        // head to tail, two a plate, the area bound.
        TSheetCase{"HopperOnPlate", {"300", "2400", "1500"}, "1220x2440", 1220, 2440, 3, 1, 6, 3},
        // With a tab six pieces no longer pair across the plate; seven do,
        // on four plates, not six.
        TSheetCase{"HopperWithTab", {"300", "2400", "1500", "--seam", "10"}, "1220x2440", 1220, 2440, 3, 1, 7, 4},
        // The same, the fewest pieces first.
        TSheetCase{"HopperWithTabPiecesFirst", {"300", "2400", "1500", "--seam", "10", "--prefer", "pieces"},
                   "1220x2440", 1220, 2440, 3, 1, 6, 6},
        // A cylinder's pieces are rectangles: three of 267 x 150 take a
        // plate each, four of 200 x 150 stand two to a sheet, their match
        // marks and the gaps filling it to half a millimetre.
        TSheetCase{"RectanglesStacked", {"254.64790894703253", "254.64790894703253", "150"}, "215.5x315.5", 215.5, 315.5,
                   3, 1, 4, 2},
        // Six pieces with no gap, placed lowest first, fill one A4 (placed
        // where they leave the smallest box, they took two).
        TSheetCase{"SixPiecesOnOneSheet", {"71.8", "224.1", "53.8", "--pieces", "6", "--gap", "0", "--prefer", "pieces"},
                   "A4", 210, 297, 0, 6, 6, 1},
        // A brushed sheet: the parts as drawn or half a turn round, then
        // never turned, never mirrored.
        TSheetCase{"PiecesAlongTheGrain", {"71.8", "224.1", "53.8", "--pieces", "8", "--turns", "180"}, "A4", 210, 297, 3, 8},
        TSheetCase{"PiecesNeverTurned", {"71.8", "224.1", "53.8", "--pieces", "8", "--turns", "none"}, "A4", 210, 297, 3, 8},
        TSheetCase{"LampshadeFaceUp", {"140", "280", "160", "--seam", "8", "--no-mirror"}, "A4", 210, 297, 3, 1},
        // A small cone fits whole.
        TSheetCase{"FitsWhole", {"30", "60", "40"}, "A4", 210, 297, 3, 1},
        // A tall cone on a narrow strip needs many pieces.
        TSheetCase{"ManyPieces", {"0", "400", "100", "--gap", "5"}, "300x150", 300, 150, 5, 1},
        // More pieces than needed, asked for, nest on fewer sheets.
        TSheetCase{"AtLeastAsAsked", {"40", "80", "50", "--pieces", "6"}, "A4", 210, 297, 3, 6},
        // An eccentric cone, its fitted edges.
        TSheetCase{"Eccentric", {"100", "200", "100", "--offset", "50", "--seam", "5"}, "A3", 297, 420, 3, 1},
        // Inches: the sheet and the gap in the unit.
        TSheetCase{"Inches", {"4", "10", "6", "--unit", "in", "--gap", "0.25"}, "12x9", 12 * 25.4, 9 * 25.4, 0.25 * 25.4, 1},
        // Strips of a pipe, 100 x 40 mm, fit a sheet 99 mm wide within its
        // margins only turned upright, though lying down they would lack
        // less than a margin.
        TSheetCase{"OnlyTurnedFits", {"63.661977236758134", "63.661977236758134", "40", "--pieces", "2"}, "105x110", 105, 110, 3, 2},
        // An elbow's gores, each whole: its pieces are its four gores.
        TSheetCase{"ElbowGores", {"elbow", "100", "150", "90", "4"}, "A3", 297, 420, 3, 4},
        // Gores with bend lines ending on their outlines, and match ticks.
        TSheetCase{"ElbowBendLines", {"elbow", "100", "150", "90", "6", "--bend-lines", "24"}, "A4", 210, 297, 3, 6}),
    [](const auto& info) { return std::string(info.param.Name); });

// Two strips of a pipe, 100 x 40 mm, each with a mark standing 3 mm out of
// the middle of every edge, on a sheet 65 mm high within its margins. The
// first lies in the lower left corner; the second, dropped at the top
// right, stands 25 mm higher, so that its left edge faces the first one's
// right edge with no mark between them:
//
//        +-------------+
//   +----|--+          |
//   |    |  |-         |
//   | 1  | -|    2     |
//   |    |  +----------+
//   +----|--+
//        ^ the first start's distance: beside
//
// In two pieces, as preferred: where it has room beside the first, the
// second is pushed down and left until their marks keep exactly the gap;
// with less room than the gap it fits nowhere on that sheet and takes one
// of its own.
TEST(SheetFitting, APartPushedAgainstAnotherKeepsTheGap)
{
    const QString diameter = QString::number(200 / std::numbers::pi, 'g', 17);
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("strips.dxf"));
    for (const double gap : {0.5, 3.0, 10.0})
        for (const bool room : {true, false}) {
            // Room for both marks, the gap and a millimetre; or 0.7 of the gap.
            const double beside = room ? gap + 7 : 0.7 * gap;
            const QString sheet = QStringLiteral("%1x%2").arg(2 * gap + 200 + beside).arg(2 * gap + 65);
            const QString name = QStringLiteral("gap %1 on %2").arg(gap).arg(sheet);
            const TRun run = RunProgram({diameter, diameter, QStringLiteral("40"), QStringLiteral("--pieces"), QStringLiteral("2"),
                                         QStringLiteral("--gap"), QString::number(gap), QStringLiteral("--sheet"), sheet,
                                         QStringLiteral("--prefer"), QStringLiteral("pieces"),
                                         QStringLiteral("--json"), QStringLiteral("--dxf"), dxf});
            ASSERT_EQ(run.Status, 0) << name.toStdString() << ": " << run.Err.toStdString();
            const TReadBack back = ReadParts(dxf, 1);
            ASSERT_EQ(back.Parts.size(), 2u);
            const std::vector<TReach> strips = Reaches(back);
            const double apart = Distance(strips[0], strips[1]);
            EXPECT_GE(apart, gap - kRead) << name.toStdString();
            if (room) {
                // Pushed together: the clearance adds the parts' polygons'
                // tolerance, a ten-thousandth of a strip's size, for each.
                EXPECT_EQ(back.Sheets.size(), 1u) << name.toStdString();
                EXPECT_LE(apart, gap + 0.05) << name.toStdString();
            } else {
                EXPECT_EQ(back.Sheets.size(), 2u) << name.toStdString() << ", the strips " << apart << " mm apart";
            }
        }
}

// A cylinder 300 tall and 94 round fits a sheet 110 high only lying on its
// side: more pieces make it no lower, so held upright it is refused, with
// the turns that hold it, and nothing is written.
TEST(SheetFitting, APartThatFitsOnlyTurnedIsRefusedWhereTurnsAreHeldBack)
{
    struct TCase {
        const char* Turns;
        int Status;
    };
    for (const TCase& c : {TCase{"any", 0}, TCase{"180", 2}, TCase{"none", 2}}) {
        QTemporaryDir dir;
        const QString dxf = dir.filePath(QStringLiteral("lying.dxf"));
        const TRun run = RunProgram({"30", "30", "300", "--sheet", "310x110", "--turns", c.Turns, "--json", "--dxf", dxf});
        ASSERT_EQ(run.Status, c.Status) << c.Turns << ": " << run.Err.toStdString();
        if (c.Status != 0) {
            EXPECT_TRUE(run.Err.startsWith(QStringLiteral("--sheet: "))) << run.Err.toStdString();
            EXPECT_TRUE(run.Err.contains(QStringLiteral("(the parts' turns %1)").arg(c.Turns))) << run.Err.toStdString();
            EXPECT_FALSE(QFile::exists(dxf)) << c.Turns;
            continue;
        }
        // One piece, lying: its box read back is wider than high.
        const TReadBack back = ReadParts(dxf, 1);
        ASSERT_EQ(back.Parts.size(), 1u);
        TBox box;
        for (TPoint2D p : back.Parts[0])
            box.Add(p);
        EXPECT_NEAR(box.Width(), 300, 0.01);
        EXPECT_NEAR(box.Height(), 30 * std::numbers::pi, 0.01);
    }
}

// A part's reach adds a spike for a mark that stands out of its outline, to
// keep it off the other parts, but none for a bend line that ends on the
// outline: its ends lie within the tolerance that the clearance takes in.
TEST(SheetFitting, OnlyMarksStandingOutOfTheOutlineWidenAPart)
{
    TPiece square;
    const TPoint2D corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (int i = 0; i < 4; ++i)
        square.Cut.push_back(TSegment::Line(corners[i], corners[(i + 1) % 4]));
    const TSegment bendLines[] = {TSegment::Line({50, 0}, {50, 100}), TSegment::Line({20, 100.004}, {20, 0.003}),
                                  TSegment::Line({0, 70}, {100.002, 70})};
    square.Marks.assign(std::begin(bendLines), std::end(bendLines));
    const TPart plain = PartOf(square, 0.01);
    EXPECT_EQ(plain.Reach, plain.Body);

    square.Marks.push_back(TSegment::Line({99.5, 40}, {102, 40}));  // a tick across the edge, 2 mm out
    const TPart ticked = PartOf(square, 0.01);
    EXPECT_EQ(ticked.Reach.size(), ticked.Body.size() + 3);
    EXPECT_NE(std::find_if(ticked.Reach.begin(), ticked.Reach.end(),
                           [](TPoint2D p) { return p.X == 102 && p.Y == 40; }),
              ticked.Reach.end());
}

TEST(SheetFitting, APieceThatFitsNoSheetIsRefusedWithTheSheetThatWouldHoldIt)
{
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("parts.dxf"));
    // A slant of 3 m: no piece of the cone is shorter, so none fits a sheet
    // of 2.2 m across its diagonal, and the sheet needed is named.
    const TRun cone = RunProgram({QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("3000"),
                                  QStringLiteral("--sheet"), QStringLiteral("1000x2000"), QStringLiteral("--dxf"), dxf});
    EXPECT_EQ(cone.Status, 2);
    EXPECT_TRUE(cone.Err.startsWith(QStringLiteral("--sheet: "))) << cone.Err.toStdString();
    EXPECT_TRUE(cone.Err.contains(QStringLiteral("generator %1 mm long and needs a sheet of %2 mm or more across")
                                      .arg(std::hypot(3000.0, 50.0), 0, 'f', 1)
                                      .arg(std::hypot(3000.0, 50.0) + 6, 0, 'f', 1)))
        << cone.Err.toStdString();
    EXPECT_FALSE(QFile::exists(dxf));

    // Slivers of a 5 m cone on a 20 mm strip: even the most pieces do not
    // fit, and the sheet one needs is named; its length is the slant with the gaps.
    const TRun slivers = RunProgram({QStringLiteral("0"), QStringLiteral("5000"), QStringLiteral("100"),
                                     QStringLiteral("--sheet"), QStringLiteral("2600x20"), QStringLiteral("--dxf"), dxf});
    EXPECT_EQ(slivers.Status, 2);
    EXPECT_TRUE(slivers.Err.contains(QStringLiteral("even in 360 pieces it needs"))) << slivers.Err.toStdString();
    const std::vector<double> numbers = Numbers(slivers.Err.section(QStringLiteral("A piece"), 1));
    ASSERT_GE(numbers.size(), 5u);
    EXPECT_NEAR(numbers[3], std::hypot(2500.0, 100.0) + 6, 1) << slivers.Err.toStdString();
    EXPECT_FALSE(QFile::exists(dxf));

    // An elbow's gore is one part, whatever the pieces.
    const TRun elbow = RunProgram({QStringLiteral("elbow"), QStringLiteral("500"), QStringLiteral("600"),
                                   QStringLiteral("90"), QStringLiteral("3"), QStringLiteral("--sheet"),
                                   QStringLiteral("A4"), QStringLiteral("--dxf"), dxf});
    EXPECT_EQ(elbow.Status, 2);
    EXPECT_TRUE(elbow.Err.contains(QStringLiteral("A part does not fit a sheet of 210.0 x 297.0 mm"))) << elbow.Err.toStdString();
    EXPECT_FALSE(QFile::exists(dxf));

    // A cone 10^39 mm tall (the fuzzer's): its arcs, split by their bulge,
    // come to whole numbers of chords.
    const TRun tall = RunProgram({QStringLiteral("1120"), QStringLiteral("200"),
                                  QStringLiteral("2888888888888888888888888888888888888800"), QStringLiteral("--sheet"),
                                  QStringLiteral("220x1100")});
    EXPECT_EQ(tall.Status, 2) << tall.Err.toStdString();
    EXPECT_TRUE(tall.Err.startsWith(QStringLiteral("--sheet: "))) << tall.Err.toStdString();

    // A strip of a sheet takes one sliver of 119 each, quickly (the fuzzer's).
    const TRun strip = RunProgram({QStringLiteral("300"), QStringLiteral("200"), QStringLiteral("100"),
                                   QStringLiteral("--offset"), QStringLiteral("16"), QStringLiteral("--sheet"),
                                   QStringLiteral("200x10"), QStringLiteral("--gap"), QStringLiteral("1"),
                                   QStringLiteral("--pieces"), QStringLiteral("3"), QStringLiteral("--nest-seconds"),
                                   QStringLiteral("0"), QStringLiteral("--json")});
    ASSERT_EQ(strip.Status, 0) << strip.Err.toStdString();
    const QJsonObject oneEach = QJsonDocument::fromJson(strip.OutBytes).object()["sheets"].toObject();
    EXPECT_EQ(oneEach["sheets"].toInt(), oneEach["pieces"].toInt());

    // Tops of 55 km and 6.7 * 10^13 km (the fuzzer's): their pieces are told
    // too long for the sheet at once, before any is made.
    for (const QStringList& giant : {QStringList{"55555555100", "200", "100", "--offset", "1", "--sheet", "400x350"},
                                     QStringList{"66666666666666104", "200", "100", "--offset", "50", "--sheet",
                                                 "200x150", "--gap", "2", "--pieces", "6"}}) {
        const TRun run = RunProgram(giant);
        EXPECT_EQ(run.Status, 2);
        EXPECT_TRUE(run.Err.contains(QStringLiteral("every piece holds a generator"))) << run.Err.toStdString();
    }

    // Pieces too small to make before they fit: the most that can be made is named.
    const TRun thin = RunProgram({QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("10"),
                                  QStringLiteral("--sheet"), QStringLiteral("60x1.5"), QStringLiteral("--gap"),
                                  QStringLiteral("0.5")});
    EXPECT_EQ(thin.Status, 2);
    EXPECT_TRUE(thin.Err.contains(QStringLiteral("even in 314 pieces it needs"))) << thin.Err.toStdString();

    // A sheet that is no size, or none a shop has, and a gap to match; the
    // refusal names the option typed.
    struct TBad {
        QStringList Options;
        const char* Prefix;
    };
    for (const TBad& bad : {TBad{{"--sheet", "0x100"}, "--sheet: "}, TBad{{"--sheet", "100x"}, "--sheet: "},
                            TBad{{"--sheet", "A5"}, "--sheet: "}, TBad{{"--sheet", "-1x5"}, "--sheet: "},
                            TBad{{"--sheet", "1e400x3"}, "--sheet: "}, TBad{{"--sheet", "1e300x1e300"}, "--sheet: "},
                            TBad{{"--sheet", "A4", "--gap", "1e300"}, "--gap: "},
                            TBad{{"--sheet", "A4", "--gap", "-1"}, "--gap: "},
                            TBad{{"--largest-on", "1e9x1"}, "--largest-on: "},
                            TBad{{"--largest-on", "10x10", "--seam", "20"}, "--largest-on: "}}) {
        const TRun run = RunProgram(QStringList{QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("40")} + bad.Options);
        EXPECT_EQ(run.Status, 2) << bad.Options.join(u' ').toStdString();
        EXPECT_TRUE(run.Err.startsWith(QString::fromUtf8(bad.Prefix))) << run.Err.toStdString();
    }
}

// The largest cone whose pattern fits a sheet in one piece: it fits, and
// one step of the last digit more does not.
TEST(LargestOnSheet, FitsAndOneStepMoreDoesNot)
{
    struct TAsk {
        QStringList Cone;
        QString Sheet;
        double Step;
    };
    for (const TAsk& ask : {TAsk{{"71.8", "224.1", "53.8"}, "A4", 0.1},
                            TAsk{{"100", "200", "100", "--offset", "50", "--seam", "10"}, "1000x2000", 0.1},
                            TAsk{{"2", "5", "4", "--unit", "in"}, "12x24", 0.001},
                            TAsk{{"300", "2400", "1500", "--offset", "900"}, "1220x2440", 0.1},
                            TAsk{{"71.8", "224.1", "53.8", "--pieces", "3"}, "A4", 0.1}}) {
        const TRun run = RunProgram(ask.Cone + QStringList{QStringLiteral("--largest-on"), ask.Sheet, QStringLiteral("--json")});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        const QJsonObject largest = QJsonDocument::fromJson(run.OutBytes).object();
        const double bottom = largest["bottom"].toDouble(), ratio = bottom / ask.Cone[1].toDouble();
        EXPECT_NEAR(largest["top"].toDouble(), ask.Cone[0].toDouble() * ratio, 1e-9 * bottom);
        EXPECT_NEAR(largest["height"].toDouble(), ask.Cone[2].toDouble() * ratio, 1e-9 * bottom);
        const int asked = ask.Cone.contains(u"--pieces") ? ask.Cone[ask.Cone.indexOf(u"--pieces") + 1].toInt() : 1;
        const QString unit = ask.Cone.contains(u"--unit") ? ask.Cone[ask.Cone.indexOf(u"--unit") + 1] : "mm";
        const double mm = LengthUnitNamed(unit)->Millimetres;
        const double width = largest["sheet"]["width"].toDouble() * mm, height = largest["sheet"]["height"].toDouble() * mm;
        const double gap = largest["sheet"]["gap"].toDouble() * mm;
        // The cone it names, and the one a step larger, on that sheet: by the
        // program's own fitting, and by the largest of its pieces read back.
        QTemporaryDir dir;
        const auto scaled = [&](double b) {
            QStringList cone = ask.Cone;
            cone[0] = QString::number(cone[0].toDouble() * b / cone[1].toDouble(), 'g', 17);
            cone[2] = QString::number(cone[2].toDouble() * b / cone[1].toDouble(), 'g', 17);
            if (const auto at = cone.indexOf(QStringLiteral("--offset")); at >= 0)
                cone[at + 1] = QString::number(cone[at + 1].toDouble() * b / cone[1].toDouble(), 'g', 17);
            cone[1] = QString::number(b, 'g', 17);
            return cone;
        };
        const auto pieces = [&](double b) {
            const TRun fit = RunProgram(scaled(b) + QStringList{QStringLiteral("--sheet"), ask.Sheet, QStringLiteral("--json")});
            return QJsonDocument::fromJson(fit.OutBytes).object()["sheets"].toObject()["pieces"].toInt();
        };
        const auto fitsRead = [&](double b) {
            const QString dxf = dir.filePath(QStringLiteral("l.dxf"));
            EXPECT_EQ(RunProgram(scaled(b) + QStringList{QStringLiteral("--dxf"), dxf}).Status, 0);
            const TReadBack back = ReadParts(dxf, mm);
            return std::all_of(back.Parts.begin(), back.Parts.end(),
                               [&](const TLoop& part) { return FitsSomeWay(part, width - 2 * gap, height - 2 * gap); });
        };
        const std::string name = ask.Cone.join(' ').toStdString();
        EXPECT_EQ(pieces(bottom), asked) << name;
        EXPECT_EQ(pieces(bottom + ask.Step), asked + 1) << name;
        EXPECT_TRUE(fitsRead(bottom)) << name;
        EXPECT_FALSE(fitsRead(bottom + ask.Step)) << name;
    }
}
}  // namespace

namespace {
// The PDF of parts on sheets: after the overview a page for each sheet,
// naming it and its parts, the numbers of its parts on it; then the tiles.
TEST(SheetFitting, ThePdfHasAPageForEachSheetBeforeTheTiles)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("parts.pdf"));
    const QStringList cone = {QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("100"),
                              QStringLiteral("--pieces"), QStringLiteral("3")};
    const TRun run = RunProgram(cone + QStringList{QStringLiteral("--sheet"), QStringLiteral("A4"),
                                                   QStringLiteral("--json"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonObject sheets = QJsonDocument::fromJson(run.OutBytes).object()["sheets"].toObject();
    ASSERT_EQ(sheets["sheets"].toInt(), 2);
    const auto pages = [&](const QString& file) {
        return QRegularExpression(QStringLiteral("Pages:\\s+([0-9]+)")).match(Tool("pdfinfo", {file})).captured(1).toInt();
    };
    // The overview, the two sheets, then at least one tile, labelled as tiles are.
    ASSERT_GE(pages(pdf), 1 + 2 + 1);
    EXPECT_TRUE(Tool(QStringLiteral("pdftotext"), {"-f", "4", "-l", "4", pdf, "-"}).contains(QStringLiteral("A1")));
    for (int sheet = 1; sheet <= 2; ++sheet) {
        const QString page = QString::number(1 + sheet);
        const QString words = Tool(QStringLiteral("pdftotext"), {"-f", page, "-l", page, pdf, "-"});
        EXPECT_TRUE(words.contains(QStringLiteral("Sheet %1 of 2").arg(sheet))) << words.toStdString();
        QStringList parts;
        for (const QJsonValue& part : sheets["parts"].toArray())
            if (part["sheet"].toInt() == sheet)
                parts << QString::number(part["part"].toInt());
        ASSERT_FALSE(parts.isEmpty());
        EXPECT_TRUE(words.contains(QStringLiteral("parts ") + parts.join(QStringLiteral(", ")))) << words.toStdString();
        for (const QString& part : parts)
            EXPECT_TRUE(words.split(u'\n').contains(part)) << "part " << part.toStdString() << " on sheet " << sheet;
    }
}
}  // namespace
