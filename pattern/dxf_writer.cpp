// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/dxf_writer.h"

#include "pattern/dxf_memory_writer.h"
#include "pattern/measurement_table.h"
#include "pattern/piece_labels.h"
#include "pattern/pattern_walk.h"

#include <QStringList>
#include <dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTextSize = TMeasurementTable::kTextSize;

// An arc of a smaller sweep (radians) goes out as its chord, from which it
// differs by less than its radius times 1e-23. Its ends in degrees, which
// DXF keeps in [0, 360), could otherwise round to one angle: a full circle.
constexpr double kLeastSweep = 1e-11;

const char* const kStyle = "Standard";

std::string LayerName(const TLineStyle& style) { return style.Name.toUpper().toStdString(); }

bool Dashed(const TLineStyle& style) { return style.Dash > 0; }

// A kind's linetype: CONTINUOUS, or DASHED with the kind's own dash and gap
// (DASHED2 and on, should more kinds be dashed).
std::string LineType(const TLineStyle& style)
{
    if (!Dashed(style))
        return "CONTINUOUS";
    const auto& styles = LineStyles();
    const auto before = std::count_if(styles.begin(), styles.begin() + int(style.Kind), Dashed);
    return before == 0 ? "DASHED" : "DASHED" + std::to_string(before + 1);
}

// Printable ASCII as it is, every other character (and the backslash that
// would start an escape) as \U+XXXX, whatever a reader's code page.
std::string DxfText(const QString& text)
{
    std::string out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'\\') {
            out += char(c.unicode());
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\U+%04X", unsigned(c.unicode()));
            out += escape;
        }
    }
    return out;
}

// The drawing's entities, millimetres turned into the unit. An ARC runs
// counterclockwise from its start; at most a half turn each, so that no
// reader takes a nearly full circle for a sliver.
class TDxfEntities final : public TPatternSink {
public:
    TDxfEntities(DL_Dxf& dxf, DL_WriterA& out, double millimetres)
        : TPatternSink({kPi, kLeastSweep, 0, true}), FDxf(dxf), FOut(out), FScale(1 / millimetres)
    {
    }

    void BeginPath(TLineKind kind, TPoint2D from, bool contour) override
    {
        FAttributes = Attributes(kind);
        FContour = contour;
        FVertices.clear();
        if (contour)
            FVertices.push_back({X(from), Y(from), 0, 0});
    }
    void LineTo(const TSegment& s) override
    {
        if (FContour)
            FVertices.push_back({X(s.To), Y(s.To), 0, 0});
        else
            FDxf.writeLine(FOut, DL_LineData(X(s.From), Y(s.From), 0, X(s.To), Y(s.To), 0), FAttributes);
    }
    void ArcTo(const TSegment& s) override
    {
        if (FContour) {
            // The bulge of the span that starts at the last vertex: the tangent of a quarter of its sweep.
            FVertices.back().bulge = std::tan((s.EndAngle - s.StartAngle) / 4);
            FVertices.push_back({X(s.To), Y(s.To), 0, 0});
        } else {
            FDxf.writeArc(FOut,
                          DL_ArcData(X(s.Centre), Y(s.Centre), 0, s.Radius * FScale, DegreesInTurn(s.StartAngle),
                                     DegreesInTurn(s.EndAngle)),
                          FAttributes);
        }
    }
    // A contour is one LWPOLYLINE, its arcs as bulges: a cutter follows it without a stop.
    void EndPath(bool closed) override
    {
        if (!FContour)
            return;
        if (closed && FVertices.size() > 1)
            FVertices.pop_back();  // the start again
        FDxf.writePolyline(FOut, DL_PolylineData(int(FVertices.size()), 0, 0, closed ? 1 : 0), FAttributes);
        // The vertices as the library's writeVertex has them, but with every
        // bulge that is not 0, however small.
        for (const DL_VertexData& v : FVertices) {
            FOut.dxfReal(10, v.x);
            FOut.dxfReal(20, v.y);
            if (v.bulge != 0)
                FOut.dxfReal(42, v.bulge);
        }
        FDxf.writePolylineEnd(FOut);
    }
    void Text(const TPatternText& t) override { Text(t.At, t.Size, t.Text, 1, 2, TLineKind::Text, t.Angle); }

    // hAlign 0 left, 1 centre; vAlign 0 baseline, 2 middle; angle in radians.
    void Text(TPoint2D at, double size, const QString& text, int hAlign, int vAlign, TLineKind kind = TLineKind::Text,
              double angle = 0)
    {
        FDxf.writeText(FOut,
                       DL_TextData(X(at), Y(at), 0, X(at), Y(at), 0, size * FScale, 1, 0, hAlign, vAlign,
                                   DxfText(text), kStyle, angle),
                       Attributes(kind));
    }

private:
    static DL_Attributes Attributes(TLineKind kind) { return {LayerName(LineStyleOf(kind)), 256, -1, -1, "BYLAYER"}; }
    double X(TPoint2D p) const { return p.X * FScale; }
    double Y(TPoint2D p) const { return p.Y * FScale; }

