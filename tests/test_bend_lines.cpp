// SPDX-License-Identifier: GPL-3.0-or-later
// The report's bend lines against the pattern a person marks them on: each
// line's distances from the seam along the bottom and top edges, in the
// JSON and in the text, measured along the DXF's outline as ezdxf reads it
// (tests/read_dxf.py) to where the numbered line meets each edge.

#include "dxf_outline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
// A stretch of the outline between the ends of its two straight edges, the
// seam's, forward from its first point.
struct TStretch {
    double From, Length;
};

struct TBendCase {
    const char* Name;
    QStringList Arguments;
    int Lines;
};

class BendLines : public ::testing::TestWithParam<TBendCase> {};

TEST_P(BendLines, LieWhereTheReportSaysAlongBothEdges)
{
    const TBendCase& c = GetParam();
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("bends.dxf"));
    const TRun run = RunProgram(c.Arguments + QStringList{QStringLiteral("--json"), QStringLiteral("--dxf"), dxf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.OutBytes).object();
    const TDxfPattern read = ReadDxf(dxf, 1);
    ASSERT_EQ(read.Cuts.size(), 1u);
    const TOutline& outline = read.Cuts.front();
    const double total = outline.Length();

    // The seam's two edges, the outline's longest straight ones, each the
    // seam's generator.
    std::vector<std::size_t> straight;
    for (std::size_t i = 0; i < outline.Points.size(); ++i)
        if (outline.Bulges[i] == 0)
            straight.push_back(i);
    const auto chord = [&](std::size_t i) {
        const TPoint2D a = outline.Points[i], b = outline.Points[(i + 1) % outline.Points.size()];
        return std::hypot(b.X - a.X, b.Y - a.Y);
    };
    std::sort(straight.begin(), straight.end(), [&](std::size_t a, std::size_t b) { return chord(a) > chord(b); });
    ASSERT_GE(straight.size(), 2u);
    const std::size_t s1 = std::min(straight[0], straight[1]), s2 = std::max(straight[0], straight[1]);
    for (std::size_t s : {s1, s2})
        EXPECT_NEAR(chord(s), report["seamLength"].toDouble(), 1e-6) << c.Name;

    // The two curved edges between them; the bottom one as long as the report's.
    const auto along = [&](std::size_t vertex) { return outline.Along(outline.Points[vertex % outline.Points.size()]); };
    TStretch after1{along(s1 + 1), along(s2) - along(s1 + 1)}, after2{along(s2 + 1), 0};
    after2.Length = total - after1.Length - chord(s1) - chord(s2);
    const bool firstIsBottom = std::abs(after1.Length - report["bottomEdge"].toDouble()) < 0.01;
    const TStretch bottom = firstIsBottom ? after1 : after2, top = firstIsBottom ? after2 : after1;
    EXPECT_NEAR(bottom.Length, report["bottomEdge"].toDouble(), 0.01) << c.Name;
    EXPECT_NEAR(top.Length, report["topEdge"].toDouble(), 0.01) << c.Name;
    const auto into = [&](const TStretch& s, TPoint2D p) { return std::fmod(outline.Along(p) - s.From + total, total); };

    // Each bend line, on its own layer: both ends on the outline, one on
    // each curved edge, numbered beside it; no mark runs across the part.
    struct TLine {
        double Bottom = NAN, Top = NAN;  // into the bottom and top stretches
    };
    std::vector<TLine> lines(std::size_t(c.Lines));
    int found = 0;
    for (const TSegment& mark : read.Marks)
        EXPECT_FALSE(outline.DistanceTo(mark.From) < 1e-3 && outline.DistanceTo(mark.To) < 1e-3) << c.Name;
    std::vector<TDxfText> numbers;
    std::copy_if(read.Texts.begin(), read.Texts.end(), std::back_inserter(numbers),
                 [](const TDxfText& t) { return QRegularExpression(QStringLiteral("^[0-9]+$")).match(t.Text).hasMatch(); });
    for (const TSegment& mark : read.Bends) {
        ASSERT_LT(outline.DistanceTo(mark.From), 1e-3) << c.Name;
        ASSERT_LT(outline.DistanceTo(mark.To), 1e-3) << c.Name;
        ++found;
        TLine line;
        for (const TPoint2D end : {mark.From, mark.To}) {
            if (const double d = into(bottom, end); d < bottom.Length)
                line.Bottom = d;
            else if (const double t = into(top, end); t < top.Length)
                line.Top = t;
        }
        ASSERT_FALSE(std::isnan(line.Bottom) || std::isnan(line.Top)) << c.Name << ": a line not across the edges";
        const auto label = std::min_element(numbers.begin(), numbers.end(), [&](const TDxfText& a, const TDxfText& b) {
            return DistanceTo(mark, a.At) < DistanceTo(mark, b.At);
        });
        const int number = label->Text.toInt();
        ASSERT_TRUE(number >= 1 && number <= c.Lines) << c.Name << ": labelled " << label->Text.toStdString();
        lines[std::size_t(number - 1)] = line;
    }
    ASSERT_EQ(found, c.Lines) << c.Name;

    // From the seam's edge where the lines start, line 1 the nearest: each
    // straight edge runs from one stretch's last point to the other's first,
    // so the top edge starts at the end where the bottom one does not.
    const bool fromFirst = lines.front().Bottom < lines.back().Bottom;
    const auto alongBottom = [&](const TLine& l) { return fromFirst ? l.Bottom : bottom.Length - l.Bottom; };
    const auto alongTop = [&](const TLine& l) { return fromFirst ? top.Length - l.Top : l.Top; };

    const QJsonArray reported = report["bendLines"].toArray();
    ASSERT_EQ(reported.size(), c.Lines);
    const TRun text = RunProgram(c.Arguments);
    ASSERT_EQ(text.Status, 0);
    static const QRegularExpression textLine(
        QStringLiteral("曲げ線 ([0-9]+): .*下の辺に沿って ([0-9.]+) mm、上の辺に沿って ([0-9.]+) mm"));
    int inText = 0;
    for (auto match = textLine.globalMatch(text.Out); match.hasNext(); ++inText) {
        const auto m = match.next();
        const int i = m.captured(1).toInt();
        ASSERT_TRUE(i >= 1 && i <= c.Lines) << c.Name;
        const TLine& line = lines[std::size_t(i - 1)];
        const QJsonObject json = reported[i - 1].toObject();
        EXPECT_EQ(json["number"].toInt(), i);
        EXPECT_NEAR(json["alongBottom"].toDouble(), alongBottom(line), 0.01) << c.Name << ", line " << i;
        EXPECT_NEAR(json["alongTop"].toDouble(), alongTop(line), 0.01) << c.Name << ", line " << i;
        // The text to its tenth of a millimetre.
        EXPECT_NEAR(m.captured(2).toDouble(), alongBottom(line), 0.05 + 0.01) << c.Name << ", line " << i;
        EXPECT_NEAR(m.captured(3).toDouble(), alongTop(line), 0.05 + 0.01) << c.Name << ", line " << i;
    }
    EXPECT_EQ(inText, c.Lines) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BendLines,
    ::testing::Values(
        // The flat-on-one-side reducer.
        TBendCase{"Eccentric", {"100", "200", "100", "--offset", "50", "--bend-lines", "8"}, 8},
        // A roof collar on a 30 degree pitch.
        TBendCase{"BottomSloped", {"100", "300", "200", "--bottom-slope", "30", "--bend-lines", "6"}, 6},
        // Both ends sloped, the seam on the longest generator.
        TBendCase{"BothSlopedSeamLong",
                  {"100", "300", "200", "--top-slope", "20", "--bottom-slope", "30", "--seam-at", "long", "--bend-lines", "6"},
                  6},
        // A pipe: its edges differ only by their slopes.
        TBendCase{"PipeBothSloped", {"150", "150", "200", "--top-slope", "45", "--bottom-slope", "15", "--bend-lines", "6"}, 6}),
    [](const auto& info) { return std::string(info.param.Name); });
