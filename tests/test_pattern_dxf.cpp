// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern as DXF, read back by ezdxf (tests/read_dxf.py): a clean audit,
// the input's unit in the header, true lines and arcs on their layers at the
// pattern's size, arcs that mean what the pattern means near 0, 180 and 360
// degrees, and the table beside the pattern with its Japanese intact.

#include "pattern_fixture.h"
#include "pattern/dxf_memory_writer.h"
#include "pattern/dxf_writer.h"
#include "shapes/shape_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cfloat>
#include <map>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-6;  // mm: far above the doubles' rounding at these sizes

QJsonObject ReadBack(const QByteArray& dxf)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("pattern.dxf")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(dxf), dxf.size());
    file.close();
    // The system's Python, which has Debian's ezdxf.
    const TRun python =
        RunChild(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KARVEL_SOURCE_DIR "/tests/read_dxf.py"), file.fileName()});
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(python.OutBytes, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << python.Err.toStdString();
    return json.object();
}

std::string Str(TPoint2D p) { return '(' + std::to_string(p.X) + ", " + std::to_string(p.Y) + ')'; }

TPoint2D PointOf(const QJsonValue& v, double mm) { return {v[0].toDouble() * mm, v[1].toDouble() * mm}; }

// An entity as the pattern's segment, in millimetres. An ARC runs
// counterclockwise from its start; equal angles are a whole circle.
TSegment SegmentOf(const QJsonObject& e, double mm)
{
    if (e["type"].toString() == u"LINE")
        return TSegment::Line(PointOf(e["start"], mm), PointOf(e["end"], mm));
    const double start = e["start_angle"].toDouble(), end = e["end_angle"].toDouble();
    const double from = start * kPi / 180, to = (end <= start ? end + 360 : end) * kPi / 180;
    TSegment arc = TSegment::Arc(PointOf(e["center"], mm), e["radius"].toDouble() * mm, from, to, {}, {});
    arc.From = arc.OnCircle(from);
    arc.To = arc.OnCircle(to);
    return arc;
}

struct TDxfLayers {
    std::map<QString, std::vector<TSegment>> Segments;  // by layer
    std::vector<QJsonObject> Texts;
    std::vector<QString> TextLayers;
};

TDxfLayers Layers(const QJsonObject& read, double mm, const std::string& name)
{
    TDxfLayers layers;
    for (const QJsonValue& v : read["entities"].toArray()) {
        const QJsonObject e = v.toObject();
        const QString type = e["type"].toString(), layer = e["layer"].toString();
        if (type == u"TEXT") {
            layers.Texts.push_back(e);
            layers.TextLayers.push_back(layer);
        } else if (type == u"LINE" || type == u"ARC") {
            layers.Segments[layer].push_back(SegmentOf(e, mm));
        } else {
            ADD_FAILURE() << name << ": a " << type.toStdString() << " on " << layer.toStdString();
        }
    }
    return layers;
}

bool Near(TPoint2D a, TPoint2D b) { return std::hypot(a.X - b.X, a.Y - b.Y) <= kTolerance; }

// The file's segments of one layer against the pattern's: each line the
// same, each arc on one of the pattern's arcs and within it, at most a half
// turn, and together they sweep each of the pattern's arcs once.
void ExpectSameSegments(const std::vector<TSegment>& dxf, const std::vector<TSegment>& shape, const std::string& name)
{
    const auto lines = [](const std::vector<TSegment>& v) {
        return std::count_if(v.begin(), v.end(), [](const TSegment& s) { return !s.IsArc; });
    };
    EXPECT_EQ(lines(dxf), lines(shape)) << name << ": no chords for arcs, no line lost";
    std::vector<double> swept(shape.size(), 0);
    for (const TSegment& d : dxf) {
        if (!d.IsArc) {
            EXPECT_TRUE(std::any_of(shape.begin(), shape.end(), [&](const TSegment& s) {
                return !s.IsArc && Near(s.From, d.From) && Near(s.To, d.To);
            })) << name << ": line " << Str(d.From) << " " << Str(d.To);
            continue;
        }
        const double sweep = d.EndAngle - d.StartAngle;
        EXPECT_LE(sweep, kPi + 1e-12) << name << ": an ARC of more than a half turn";
        const auto on = std::find_if(shape.begin(), shape.end(), [&](const TSegment& s) {
            return s.IsArc && Near(s.Centre, d.Centre) && std::abs(s.Radius - d.Radius) <= kTolerance;
        });
        if (on == shape.end()) {
            ADD_FAILURE() << name << ": an ARC about " << Str(d.Centre) << " of radius " << d.Radius
                          << " the pattern lacks";
            continue;
        }
        // Its ends and middle on the pattern's arc: one that ran the other
        // way round, or all the way round, would leave it.
        for (double t : {0.0, 0.5, 1.0})
            EXPECT_LE(DistanceTo(*on, d.OnCircle(d.StartAngle + t * sweep)), kTolerance) << name << " at " << t;
        swept[on - shape.begin()] += sweep;
    }
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i].IsArc)
            EXPECT_NEAR(swept[i], std::abs(shape[i].EndAngle - shape[i].StartAngle), kTolerance / shape[i].Radius)
                << name << ": the arc of radius " << shape[i].Radius;
}