    DL_Dxf& FDxf;
    DL_WriterA& FOut;
    double FScale;
    DL_Attributes FAttributes;
    bool FContour = false;
    std::vector<DL_VertexData> FVertices;
};

void WriteTables(DL_Dxf& dxf, DL_WriterA& out, double millimetres)
{
    out.sectionTables();
    dxf.writeVPort(out);

    const auto& styles = LineStyles();
    out.tableLinetypes(3 + int(std::count_if(styles.begin(), styles.end(), Dashed)));
    dxf.writeLinetype(out, DL_LinetypeData("BYBLOCK", "", 0, 0, 0));
    dxf.writeLinetype(out, DL_LinetypeData("BYLAYER", "", 0, 0, 0));
    dxf.writeLinetype(out, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0));
    for (const TLineStyle& s : styles)
        if (Dashed(s)) {
            double dashes[] = {s.Dash / millimetres, -s.Gap / millimetres};  // negative: a gap
            dxf.writeLinetype(out, DL_LinetypeData(LineType(s), "Dashed __ __ __", 0, 2, (s.Dash + s.Gap) / millimetres,
                                                   dashes));
        }
    out.tableEnd();

    out.tableLayers(int(styles.size()) + 1);
    dxf.writeLayer(out, DL_LayerData("0", 0), DL_Attributes("", 7, -1, -3, "CONTINUOUS"));
    for (const TLineStyle& s : styles)
        dxf.writeLayer(out, DL_LayerData(LayerName(s), 0),
                       DL_Attributes("", s.DxfColour, -1, s.DxfLineWeight(), LineType(s)));
    out.tableEnd();

    // A TrueType face with the Japanese characters; readers without it use their own.
    out.tableStyle(1);
    dxf.writeStyle(out, DL_StyleData(kStyle, 0, 0, 1, 0, 0, kTextSize / millimetres, "msgothic.ttc", ""));
    out.tableEnd();

    dxf.writeView(out);
    dxf.writeUcs(out);
    out.tableAppid(1);
    dxf.writeAppid(out, "ACAD");
    out.tableEnd();
    dxf.writeDimStyle(out, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(out);
    out.tableEnd();
    out.sectionEnd();
}

void WriteBlocks(DL_Dxf& dxf, DL_WriterA& out)
{
    out.sectionBlocks();
    for (const char* space : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(out, DL_BlockData(space, 0, 0, 0, 0));
        dxf.writeEndBlock(out, space);
    }
    out.sectionEnd();
}
}  // namespace

QByteArray DxfDocument(const TPatternShape& shape, const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit,
                       const TReportFacts& facts, bool cutOnly, TLanguage language)
{
    DL_Dxf dxf;  // AC1015 unless told otherwise, as the writer
    TDxfMemoryWriter out;

    dxf.writeHeader(out);
    out.dxfString(9, "$DWGCODEPAGE");
    out.dxfString(3, "ANSI_1252");  // every text is ASCII
    out.dxfString(9, "$INSUNITS");
    out.dxfInt(70, unit.DxfUnits);
    out.dxfString(9, "$MEASUREMENT");
    out.dxfInt(70, unit.Metric ? 1 : 0);
    out.sectionEnd();
    WriteTables(dxf, out, unit.Millimetres);
    WriteBlocks(dxf, out);

    out.sectionEntities();
    TDxfEntities entities(dxf, out, unit.Millimetres);
    WalkPattern(InWords(shape, language, facts.TurnedOver), cutOnly, entities);
    if (!cutOnly) {
        const TMeasurementTable table = MeasurementTable(shape, rows, unit, facts, language);
        for (int i = 0; i < table.Lines.size(); ++i)
            entities.Text(table.Baseline(i), kTextSize, table.Lines[i], 0, 0);
        if (!table.Title.isEmpty()) {
            const TBox f = table.TitleFrame();
            const TPoint2D corners[] = {{f.Left, f.Top}, {f.Right, f.Top}, {f.Right, f.Bottom}, {f.Left, f.Bottom}};
            entities.BeginPath(TLineKind::Title, corners[0], false);
            for (int i = 0; i < 4; ++i)
                entities.LineTo(TSegment::Line(corners[i], corners[(i + 1) % 4]));
            entities.EndPath(true);
            for (int i = 0; i < table.Title.size(); ++i)
                entities.Text(table.TitleBaseline(i), kTextSize, table.Title[i], 0, 0, TLineKind::Title);
        }
    }
    out.sectionEnd();
    dxf.writeObjects(out);
    dxf.writeObjectsEnd(out);
    out.dxfEOF();
    return out.Text();
}
