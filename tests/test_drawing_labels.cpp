// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing a fabricator cuts and rolls from, read back from the files:
// every text on a part stands inside that part's cut outline, at least a
// millimetre from it, so that it stays on the part once cut out; each part
// says its number, its ends, its seams and its face, an eccentric cone its
// offset side and an elbow gore its throat and heel; the words follow
// --lang; the bend lines lie on a layer of their own.
//
// A text's box is taken generously, whatever the font: as high as 1.2 times
// its size, a full-width character as wide as its size, any other 0.6 of it.

#include "dxf_outline.h"
#include "svg_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;

// A text of a part as a file has it: its middle, size and baseline's angle.
struct TFileText {
    QString Text;
    TPoint2D At;
    double Size = 0, Degrees = 0;  // mm; counterclockwise, Y up
};

// A cut outline as short chords, 0.01 mm long, in no particular order.
using TLoop = std::vector<std::pair<TPoint2D, TPoint2D>>;

struct TFileDrawing {
    std::vector<TLoop> Outlines;
    std::vector<TFileText> Texts;  // the parts' texts, not the table's
};

std::array<TPoint2D, 4> BoxOf(const TFileText& t)
{
    double em = 0;
    for (const QChar c : t.Text)
        em += c.unicode() >= 0x2000 ? 1 : 0.6;
    const double half = em * t.Size / 2, high = 0.6 * t.Size, a = t.Degrees * kPi / 180;
    const TPoint2D u{std::cos(a), std::sin(a)}, v{-u.Y, u.X};
    const auto corner = [&](double x, double y) { return TPoint2D{t.At.X + x * u.X + y * v.X, t.At.Y + x * u.Y + y * v.Y}; };
    return {corner(-half, -high), corner(half, -high), corner(half, high), corner(-half, high)};
}

// Even-odd: a ray from p crosses the loop's chords an odd number of times.
// The ray runs a hair above p, off the corners a label may stand level with.
bool Inside(TPoint2D p, const TLoop& loop)
{
    p.Y += 1e-9 * std::numbers::pi;
    bool inside = false;
    for (const auto& [a, b] : loop)
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y))
            inside = !inside;
    return inside;
}

// How far p lies from the box: 0 inside it.
double FromBox(TPoint2D p, const std::array<TPoint2D, 4>& box)
{
    const TPoint2D o = box[0], u{box[1].X - o.X, box[1].Y - o.Y}, v{box[3].X - o.X, box[3].Y - o.Y};
    const double lu = std::hypot(u.X, u.Y), lv = std::hypot(v.X, v.Y);
    const double x = ((p.X - o.X) * u.X + (p.Y - o.Y) * u.Y) / lu, y = ((p.X - o.X) * v.X + (p.Y - o.Y) * v.Y) / lv;
    const double dx = std::max({0.0, -x, x - lu}), dy = std::max({0.0, -y, y - lv});
    return std::hypot(dx, dy);
}

TLoop Chorded(const std::vector<TSegment>& outline)
{
    TLoop loop;
    for (const TSegment& s : outline) {
        const std::vector<TPoint2D> points = Samples({s}, 0.01);
        for (std::size_t i = 1; i < points.size(); ++i)
            loop.push_back({points[i - 1], points[i]});
    }
    return loop;
}

// The SVG's cut outlines and the parts' texts (those centred on their
// point), in the drawing's millimetres with Y up.
TFileDrawing FromSvg(const QString& svg)
{
    TFileDrawing drawing;
    for (const auto& path : SvgPaths(Group(svg, QStringLiteral("cut")))) {
        std::vector<TSegment> outline;
        for (const TSvgSegment& s : path) {
            const TPoint2D a{s.From.x(), -s.From.y()}, b{s.To.x(), -s.To.y()};
            if (!s.IsArc) {
                outline.push_back(TSegment::Line(a, b));
                continue;
            }
            // Flipped to Y up, sweep 0 turns counterclockwise; the arcs are
            // short of a half turn, their centres left of a to b when counterclockwise.
            const double chord = std::hypot(b.X - a.X, b.Y - a.Y), side = s.Sweep == 0 ? 1 : -1;
            const double h = std::sqrt(std::max(0.0, s.Radius * s.Radius - chord * chord / 4));
            const TPoint2D c{(a.X + b.X) / 2 - side * h * (b.Y - a.Y) / chord, (a.Y + b.Y) / 2 + side * h * (b.X - a.X) / chord};
            const double from = std::atan2(a.Y - c.Y, a.X - c.X);
            double sweep = std::atan2(b.Y - c.Y, b.X - c.X) - from;
            sweep = side > 0 ? std::fmod(sweep + 4 * kPi, 2 * kPi) : -std::fmod(-sweep + 4 * kPi, 2 * kPi);
            outline.push_back(TSegment::Arc(c, s.Radius, from, from + sweep, a, b));
        }
        drawing.Outlines.push_back(Chorded(outline));
    }
    static const QRegularExpression text(QStringLiteral(
        "<text x=\"([0-9.-]+)\" y=\"([0-9.-]+)\" font-size=\"([0-9.]+)\" text-anchor=\"middle\"[^>]*?"
        "(?: transform=\"rotate\\(([0-9.-]+) [^\"]*\")?>([^<]*)<"));
    for (auto it = text.globalMatch(Group(svg, QStringLiteral("text"))); it.hasNext();) {
        const auto m = it.next();
        drawing.Texts.push_back({m.captured(5), {m.captured(1).toDouble(), -m.captured(2).toDouble()},
                                 m.captured(3).toDouble(), -m.captured(4).toDouble()});
    }
    return drawing;
}