// The drawing a shop works from carries the report itself beside the
// parts: its notes (turned over, with the diameters as typed), every row,
// the true-length table of the bend lines and the sheets, line for line as
// karvel-net prints it, in the DXF and the SVG alike, in the drawing's
// language: in both, every line the report says in both languages; in
// Japanese, every line it says in Japanese alone (the rows, the bend
// lines); in English, not one Japanese character.
TEST(BendLines, TheDrawingCarriesTheReportAndItsTrueLengthTable)
{
    // An English word of three letters or more; the units are shorter.
    static const QRegularExpression english(QStringLiteral("(^|[^A-Za-z])[a-z]{3,}([^A-Za-z]|$)"));
    const auto japanese = [](const QString& text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000 && c.unicode() < 0xfff0; });
    };
    for (const QStringList& cone : {QStringList{"100", "200", "100", "--offset", "50", "--bend-lines", "4"},
                                    QStringList{"224.1", "71.8", "53.8", "--bend-lines", "3", "--sheet", "A4"}}) {
        const QStringList report = RunProgram(cone).Out.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GE(report.filter(QStringLiteral("曲げ線 ")).size(), 3);
        for (const char* language : {"both", "ja", "en"}) {
            const std::string name = (cone.join(' ') + QStringLiteral(" --lang ") + language).toStdString();
            QTemporaryDir dir;
            const QString dxf = dir.filePath(QStringLiteral("t.dxf")), svg = dir.filePath(QStringLiteral("t.svg"));
            const TRun run = RunProgram(cone + QStringList{"--lang", language, "--dxf", dxf, "--svg", svg});
            ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
            QStringList drawn;
            const TDxfPattern read = ReadDxf(dxf, 1);
            for (const auto* texts : {&read.Texts, &read.Title})
                for (const TDxfText& text : *texts)
                    drawn << text.Text;
            const QString svgText = ReadText(svg);
            int carried = 0;
            for (const QString& line : report) {
                const bool both = english.match(line).hasMatch();
                if (language == std::string("en") || both != (language == std::string("both")))
                    continue;
                ++carried;
                EXPECT_TRUE(drawn.contains(line)) << name << ": not in the DXF: " << line.toStdString();
                EXPECT_TRUE(svgText.contains(u'>' + line.toHtmlEscaped() + u'<'))
                    << name << ": not in the SVG: " << line.toStdString();
            }
            if (language == std::string("en")) {
                for (const QString& text : drawn)
                    EXPECT_FALSE(japanese(text)) << name << ": " << text.toStdString();
                EXPECT_FALSE(japanese(svgText)) << name;
                EXPECT_GT(drawn.size(), report.size()) << name;
            } else {
                EXPECT_GE(carried, 3) << name;
            }
        }
    }
}
}  // namespace
