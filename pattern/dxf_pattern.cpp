#include "pattern/dxf_pattern.h"

#include "pattern/measurement_table.h"
#include "platform/errors.h"

#include <QStringList>
#include <QTemporaryFile>
#include <dl_dxf.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTextSize = TMeasurementTable::kTextSize;
constexpr double kDash = 2, kGap = 1;  // mm, the fold line's dashes

// An arc of a smaller sweep (radians) goes out as its chord, from which it
// differs by less than its radius times 1e-23. Its ends in degrees, which
// DXF keeps in [0, 360), could otherwise round to one angle: a full circle.
constexpr double kLeastSweep = 1e-11;

const char* const kStyle = "Standard";

enum TLayer { kCut, kFold, kMarks, kText, kLayers };
struct TLayerStyle {
    const char* Name;
    int Colour;      // AutoCAD colour index: 7 black on white, 5 blue
    int LineWeight;  // 1/100 mm
    const char* LineType;
};
constexpr TLayerStyle kLayerStyles[kLayers] = {
    {"CUT", 7, 30, "CONTINUOUS"},
    {"FOLD", 7, 30, "DASHED"},
    {"MARKS", 5, 13, "CONTINUOUS"},
    {"TEXT", 5, 13, "CONTINUOUS"},
};

// In [0, 360): a tiny negative angle plus 360 rounds to 360 itself.
double Degrees(double radians)
{
    double d = std::fmod(radians * (180 / kPi), 360.0);
    if (d < 0)
        d += 360;
    return d < 360 ? d : 0;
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

// The drawing's entities, millimetres turned into the unit.
class TDxfEntities {
public:
    TDxfEntities(DL_Dxf& dxf, DL_WriterA& out, double millimetres) : FDxf(dxf), FOut(out), FScale(1 / millimetres) {}

    void Segments(const std::vector<TSegment>& segments, TLayer layer)
    {
        const DL_Attributes a = Attributes(layer);
        for (const TSegment& s : segments) {
            const double from = std::min(s.StartAngle, s.EndAngle), to = std::max(s.StartAngle, s.EndAngle);
            if (!s.IsArc || to - from < kLeastSweep) {
                FDxf.writeLine(FOut, DL_LineData(X(s.From), Y(s.From), 0, X(s.To), Y(s.To), 0), a);
                continue;
            }
            // ARC runs counterclockwise from its start; at most a half turn
            // each, so that no reader takes a nearly full circle for a sliver.
            const int parts = std::max(1, int(std::ceil((to - from) / kPi)));
            for (int i = 0; i < parts; ++i) {
                const double start = from + (to - from) * i / parts;
                const double end = i + 1 == parts ? to : from + (to - from) * (i + 1) / parts;
                FDxf.writeArc(FOut,
                              DL_ArcData(X(s.Centre), Y(s.Centre), 0, s.Radius * FScale, Degrees(start), Degrees(end)),
                              a);
            }
        }
    }

    // hAlign 0 left, 1 centre; vAlign 0 baseline, 2 middle.
    void Text(TPoint2D at, double size, const QString& text, int hAlign, int vAlign)
    {
        FDxf.writeText(FOut,
                       DL_TextData(X(at), Y(at), 0, X(at), Y(at), 0, size * FScale, 1, 0, hAlign, vAlign,
                                   DxfText(text), kStyle, 0),
                       Attributes(kText));
    }

private:
    static DL_Attributes Attributes(TLayer layer) { return {kLayerStyles[layer].Name, 256, -1, -1, "BYLAYER"}; }
    double X(TPoint2D p) const { return p.X * FScale; }
    double Y(TPoint2D p) const { return p.Y * FScale; }

    DL_Dxf& FDxf;
    DL_WriterA& FOut;
    double FScale;
};

void WriteTables(DL_Dxf& dxf, DL_WriterA& out, double millimetres)
{
    out.sectionTables();
    dxf.writeVPort(out);

    out.tableLinetypes(4);
    dxf.writeLinetype(out, DL_LinetypeData("BYBLOCK", "", 0, 0, 0));
    dxf.writeLinetype(out, DL_LinetypeData("BYLAYER", "", 0, 0, 0));
    dxf.writeLinetype(out, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0));
    double dashes[] = {kDash / millimetres, -kGap / millimetres};  // negative: a gap
    dxf.writeLinetype(out, DL_LinetypeData("DASHED", "Dashed __ __ __", 0, 2, (kDash + kGap) / millimetres, dashes));
    out.tableEnd();

    out.tableLayers(kLayers + 1);
    dxf.writeLayer(out, DL_LayerData("0", 0), DL_Attributes("", 7, -1, -3, "CONTINUOUS"));
    for (const TLayerStyle& l : kLayerStyles)
        dxf.writeLayer(out, DL_LayerData(l.Name, 0), DL_Attributes("", l.Colour, -1, l.LineWeight, l.LineType));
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

QByteArray DxfPattern(const TPatternShape& shape, const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit,
                      bool cutOnly)
{
    // The library writes to a file of the name it is given.
    QTemporaryFile file;
    if (!file.open())
        throw EFCreateError(file.fileName());
    DL_Dxf dxf;
    const std::unique_ptr<DL_WriterA> out(dxf.out(file.fileName().toLocal8Bit().constData(), DL_Codes::AC1015));
    if (!out)
        throw EFCreateError(file.fileName());

    dxf.writeHeader(*out);
    out->dxfString(9, "$DWGCODEPAGE");
    out->dxfString(3, "ANSI_1252");  // every text is ASCII
    out->dxfString(9, "$INSUNITS");
    out->dxfInt(70, unit.DxfUnits);
    out->dxfString(9, "$MEASUREMENT");
    out->dxfInt(70, unit.Metric ? 1 : 0);
    out->sectionEnd();
    WriteTables(dxf, *out, unit.Millimetres);
    WriteBlocks(dxf, *out);

    out->sectionEntities();
    TDxfEntities entities(dxf, *out, unit.Millimetres);
    for (const TPiece& piece : shape.Pieces) {
        // Cutters work in the drawing's order: marks and folds while the
        // piece still lies fixed in the sheet, its outline last.
        if (!cutOnly) {
            entities.Segments(piece.Marks, kMarks);
            entities.Segments(piece.Folds, kFold);
            for (const TPatternText& t : piece.Texts)
                entities.Text(t.At, t.Size, t.Text, 1, 2);
        }
        entities.Segments(piece.Cut, kCut);
    }
    if (!cutOnly) {
        const TMeasurementTable table = MeasurementTable(shape, rows, unit);
        for (int i = 0; i < table.Lines.size(); ++i)
            entities.Text(table.Baseline(i), kTextSize, table.Lines[i], 0, 0);
    }
    out->sectionEnd();
    dxf.writeObjects(*out);
    dxf.writeObjectsEnd(*out);
    out->dxfEOF();
    out->close();
    return file.readAll();
}