// The DXF's, as ezdxf reads it: an outline a LWPOLYLINE, or LINEs and ARCs
// joined end to end; the texts centred on their point are the parts'.
TFileDrawing FromDxf(const QString& file, double mm)
{
    TFileDrawing drawing;
    const TDxfPattern read = ReadDxf(file, mm);
    for (const TOutline& outline : read.Cuts)
        drawing.Outlines.push_back(Chorded(outline.Parts));
    const TRun python =
        RunChild(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KARVEL_SOURCE_DIR "/tests/read_dxf.py"), file});
    std::vector<std::vector<TSegment>> joined;
    const auto meet = [](TPoint2D a, TPoint2D b) { return std::hypot(a.X - b.X, a.Y - b.Y) < 1e-6; };
    for (const QJsonValue& v : QJsonDocument::fromJson(python.OutBytes).object()["entities"].toArray()) {
        const QJsonObject e = v.toObject();
        if (e["layer"].toString() == u"CUT" && (e["type"].toString() == u"LINE" || e["type"].toString() == u"ARC")) {
            // A piece's outline comes whole before the next one's.
            const TSegment s = SegmentOf(e, mm);
            const bool joins = !joined.empty() && std::any_of(joined.back().begin(), joined.back().end(), [&](const TSegment& o) {
                return meet(o.From, s.From) || meet(o.From, s.To) || meet(o.To, s.From) || meet(o.To, s.To);
            });
            if (!joins)
                joined.emplace_back();
            joined.back().push_back(s);
        }
        if (e["type"].toString() != u"TEXT" || e["layer"].toString() != u"TEXT" || e["halign"].toInt() != 1)
            continue;
        const QJsonArray at = e["align_point"].toArray();
        drawing.Texts.push_back({e["text"].toString(), {at[0].toDouble() * mm, at[1].toDouble() * mm},
                                 e["height"].toDouble() * mm, e["rotation"].toDouble()});
    }
    for (const std::vector<TSegment>& outline : joined)
        drawing.Outlines.push_back(Chorded(outline));
    return drawing;
}

// Whether two boxes overlap: no side of either parts them (separating axes).
bool Overlap(const std::array<TPoint2D, 4>& a, const std::array<TPoint2D, 4>& b)
{
    for (const auto* box : {&a, &b})
        for (std::size_t i = 0; i < 4; ++i) {
            const TPoint2D p = (*box)[i], q = (*box)[(i + 1) % 4], n{q.Y - p.Y, p.X - q.X};
            const auto side = [&](TPoint2D r) { return (r.X - p.X) * n.X + (r.Y - p.Y) * n.Y; };
            const auto& other = box == &a ? b : a;
            if (std::all_of(other.begin(), other.end(), [&](TPoint2D r) { return side(r) > 0; }))
                return false;
        }
    return true;
}