void ExpectCleanAudit(const QJsonObject& read, const std::string& name)
{
    for (const QJsonValue& error : read["auditErrors"].toArray())
        ADD_FAILURE() << name << ": " << error.toString().toStdString();
    // The library writes its OBJECTS section without owners, which ezdxf
    // fills in; it must mend nothing of ours.
    static const QRegularExpression libraryObjects(
        QStringLiteral("^Fixed invalid owner handle in "
                       "(DICTIONARY|DICTIONARYVAR|ACDBDICTIONARYWDFLT|ACDBPLACEHOLDER|MLINESTYLE|LAYOUT)\\("));
    for (const QJsonValue& fix : read["auditFixes"].toArray())
        EXPECT_TRUE(libraryObjects.match(fix.toString()).hasMatch()) << name << ": " << fix.toString().toStdString();
}

bool Overlap(const TBox& a, const TBox& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Bottom < b.Top && b.Bottom < a.Top;
}

// The writer the drawing is made with writes every group as dxflib's own
// writer does, byte for byte, and reals beyond the reach of dxflib's
// 256-byte buffer whole.
TEST(PatternDxf, TheMemoryWriterWritesAsDxflibAndAnyRealWhole)
{
    const double reals[] = {0, -0.0, 0.5, 1, -1, 123.456, 1e-17, -1e-17, 5e-324, 0.1 + 0.2, 297, 1e15, -98765.4321,
                            std::numbers::pi, 1e100};
    const int codes[] = {0, 5, 9, 10, 42, 70, 100, 1001};
    const auto feed = [&](const DL_WriterA& out) {
        for (const int gc : codes) {
            for (const double value : reals)
                out.dxfReal(gc, value);
            for (const int value : {0, -1, 255, 0x7fffffff})
                out.dxfInt(gc, value), out.dxfHex(gc, value);
            out.dxfString(gc, "CUT");
            out.dxfString(gc, std::string("\\U+5186"));
        }
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dxflib.dxf"));
    {
        DL_WriterA library(QFile::encodeName(path).constData(), DL_Codes::AC1015);
        feed(library);
        library.close();
    }
    TDxfMemoryWriter ours;
    feed(ours);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(ours.Text(), written.readAll());

    const struct {
        double Value;
        QByteArray Text;
    } whole[] = {
        {DBL_MAX, "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878"
                  "171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075"
                  "868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026"
                  "184124858368.0"},
        {-1e240, "-100000000000000001394611380411992443797416585698663833111209417090968048942613054363840851307860572"
                 "4209795153399497011464465488473637220910340574757582946907032347746826714825234078949864321840610832"
                 "155574248213693581484614981956096327942144.0"},
    };
    for (const auto& w : whole) {
        TDxfMemoryWriter out;
        out.dxfReal(10, w.Value);
        EXPECT_EQ(out.Text(), " 10\n" + w.Text + '\n') << w.Value;
    }
}

// The largest pattern made, its lines 9.5e11 mm from the origin (the apex),
// reads back with every line's ends and every arc's radius as the pattern's.
TEST(PatternDxf, APatternAtTheLargestReachReadsBackAsThePattern)
{
    const TPatternOptions options;
    const TPreparedPattern pattern = PreparePattern(ReadCone("0", "1.9e12", "1"), options);
    const QJsonObject read = ReadBack(PatternDxf(pattern, options));
    ExpectCleanAudit(read, "the largest reach");
    const std::vector<TSegment>& shape = pattern.Shape.Pieces.at(0).Cut;
    const std::vector<TSegment> cut = Layers(read, 1, "the largest reach").Segments["CUT"];
    ASSERT_GE(cut.size(), shape.size());  // an arc of more than a half turn in two
    double reach = 0;
    for (const TSegment& d : cut) {
        reach = std::max({reach, std::abs(d.From.X), std::abs(d.From.Y), d.Radius});
        EXPECT_TRUE(std::any_of(shape.begin(), shape.end(), [&](const TSegment& s) {
            return s.IsArc == d.IsArc && (d.IsArc ? s.Radius == d.Radius : Near(s.From, d.From) && Near(s.To, d.To));
        })) << Str(d.From) << " radius " << d.Radius;
    }
    EXPECT_EQ(reach, 9.5e11);
}

TEST(PatternDxf, TrueLinesAndArcsOnTheirLayersAndTheTableBeside)
{
    struct Case {
        const char* Name;
        QString Top, Bottom, Height, Unit;
        double Tab;
        bool CutOnly;
        int InsUnits;
    };
    const std::vector<Case> cases = {
        {"default", "71.8", "224.1", "53.8", "mm", 0, false, 4},
        {"glue tab", "71.8", "224.1", "53.8", "mm", 10, false, 4},
        {"cut only", "71.8", "224.1", "53.8", "mm", 10, true, 4},
        {"centimetres", "50", "100", "200", "cm", 1, false, 5},
        {"inches", "1", "3", "2", "in", 0.25, false, 1},
        {"top of 0", "0", "224.1", "53.8", "mm", 0, false, 4},
        {"nearly 360 degrees", "0", "100", "0.0001", "mm", 0, false, 4},
        {"ends near 180 and 0 degrees", "99", "100", "0.001", "mm", 0, false, 4},
        {"nearly 0 degrees", "1", "2", "100000", "mm", 0, false, 4},
    };
    for (const Case& c : cases) {
        const std::string name = c.Name;
        const TMeasured m = Measured(c.Top, c.Bottom, c.Height);
        const TLengthUnit unit = *LengthUnitNamed(c.Unit);
        const TPatternShape shape = PatternShape(m.Cone, unit, TJoin{TJoinKind::Tab, c.Tab});
        const QByteArray dxf = DxfDocument(shape, m.Rows(unit), unit, {}, c.CutOnly, TLanguage::Japanese);
        EXPECT_TRUE(std::all_of(dxf.begin(), dxf.end(), [](char b) { return (unsigned char)b < 0x80; }))
            << name << ": the text reads the same in every code page";

        const QJsonObject read = ReadBack(dxf);
        EXPECT_EQ(read["version"].toString(), QStringLiteral("AC1015")) << name;
        ExpectCleanAudit(read, name);
        EXPECT_EQ(read["insunits"].toInt(), c.InsUnits) << name;

        const TDxfLayers layers = Layers(read, unit.Millimetres, name);
        std::map<QString, std::vector<TSegment>> expected;
        const auto add = [&](const char* layer, const std::vector<TSegment>& segments) {
            expected[layer].insert(expected[layer].end(), segments.begin(), segments.end());
        };
        for (const TPiece& piece : shape.Pieces) {
            add("CUT", piece.Cut);
            if (!c.CutOnly) {
                add("FOLD", piece.Folds);
                add("MARKS", piece.Marks);
                add("BEND", piece.Bends);
            }
        }
        for (const auto& [layer, segments] : layers.Segments)
            EXPECT_TRUE(expected.contains(layer)) << name << ": lines on " << layer.toStdString();
        for (const auto& [layer, segments] : expected) {
            const auto it = layers.Segments.find(layer);
            ExpectSameSegments(it == layers.Segments.end() ? std::vector<TSegment>{} : it->second, segments,
                               name + ' ' + layer.toStdString());
        }
        EXPECT_EQ(expected[QStringLiteral("FOLD")].size(), c.Tab > 0 && !c.CutOnly ? 1u : 0u) << name;

        // The table after the pieces' texts: the unit, then every row, top
        // down, each line clear of the pattern and of the line above.
        QStringList table;
        size_t pieceTexts = 0;
        if (!c.CutOnly) {
            table << QStringLiteral("単位: %1").arg(unit.Name);
            for (const TMeasurementRow& row : m.Rows(unit))
                table << row.Label + QStringLiteral(" = ") + row.TextWithUnit();
            for (const TPiece& piece : shape.Pieces)
                pieceTexts += piece.Texts.size();
        }
        ASSERT_EQ(layers.Texts.size(), pieceTexts + table.size()) << name;
        for (const QString& layer : layers.TextLayers)
            EXPECT_EQ(layer, QStringLiteral("TEXT")) << name;
        double lastBaseline = INFINITY;
        for (int i = 0; i < table.size(); ++i) {
            const QJsonObject& t = layers.Texts[pieceTexts + i];
            EXPECT_EQ(t["text"].toString(), table[i]) << name;
            const TPoint2D at = PointOf(t["insert"], unit.Millimetres);
            const double height = t["height"].toDouble() * unit.Millimetres;
            EXPECT_NEAR(height, 3.5, 1e-9) << name << ": the same size in every unit";
            // A full-width character is about as wide as the text is high.
            TBox box;
            box.Add(TPoint2D{at.X, at.Y - 0.3 * height});
            box.Add(TPoint2D{at.X + height * table[i].size(), at.Y + height});
            EXPECT_FALSE(Overlap(box, shape.Extent)) << name << ": " << table[i].toStdString();
            EXPECT_LE(at.Y + 1.3 * height, lastBaseline) << name << ": " << table[i].toStdString();
            lastBaseline = at.Y;
        }
    }
}

// Fold lines dashed, marks and texts in a colour of their own, the dashes as
// long in every unit.
TEST(PatternDxf, LayersTellTheKindsOfLineApart)
{
    const TMeasured m = Measured("71.8", "224.1", "53.8");
    for (const QString& unitName : {QStringLiteral("mm"), QStringLiteral("in")}) {
        const TLengthUnit unit = *LengthUnitNamed(unitName);
        const QByteArray dxf = DxfDocument(PatternShape(m.Cone, unit, TJoin{TJoinKind::Tab, 0.5}), m.Rows(unit), unit, {}, false);
        const QJsonObject layers = ReadBack(dxf)["layers"].toObject();
        const std::string name = unitName.toStdString();
        for (const char* layer : {"CUT", "FOLD", "MARKS", "TEXT"})
            EXPECT_TRUE(layers.contains(layer)) << name << ' ' << layer;
        const QJsonArray dashes = layers["FOLD"]["dashes"].toArray();
        ASSERT_EQ(dashes.size(), 2) << name;
        EXPECT_NEAR(dashes[0].toDouble() * unit.Millimetres, 2, 1e-9) << name;
        EXPECT_NEAR(dashes[1].toDouble() * unit.Millimetres, -1, 1e-9) << name << ": a gap";
        for (const char* layer : {"CUT", "MARKS", "TEXT"})
            EXPECT_TRUE(layers[layer]["dashes"].toArray().isEmpty()) << name << ' ' << layer;
        const int cut = layers["CUT"]["color"].toInt();
        EXPECT_NE(layers["MARKS"]["color"].toInt(), cut) << name;
        EXPECT_NE(layers["TEXT"]["color"].toInt(), cut) << name;
    }
}

// Arcs the cones do not make: a whole turn, a clockwise nearly whole turn,
// and an arc so short that its ends in degrees are one number, which DXF
// would read as a whole circle. A piece's text centred on its point, with a
// backslash that must not start an escape.
TEST(PatternDxf, ArcsAndTextsMeanWhatThePatternMeans)
{
    const TLengthUnit cm = *LengthUnitNamed(QStringLiteral("cm"));
    const auto arc = [](TPoint2D centre, double radius, double start, double end) {
        TSegment s = TSegment::Arc(centre, radius, start, end, {}, {});
        s.From = s.OnCircle(start);
        s.To = s.OnCircle(end);
        return s;
    };
    const TSegment sliver = arc({0, 0}, 1e6, -1e-3, -1e-3 + 1e-16);
    ASSERT_NE(sliver.StartAngle, sliver.EndAngle);

    TPiece piece;
    piece.Cut = {arc({10, 20}, 5, 0, 2 * kPi), arc({-30, 5}, 12.5, 1.5, 1.5 - (2 * kPi - 1e-9)),
                 arc({0, 0}, 1000, 2 * kPi - 1e-3, 2 * kPi + 1e-3)};
    piece.Texts = {{{40, -20}, 5, QStringLiteral("片 1 \\U+0041")}};
    TPatternShape shape;
    shape.Pieces = {piece};
    for (const TSegment& s : piece.Cut)
        shape.Extent.Add(s);

    TDxfLayers layers = Layers(ReadBack(DxfDocument(shape, {}, cm, {}, false)), cm.Millimetres, "arcs");
    ExpectSameSegments(layers.Segments[QStringLiteral("CUT")], piece.Cut, "arcs");
    const auto text = std::find_if(layers.Texts.begin(), layers.Texts.end(),
                                   [&](const QJsonObject& t) { return t["text"].toString() == piece.Texts[0].Text; });
    ASSERT_NE(text, layers.Texts.end());
    EXPECT_EQ((*text)["halign"].toInt(), 1) << "centred";
    EXPECT_EQ((*text)["valign"].toInt(), 2) << "on its middle";
    EXPECT_TRUE(Near(PointOf((*text)["align_point"], cm.Millimetres), piece.Texts[0].At));
    EXPECT_NEAR((*text)["height"].toDouble() * cm.Millimetres, 5, 1e-9);

    piece.Cut = {sliver};
    shape.Pieces = {piece};
    layers = Layers(ReadBack(DxfDocument(shape, {}, cm, {}, true)), cm.Millimetres, "sliver");
    const auto& cut = layers.Segments[QStringLiteral("CUT")];
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_FALSE(cut[0].IsArc) << "a whole circle of " << cut[0].Radius << " mm";
    EXPECT_TRUE(Near(cut[0].From, sliver.From) && Near(cut[0].To, sliver.To))
        << Str(cut[0].From) << " " << Str(cut[0].To);
}

}  // namespace