// Each part's texts, by the outline that holds them, after checking that
// each text's box lies inside that outline and a millimetre clear of it,
// and that no two texts overlap.
std::vector<QStringList> TextsByPart(const TFileDrawing& d, const std::string& name)
{
    for (std::size_t i = 0; i < d.Texts.size(); ++i)
        for (std::size_t j = i + 1; j < d.Texts.size(); ++j)
            EXPECT_FALSE(Overlap(BoxOf(d.Texts[i]), BoxOf(d.Texts[j])))
                << name << ": \"" << d.Texts[i].Text.toStdString() << "\" over \"" << d.Texts[j].Text.toStdString() << '"';
    std::vector<QStringList> byPart(d.Outlines.size());
    for (const TFileText& t : d.Texts) {
        const std::array<TPoint2D, 4> box = BoxOf(t);
        const std::string what = name + ": \"" + t.Text.toStdString() + '"';
        const auto part = std::find_if(d.Outlines.begin(), d.Outlines.end(), [&](const TLoop& o) { return Inside(t.At, o); });
        if (part == d.Outlines.end()) {
            ADD_FAILURE() << what << " lies on no part";
            continue;
        }
        for (const TPoint2D corner : box)
            EXPECT_TRUE(Inside(corner, *part)) << what << ": its box reaches out of its part";
        double clear = INFINITY;
        for (const auto& chord : *part)
            clear = std::min(clear, FromBox(chord.first, box));
        // The samples lie 0.01 mm apart: the outline may pass half that nearer.
        EXPECT_GE(clear, 1 - 0.005) << what << ": the cut line passes that near";
        byPart[std::size_t(part - d.Outlines.begin())] << t.Text;
    }
    return byPart;
}

struct TLabelCase {
    const char* Name;
    QStringList Arguments;
    QStringList Labels;  // on every part, besides its number where there are several
    double Millimetres = 1;  // the unit's
};

class PartLabels : public ::testing::TestWithParam<TLabelCase> {};

TEST_P(PartLabels, StandInsideTheirPartsAndSayWhatEachIs)
{
    const TLabelCase& c = GetParam();
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("t.svg")), dxf = dir.filePath(QStringLiteral("t.dxf"));
    const TRun run = RunProgram(c.Arguments + QStringList{"--json", "--svg", svg, "--dxf", dxf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.OutBytes).object();
    const QJsonArray placed = json["sheets"].toObject()["parts"].toArray();
    for (const auto& [format, drawing] : {std::pair{"SVG", FromSvg(ReadText(svg))}, std::pair{"DXF", FromDxf(dxf, c.Millimetres)}}) {
        const std::string name = std::string(c.Name) + ' ' + format;
        const std::vector<QStringList> byPart = TextsByPart(drawing, name);
        ASSERT_FALSE(byPart.empty()) << name;
        const int parts = int(byPart.size());
        QStringList numbers;
        for (int k = 0; k < parts; ++k) {
            const QStringList& texts = byPart[std::size_t(k)];
            // A mirrored part on a sheet shows its inside face, and says so.
            const bool mirrored = !placed.isEmpty() && placed[k].toObject()["mirrored"].toBool();
            QStringList wanted = c.Labels;
            if (mirrored)
                wanted.replaceInStrings(QStringLiteral("表 this side out"), QStringLiteral("裏返し mirrored"));
            for (const QString& label : wanted)
                EXPECT_EQ(texts.count(label), wanted.count(label)) << name << ", part " << k << ": " << label.toStdString();
            numbers << texts.filter(QRegularExpression(QStringLiteral("^[0-9]+/[0-9]+$")));
        }
        // Numbered 1/N ... N/N, each on its part, where there are several.
        if (parts > 1) {
            numbers.sort();
            QStringList all;
            for (int k = 1; k <= parts; ++k)
                all << QStringLiteral("%1/%2").arg(k).arg(parts);
            all.sort();
            EXPECT_EQ(numbers, all) << name;
        }
        for (const TFileText& t : drawing.Texts)
            if (!QRegularExpression(QStringLiteral("^[0-9]+$")).match(t.Text).hasMatch()) {
                EXPECT_GE(t.Size, 2.5 - 1e-9) << name << ": " << t.Text.toStdString();
                EXPECT_LE(t.Size, 10 + 1e-9) << name << ": " << t.Text.toStdString();
            }
    }
}

const QString kTop = QStringLiteral("上 top"), kBottom = QStringLiteral("下 bottom"), kSeam = QStringLiteral("継ぎ目 seam"),
              kFace = QStringLiteral("表 this side out");

INSTANTIATE_TEST_SUITE_P(
    Shapes, PartLabels,
    ::testing::Values(
        TLabelCase{"ConeInPiecesWithTabsAndBends",
                   {"100", "200", "150", "--pieces", "3", "--seam", "10", "--bend-lines", "8"},
                   {kTop, kBottom, kSeam, kSeam, kFace}},
        TLabelCase{"CylinderInInches", {"4", "4", "6", "--unit", "in", "--pieces", "2"}, {kTop, kBottom, kSeam, kSeam, kFace}, 25.4},
        TLabelCase{"EccentricSeamLong",
                   {"100", "200", "150", "--offset", "30", "--seam-at", "long", "--bend-lines", "6"},
                   {kTop, kBottom, kSeam, kSeam, kFace, QStringLiteral("偏心側 offset side")}},
        // The top a point: no top edge to name.
        TLabelCase{"EccentricToAPoint", {"0", "200", "150", "--offset", "30"},
                   {kBottom, kSeam, kSeam, kFace, QStringLiteral("偏心側 offset side")}},
        TLabelCase{"SlopedOnlyHasNoOffsetSide", {"100", "300", "200", "--bottom-slope", "30"}, {kTop, kBottom, kSeam, kSeam, kFace}},
        TLabelCase{"ElbowGores", {"elbow", "100", "150", "90", "4", "--bend-lines", "6"},
                   {kTop, kBottom, kSeam, kSeam, kFace, QStringLiteral("腹 throat"), QStringLiteral("背 heel")}},
        TLabelCase{"NestedAndMirrored", {"elbow", "100", "150", "45", "3", "--thickness", "1.5", "--sheet", "A4"},
                   {kTop, kBottom, kSeam, kSeam, kFace, QStringLiteral("腹 throat"), QStringLiteral("背 heel")}},
        TLabelCase{"ConeNestedOnSheets", {"100", "200", "150", "--sheet", "A4", "--gap", "5"}, {kTop, kBottom, kSeam, kSeam, kFace}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Some part on a sheet is laid mirrored, or the mirrored case above tests nothing.
TEST(PartLabels, TheMirroredCaseMirrorsAPart)
{
    const QJsonObject json = QJsonDocument::fromJson(
                                 RunProgram({"elbow", "100", "150", "45", "3", "--thickness", "1.5", "--sheet", "A4", "--json"})
                                     .OutBytes)
                                 .object();
    const QJsonArray parts = json["sheets"].toObject()["parts"].toArray();
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](const QJsonValue& p) { return p["mirrored"].toBool(); }));
}

// A cone typed with the larger top is drawn turned over: its small end, the
// arc nearer the apex, is the typed bottom.
TEST(PartLabels, ATurnedOverConeNamesItsEndsAsTyped)
{
    for (const auto& [inputs, turned] : {std::pair{QStringList{"100", "200", "150"}, false},
                                         std::pair{QStringList{"200", "100", "150"}, true}}) {
        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("t.svg"));
        ASSERT_EQ(RunProgram(inputs + QStringList{"--lang", "en", "--svg", svg}).Status, 0);
        std::map<QString, double> height;  // Y up
        for (const TFileText& t : FromSvg(ReadText(svg)).Texts)
            height[t.Text] = t.At.Y;
        ASSERT_TRUE(height.contains(QStringLiteral("top")) && height.contains(QStringLiteral("bottom")));
        // The apex lies above: the inner arc is the higher one.
        EXPECT_EQ(height[QStringLiteral("bottom")] > height[QStringLiteral("top")], turned) << inputs.join(' ').toStdString();
    }
}

// The title block and the parts' labels in the language asked for; the
// table's rows are tested with the report (test_bend_lines.cpp).
TEST(DrawingLanguage, TitleBlockAndLabelsSayTheLanguageAsked)
{
    struct TLanguageCase {
        const char* Language;
        QStringList Title, Labels;  // lines of the title block, a part's labels
        QStringList Absent;         // words that must not show
    };
    const TLanguageCase cases[] = {
        {"ja",
         {QStringLiteral("図面名: 円錐台の展開図"), QStringLiteral("寸法: 上面の直径 100 mm、下面の直径 200 mm、高さ 150 mm"),
          QStringLiteral("設定: のりしろの幅 5 mm")},
         {QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("継ぎ目"), QStringLiteral("表")},
         {QStringLiteral("top"), QStringLiteral("drawing"), QStringLiteral("Development")}},
        {"en",
         {QStringLiteral("drawing: Development of a truncated cone"),
          QStringLiteral("dimensions: top 100 mm, bottom 200 mm, height 150 mm"), QStringLiteral("options: glue tab's width 5 mm")},
         {QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("seam"), QStringLiteral("this side out")},
         {QStringLiteral("上"), QStringLiteral("図面名"), QStringLiteral("展開図")}},
        {"both",
         {QStringLiteral("図面名 drawing: 円錐台の展開図　Development of a truncated cone"),
          QStringLiteral("寸法 dimensions: 上面の直径 top 100 mm、下面の直径 bottom 200 mm、高さ height 150 mm"),
          QStringLiteral("設定 options: のりしろの幅 glue tab's width 5 mm")},
         {QStringLiteral("上 top"), QStringLiteral("下 bottom"), QStringLiteral("継ぎ目 seam"), QStringLiteral("表 this side out")},
         {}},
    };
    for (const TLanguageCase& c : cases) {
        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("t.svg")), dxf = dir.filePath(QStringLiteral("t.dxf"));
        const TRun run = RunProgram({"100", "200", "150", "--seam", "5", "--lang", c.Language, "--svg", svg, "--dxf", dxf});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        const QString text = ReadText(svg);
        const TDxfPattern read = ReadDxf(dxf, 1);
        QStringList dxfTitle, dxfTexts;
        for (const TDxfText& t : read.Title)
            dxfTitle << t.Text;
        for (const TDxfText& t : read.Texts)
            dxfTexts << t.Text;
        for (const QString& line : c.Title) {
            EXPECT_TRUE(Group(text, QStringLiteral("title")).contains(u'>' + line.toHtmlEscaped() + u'<'))
                << c.Language << ": " << line.toStdString();
            EXPECT_TRUE(dxfTitle.contains(line)) << c.Language << ": " << line.toStdString();
        }
        for (const QString& label : c.Labels) {
            EXPECT_TRUE(Group(text, QStringLiteral("text")).contains(u'>' + label + u'<')) << c.Language << ": " << label.toStdString();
            EXPECT_TRUE(dxfTexts.contains(label)) << c.Language << ": " << label.toStdString();
        }
        for (const QString& word : c.Absent)
            EXPECT_FALSE((dxfTitle + dxfTexts).join(u'\n').contains(word)) << c.Language << ": " << word.toStdString();
    }
    // Any other language is refused, naming the option and what it takes.
    const TRun refused = RunProgram({"100", "200", "150", "--lang", "fr"});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_TRUE(refused.Err.startsWith(QStringLiteral("--lang: "))) << refused.Err.toStdString();
    EXPECT_TRUE(refused.Err.contains(QStringLiteral("ja, en, both"))) << refused.Err.toStdString();
}

// Bend lines on their own layer, drawn unlike the marks and the folds, and
// none in a file of cut lines alone.
TEST(DrawingLayers, BendLinesHaveALayerOfTheirOwn)
{
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("t.svg")), cut = dir.filePath(QStringLiteral("c.svg")),
                  dxf = dir.filePath(QStringLiteral("t.dxf"));
    ASSERT_EQ(RunProgram({"100", "200", "150", "--seam", "5", "--bend-lines", "5", "--svg", svg, "--dxf", dxf}).Status, 0);
    // In the DXF as ezdxf resolves each entity's look: five lines on BEND,
    // coloured unlike the marks, dashed unlike the folds.
    const TRun python =
        RunChild(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KARVEL_SOURCE_DIR "/tests/read_dxf.py"), dxf});
    std::map<QString, QJsonObject> looks;
    int bendLines = 0;
    for (const QJsonValue& v : QJsonDocument::fromJson(python.OutBytes).object()["entities"].toArray()) {
        looks[v["layer"].toString()] = v["look"].toObject();
        bendLines += v["layer"].toString() == u"BEND" && v["type"].toString() == u"LINE";
    }
    EXPECT_EQ(bendLines, 5);
    EXPECT_NE(looks["BEND"]["color"], looks["MARKS"]["color"]);
    EXPECT_FALSE(looks["BEND"]["dashes"].toArray().isEmpty());
    EXPECT_NE(looks["BEND"]["dashes"], looks["FOLD"]["dashes"]);
    ASSERT_EQ(RunProgram({"100", "200", "150", "--seam", "5", "--bend-lines", "5", "--cut-only", "--svg", cut}).Status, 0);
    const QString drawing = ReadText(svg);
    const auto bends = SvgPaths(Group(drawing, QStringLiteral("bend")));
    ASSERT_EQ(bends.size(), 5u);
    // Each a generator from the top arc (radius 158.1 mm from the apex) to the bottom one (316.2 mm).
    for (const auto& path : bends) {
        ASSERT_EQ(path.size(), 1u);
        EXPECT_NEAR(std::hypot(path[0].To.x() - path[0].From.x(), path[0].To.y() - path[0].From.y()), 316.228 - 158.114, 0.01);
    }
    // The marks only ticks, at most 3 mm long.
    for (const auto& path : SvgPaths(Group(drawing, QStringLiteral("marks"))))
        for (const TSvgSegment& s : path)
            EXPECT_LE(std::hypot(s.To.x() - s.From.x(), s.To.y() - s.From.y()), 3 + 1e-6);
    const auto look = [&](const char* layer) { return Group(drawing, QString::fromLatin1(layer)).section(u'\n', 0, 0); };
    EXPECT_NE(look("bend"), look("marks"));
    EXPECT_NE(look("bend"), look("fold"));
    EXPECT_TRUE(Group(ReadText(cut), QStringLiteral("bend")).isEmpty());
}
}  // namespace
