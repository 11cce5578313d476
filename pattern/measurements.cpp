// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/measurements.h"

#include "platform/format_float.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>

// Turns the figures of each kind of part into rows with a key, a label in two languages, a format
// and a value, and writes the rows out as a text report, as lines for a drawing or as JSON. The
// row builders share TRows, which supplies the unit's name and formats but converts nothing, so
// the figures must come in the unit already. The Add functions append to rows built before, so the
// order of calls is the order of the report. ReportLines makes both the text and the drawing's
// lines, with TWording choosing the words; MeasurementJson uses the rows' keys and unrounded
// values instead.
QString TMeasurementRow::Text() const { return ::Format(Format, Exact); }

// Angles and counts have no unit of their own, and so get no trailing space; an angle's sign is
// part of its format.
QString TMeasurementRow::TextWithUnit() const { return Unit.isEmpty() ? Text() : Text() + u' ' + Unit; }

// The value as a double and without the format's rounding, as the JSON takes it.
double TMeasurementRow::Value() const { return StoreDouble(Exact); }

namespace {
// Rows of one unit: lengths in it, areas in its square.
class TRows {
public:
    // Only a reference to the unit is kept, so a TRows must not outlive it. The builders each make
    // one as a local from their own parameter.
    explicit TRows(const TLengthUnit& unit) : FUnit(unit) {}
    // The value goes in as it is: the unit only names it and sets its decimals.
    TMeasurementRow Length(const QString& key, const QString& label, const QString& english, Extended value) const
    {
        return {key, label, english, FUnit.LengthFormat(), value, FUnit.Name};
    }
    // The three inputs, first in every report.
    std::vector<TMeasurementRow> Inputs(double top, double bottom, double height) const
    {
        return {Length("AD", "上面の直径 AD", "top diameter AD", top),
                Length("BC", "下面の直径 BC", "bottom diameter BC", bottom), Length("MN", "高さ MN", "height MN", height)};
    }
    // The key is always "area". A builder that adds a second area has to give it another key
    // afterwards, or the JSON would keep just one of the two.
    TMeasurementRow Area(Extended value) const
    {
        return {QStringLiteral("area"), QStringLiteral("面積"), QStringLiteral("area"), FUnit.AreaFormat(), value,
                FUnit.Name + u'²'};
    }

private:
    const TLengthUnit& FUnit;
};
// Tenths of a degree, or as many more digits as it takes for an angle short
// of a full turn not to read as 360: the pattern has a slit there.
QString AngleFormat(Extended angle)
{
    // An angle of 359.97 would read 360.0 with one decimal, so it gets two and reads 359.97;
    // 359.996 gets three. A full 360 is not below 360 and keeps one decimal.
    int decimals = 1;
    // The limit of 12 decimals ends the loop for an angle so near 360 that no reasonable number of
    // digits tells them apart.
    while (decimals < 12 && angle < 360 && Format(QStringLiteral("%0.") + QString::number(decimals) + u'f', angle)
                                                   .startsWith(QStringLiteral("360")))
        ++decimals;
    // The sign is written into the format, which is why angle rows leave their unit empty.
    // ReportLines changes it to the degree sign for an English drawing.
    return QStringLiteral("%0.") + QString::number(decimals) + QStringLiteral("f゜");
}
}  // namespace

std::vector<TMeasurementRow> MeasurementRows(const TFrustum& c, const TDevelopmentMeasures& m, const TLengthUnit& unit)
{
    // The inputs come first, then the radii, side and arcs from the frustum itself, and last what
    // was measured on the flat pattern.
    const TRows r(unit);
    std::vector<TMeasurementRow> rows = r.Inputs(c.AD, c.BC, c.MN);
    rows.insert(rows.end(), {
        r.Length("OD", "内側の半径 OD", "inner radius OD", c.OD),
        r.Length("OC", "外側の半径 OC", "outer radius OC", c.OC),
        r.Length("DC", "側辺 DC", "slant side DC", c.DC),
        r.Length("ArcAD", "内側の弧 ArcAD", "inner arc ArcAD", c.ArcAD),
        r.Length("ArcBC", "外側の弧 ArcBC", "outer arc ArcBC", c.ArcBC),
        {QStringLiteral("centralAngle"), QStringLiteral("中心角"), QStringLiteral("central angle"),
         AngleFormat(m.CentralAngle), m.CentralAngle, {}},
        r.Length("innerChord", "内側の弦", "inner chord", m.InnerChord),
        r.Length("outerChord", "外側の弦", "outer chord", m.OuterChord),
        r.Length("outerSagitta", "外側の弧の矢高", "sagitta of the outer arc", m.OuterSagitta),
        r.Length("width", "外接長方形の幅", "bounding rectangle's width", m.Width),
        r.Length("height", "外接長方形の高さ", "bounding rectangle's height", m.Height),
        r.Area(m.Area),
    });
    return rows;
}

std::vector<TMeasurementRow> CylinderRows(double diameter, double height, const TLengthUnit& unit)
{
    const TRows r(unit);
    // The circumference is kept in extended precision and used for the arc, the width and the
    // area. A diameter of 100 and a height of 50 give 314.2 round and an area of about 15707.96.
    const Extended around = Pi * diameter;
    // The one diameter stands for both top and bottom, so a cylinder's report has the same three
    // inputs as a cone's. The circumference likewise goes under the key ArcBC, which in a cone's
    // rows is the outer arc.
    std::vector<TMeasurementRow> rows = r.Inputs(diameter, diameter, height);
    rows.insert(rows.end(), {
        r.Length("ArcBC", "周の長さ", "circumference", around),
        r.Length("width", "長方形の幅", "rectangle's width", around),
        r.Length("height", "長方形の高さ", "rectangle's height", height),
        r.Area(StoreDouble(around * height)),
    });
    return rows;
}

std::vector<TMeasurementRow> EccentricRows(const TEccentricFigures& f, const TLengthUnit& unit)
{
    const TRows r(unit);
    std::vector<TMeasurementRow> rows = r.Inputs(f.Top, f.Bottom, f.Height);
    rows.push_back(r.Length("offset", "上面の中心のずれ E", "offset of the top's centre E", f.Offset));
    // One slope other than 0 brings in both rows, so that a level end beside a sloped one is
    // stated as 0.00. With two level ends neither is mentioned.
    if (f.TopSlope != 0 || f.BottomSlope != 0)
        rows.insert(rows.end(), {{QStringLiteral("topSlope"), QStringLiteral("上面の傾き"), QStringLiteral("top's slope"),
                                  QStringLiteral("%0.2f゜"), f.TopSlope, {}},
                                 {QStringLiteral("bottomSlope"), QStringLiteral("下面の傾き"), QStringLiteral("bottom's slope"),
                                  QStringLiteral("%0.2f゜"), f.BottomSlope, {}}});
    rows.insert(rows.end(), {
        r.Length("seamLength", "継ぎ目の母線の長さ", "length of the seam's generator", f.Seam),
        r.Length("shortestGenerator", "最も短い母線", "shortest generator", f.Shortest),
        r.Length("longestGenerator", "最も長い母線", "longest generator", f.Longest),
        r.Length("bottomEdge", "下の辺の長さ", "length of the bottom edge", f.BottomEdge),
        r.Length("topEdge", "上の辺の長さ", "length of the top edge", f.TopEdge),
    });
    // An angle of 0 means there is none to report, and the row is left out rather than written as
    // 0.
    if (f.DevelopedAngle > 0)
        rows.push_back({QStringLiteral("centralAngle"), QStringLiteral("展開図の中心角"), QStringLiteral("pattern's central angle"),
                        AngleFormat(f.DevelopedAngle), f.DevelopedAngle, {}});
    rows.insert(rows.end(), {
        r.Length("width", "外接長方形の幅", "bounding rectangle's width", f.PatternWidth),
        r.Length("height", "外接長方形の高さ", "bounding rectangle's height", f.PatternHeight),
        r.Area(f.PatternArea),
        r.Area(f.LateralArea),
    });
    // Both areas came from TRows::Area with the same key and label. The last two rows are told
    // apart here by their position, so a row added after them must come below this block. The
    // pattern's area keeps the key "area" and the one in space gets "lateralArea"; with equal keys
    // the second would replace the first in the JSON.
    rows.end()[-2].Label = QStringLiteral("展開図の面積");
    rows.end()[-2].English = QStringLiteral("pattern's area");
    rows.back().Key = QStringLiteral("lateralArea");
    rows.back().Label = QStringLiteral("空間での側面積");
    rows.back().English = QStringLiteral("lateral area in space");
    return rows;
}

std::vector<TMeasurementRow> ElbowRows(const TElbowFigures& f, const TLengthUnit& unit)
{
    const TRows r(unit);
    // Angles here have two fixed decimals instead of AngleFormat's growing number. The texts are
    // plain literals, read as UTF-8.
    const auto degrees = [](const char* key, const char* label, const char* english, double value) {
        return TMeasurementRow{QString::fromUtf8(key), QString::fromUtf8(label), QString::fromUtf8(english),
                               QStringLiteral("%0.2f゜"), value, {}};
    };
    std::vector<TMeasurementRow> rows{r.Length("diameter", "管の直径", "pipe diameter", f.Diameter)};
    // With a surface named, the diameter row says which surface it was measured on, and the
    // developed diameter gets a row of its own.
    if (!f.Surface.isEmpty()) {
        // The surface by its name in the options, which is English.
        const auto surface = std::find_if(SurfaceNames().begin(), SurfaceNames().end(),
                                          [&](const TSurfaceName& s) { return s.Label == f.Surface; });
        // The last row is still the diameter here. The relabelling has to come before the
        // developed diameter is pushed, or it would change the wrong row.
        rows.back().Label = QStringLiteral("管の直径（%1）").arg(f.Surface);
        // The facts hold the surface by its Japanese label, so the English name is looked up by
        // that label. If none matches, the label itself is shown.
        rows.back().English = QStringLiteral("pipe diameter (%1 surface)")
                                  .arg(surface == SurfaceNames().end() ? f.Surface : surface->Name);
        rows.push_back(r.Length("developedDiameter", "展開した直径（板厚の中心）", "developed diameter (middle of the sheet)",
                                f.Developed));
    }
    // The circumference is taken from the developed diameter, not the pipe's stated one, since
    // that is the length of the flat gore: a developed diameter of 98 gives 307.9 even where the
    // pipe is called 100.
    rows.insert(rows.end(), {
        r.Length("radius", "曲げ半径（中心線）", "bend radius (centreline)", f.Radius),
        degrees("angle", "曲げ角度", "bend angle", f.Angle),
        {QStringLiteral("gores"), QStringLiteral("ピースの数"), QStringLiteral("number of gores"), QStringLiteral("%0.0f"),
         double(f.Gores), {}},
        degrees("joint", "ピースどうしの角度", "angle between gores", f.Joint),
        r.Length("middleLength", "中間ピースの中心線の長さ", "middle gore's centreline length", f.MiddleLength),
        r.Length("endLength", "端のピースの中心線の長さ", "end gore's centreline length", f.EndLength),
        r.Length("throat", "中間ピースの腹（内側）の長さ", "middle gore's throat (inside) length", f.Throat),
        r.Length("heel", "中間ピースの背（外側）の長さ", "middle gore's heel (outside) length", f.Heel),
        r.Length("circumference", "周の長さ", "circumference", Pi * f.Developed),
        r.Area(f.PatternArea),
        r.Area(f.LateralArea),
    });
    // As in EccentricRows, the last two rows are the two areas and get their own labels by
    // position, and the last one its own key.
    rows.end()[-2].Label = QStringLiteral("型紙の面積（全ピース）");
    rows.end()[-2].English = QStringLiteral("pattern's area (all gores)");
    rows.back().Key = QStringLiteral("lateralArea");
    rows.back().Label = QStringLiteral("空間での側面積（π D × 中心線の長さ）");
    rows.back().English = QStringLiteral("lateral area in space (π D × centreline length)");
    return rows;
}

// For a part whose top and bottom differ: the thickness, then the two diameters on the inner,
// middle and outer surface. Everything is taken from the wall as it stands, in the unit.
void AddWallRows(std::vector<TMeasurementRow>& rows, const TWall& wall, const TLengthUnit& unit)
{
    const TRows r(unit);
    rows.insert(rows.end(), {
                                r.Length("thickness", "板厚", "sheet thickness", wall.Thickness),
                                r.Length("innerTop", "内面の上の直径", "inside top diameter", wall.InnerTop),
                                r.Length("innerBottom", "内面の下の直径", "inside bottom diameter", wall.InnerBottom),
                                r.Length("middleTop", "中心面の上の直径", "middle surface's top diameter", wall.MiddleTop),
                                r.Length("middleBottom", "中心面の下の直径", "middle surface's bottom diameter",
                                         wall.MiddleBottom),
                                r.Length("outerTop", "外面の上の直径", "outside top diameter", wall.OuterTop),
                                r.Length("outerBottom", "外面の下の直径", "outside bottom diameter", wall.OuterBottom),
                            });
}

// A pipe is as wide at the top as at the bottom, so one diameter per surface is enough. It is read
// from the wall's Bottom fields, and the Top ones are ignored.
void AddPipeWallRows(std::vector<TMeasurementRow>& rows, const TWall& wall, const TLengthUnit& unit)
{
    const TRows r(unit);
    rows.insert(rows.end(), {
                                r.Length("thickness", "板厚", "sheet thickness", wall.Thickness),
                                r.Length("innerDiameter", "内面の直径", "inside diameter", wall.InnerBottom),
                                r.Length("middleDiameter", "中心面の直径", "middle surface's diameter", wall.MiddleBottom),
                                r.Length("outerDiameter", "外面の直径", "outside diameter", wall.OuterBottom),
                            });
}

// What is added depends on the kind of join. With a width of 8, a lock gives 12 on the left, 12 on
// the right and a fold at 8; a flange gives 8 on the bottom edge only; the remaining kinds give 8
// on the right edge only.
void AddJoinRows(std::vector<TMeasurementRow>& rows, const TJoin& join, const TLengthUnit& unit)
{
    const TRows r(unit);
    const double w = join.Width;
    // A tab has a width but gets none of these rows. A width of 0 leaves them out for every kind.
    if (w > 0 && join.Kind != TJoinKind::Tab) {
        rows.push_back(r.Length("joinWidth", "継ぎ手の幅", "join width", w));
        // A grooved lock seam of finished width W takes 1.5 W on each edge, folded W from its free edge.
        if (join.Kind == TJoinKind::Lock)
            rows.push_back(r.Length("allowanceLeft", "左の辺の継ぎしろ", "allowance on the left edge", 1.5 * w));
        // A flange runs along the bottom edge, so it has no allowance at the sides.
        if (join.Kind != TJoinKind::Flange)
            rows.push_back(r.Length("allowanceRight", "右の辺の継ぎしろ", "allowance on the right edge",
                                    join.Kind == TJoinKind::Lock ? 1.5 * w : w));
        if (join.Kind == TJoinKind::Lock)
            rows.push_back(r.Length("lockFold", "はぜの折り線（継ぎしろの端から）", "lock fold from the allowance's free edge", w));
        if (join.Kind == TJoinKind::Flange)
            rows.push_back(r.Length("allowanceBottom", "下の辺の継ぎしろ", "allowance on the bottom edge", w));
    }
    // Separate from the width, so a tab or a join without a width still reports its notches.
    if (join.NotchDepth > 0)
        rows.push_back(r.Length("notchDepth", "Vノッチの深さ", "V notch depth", join.NotchDepth));
}

const TPartKindName& PartKindName(TPartKind kind)
{
    // Each kind needs one row here, since the lookup below takes for granted that it finds one: a
    // kind added to TPartKind has to be added to this table as well. The second column is the word
    // the JSON writes as "shape", so changing it changes what readers of that file see.
    static const std::vector<TPartKindName> names = {
        {TPartKind::Frustum, QStringLiteral("frustum"), QStringLiteral("円錐台の展開図　Development of a truncated cone")},
        {TPartKind::Cylinder, QStringLiteral("cylinder"), QStringLiteral("円柱の展開図　Development of a cylinder")},
        {TPartKind::Eccentric, QStringLiteral("eccentric"), QStringLiteral("偏心円錐台の展開図　Development of an eccentric cone")},
        {TPartKind::ObliqueCylinder, QStringLiteral("obliqueCylinder"),
         QStringLiteral("斜めの円柱の展開図　Development of an oblique cylinder")},
        {TPartKind::SlopedFrustum, QStringLiteral("slopedFrustum"),
         QStringLiteral("斜めに切った円錐台の展開図　Development of a cone cut at a slope")},
        {TPartKind::MitredCylinder, QStringLiteral("mitredCylinder"),
         QStringLiteral("斜めに切った円柱の展開図　Development of a mitred pipe")},
        {TPartKind::Elbow, QStringLiteral("elbow"), QStringLiteral("エルボのピースの展開図　Gores of a segmented elbow")},
        {TPartKind::Transition, QStringLiteral("transition"),
         QStringLiteral("角から丸への展開図　Development of a rectangle-to-round transition")},
        {TPartKind::Hopper, QStringLiteral("hopper"), QStringLiteral("角ホッパーの展開図　Development of a rectangular hopper")},
        {TPartKind::Branch, QStringLiteral("branch"), QStringLiteral("分岐管と主管の穴の展開図　Development of a pipe branch and its hole")},
        {TPartKind::Job, QStringLiteral("job"), QStringLiteral("部品表の板取り　Parts of a job nested on sheets")},
    };
    return *std::find_if(names.begin(), names.end(), [&](const TPartKindName& n) { return n.Kind == kind; });
}

// The label of a row in a drawing. A row without an English text shows its Japanese one in every
// language.
QString RowLabel(const TMeasurementRow& row, TLanguage language)
{
    if (language == TLanguage::Japanese || row.English.isEmpty())
        return row.Label;
    if (language == TLanguage::English)
        return row.English;
    // The figure's letters once, after both: "上面の直径 top diameter AD".
    const QString letters = row.Label.section(u' ', -1);
    // "上面の直径 AD" and "top diameter AD" both end in AD, so the Japanese loses its last three
    // characters, the space included, before the English is added. "中心角" has no space, and section
    // then returns the whole label, so the test for a space sends it to the plain joining below.
    if (row.Label.contains(u' ') && row.English.endsWith(u' ' + letters))
        return row.Label.chopped(letters.size() + 1) + u' ' + row.English;
    return row.Label + u' ' + row.English;
}

namespace {
// The words of a report: the text report's, or the drawing's in a language.
// The text report says the rows in Japanese and the rest as the drawing
// does in both languages.
class TWording {
public:
    // No value stands for the text report, a language for a drawing in it.
    explicit TWording(std::optional<TLanguage> drawing) : FDrawing(drawing) {}
    // The text report counts as Both here, so Say, Japanese and English give it both languages;
    // Row and Lines look at FDrawing themselves to keep it to the Japanese.
    TLanguage Language() const { return FDrawing.value_or(TLanguage::Both); }
    bool Japanese() const { return Language() != TLanguage::English; }
    bool English() const { return Language() != TLanguage::Japanese; }
    QString Say(const QString& ja, const QString& en) const { return InLanguage(Language(), ja, en); }
    QString Comma() const { return Japanese() ? QStringLiteral("、") : QStringLiteral(", "); }
    QString Row(const TMeasurementRow& row) const { return FDrawing ? RowLabel(row, *FDrawing) : row.Label; }
    // A note says its Japanese, then its English after the last 。 before it.
    QStringList Note(const QString& note) const
    {
        // The text report and a drawing in both languages show the note whole.
        if (!FDrawing || *FDrawing == TLanguage::Both)
            return {note};
        // Searches backwards for a 。 with an ASCII character right after it, which is where the
        // English begins. "材質: 鋼板。Material: steel" splits into "材質: 鋼板。" and "Material: steel". A
        // 。 between two Japanese sentences, or at the very end, is passed over. A note with no
        // such place is shown whole in either language, so a new note should put its English
        // straight after the 。 without a space.
        qsizetype at = note.size();
        while ((at = note.lastIndexOf(QStringLiteral("。"), at - 1)) >= 0)
            if (at + 1 < note.size() && note[at + 1].unicode() < 0x80)
                return {*FDrawing == TLanguage::Japanese ? note.left(at + 1) : note.mid(at + 1).trimmed()};
        return {note};
    }
    // A sentence whose two languages are a line each, the text report's Japanese alone.
    QStringList Lines(const QString& ja, const QString& en) const
    {
        // One line for the text report, one or two for a drawing, so the number of lines a bend
        // line takes depends on the language.
        if (!FDrawing)
            return {ja};
        QStringList lines;
        if (Japanese())
            lines << ja;
        if (English())
            lines << en;
        return lines;
    }

private:
    std::optional<TLanguage> FDrawing;
};

// The order is fixed: unit, notes, join, rows, bend lines, then the sheets with their choices and
// parts. What the facts leave empty adds no line.
QStringList ReportLines(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit, const TReportFacts& facts,
                        const TWording& w)
{
    QStringList lines{w.Say(QStringLiteral("単位"), QStringLiteral("unit")) + QStringLiteral(": ") + unit.Name};
    for (const QString& note : facts.Notes)
        lines << w.Note(note);
    if (!facts.Join.isEmpty()) {
        const TPatternOption& join = PatternOption(QStringLiteral("join"));
        // The join's position among the choices picks its label, so the two lists must run in the
        // same order and facts.Join must be one of the choices. In English the choice's own name
        // serves as the label.
        lines << w.Say(join.Label, QStringLiteral("join")) + QStringLiteral(": ") +
                     w.Say(join.ChoiceLabels[join.Choices.indexOf(facts.Join)], facts.Join);
    }
    for (const auto& row : rows)
        lines << w.Row(row) + QStringLiteral(" = ") + row.TextWithUnit();
    // Each bend line: where it lies round the bottom, and its length in space.
    const QString length = unit.LengthFormat();
    for (const TBendLine& line : facts.BendLines) {
        // Formatted once for both languages, so that the two sentences cannot show different
        // digits.
        const QString angle = ::Format(QStringLiteral("%0.2f"), line.Angle), along = ::Format(length, line.Length),
                      bottom = ::Format(length, line.AlongBottom), top = ::Format(length, line.AlongTop);
        // The number fills %1 first. The call with five texts then fills %2 to %6 in one go, with
        // the unit at each %6.
        lines << w.Lines(QStringLiteral("曲げ線 %1: 継ぎ目から %2゜、実長 %3 %6、継ぎ目から下の辺に沿って %4 %6、上の辺に沿って %5 %6")
                             .arg(line.Number)
                             .arg(angle, along, bottom, top, unit.Name),
                         QStringLiteral("bend line %1: %2° from the seam, true length %3 %6, from the seam along the "
                                        "bottom edge %4 %6, along the top edge %5 %6")
                             .arg(line.Number)
                             .arg(angle, along, bottom, top, unit.Name));
    }
    if (const auto& use = facts.Sheets) {
        // One decimal more than a length, as in AreaFormat, but without its "S=", since these
        // areas stand in the middle of a sentence.
        const QString area = QStringLiteral("%0.") + QString::number(unit.Decimals + 1) + u'f';
        const QString comma = w.Comma();
        lines << w.Say(QStringLiteral("板"), QStringLiteral("sheet")) +
                     QStringLiteral(": %1 x %2 %3").arg(::Format(length, use->Width), ::Format(length, use->Height), unit.Name) +
                     comma + w.Say(QStringLiteral("間隔"), QStringLiteral("gap")) +
                     QStringLiteral(" %1 %2").arg(::Format(length, use->Gap), unit.Name);
        lines << w.Say(QStringLiteral("片の数"), QStringLiteral("pieces")) + QStringLiteral(" = %1").arg(use->Pieces) + comma +
                     w.Say(QStringLiteral("板の数"), QStringLiteral("sheets")) + QStringLiteral(" = %1").arg(use->Sheets);
        // The last % in the share's text has no digit after it, so arg leaves it alone and it
        // prints as a per cent sign.
        lines << w.Say(QStringLiteral("片の面積"), QStringLiteral("parts' area")) +
                     QStringLiteral(" = %1 %2²").arg(::Format(area, use->PartsArea), unit.Name) + comma +
                     w.Say(QStringLiteral("板の面積"), QStringLiteral("sheets' area")) +
                     QStringLiteral(" = %1 %2²").arg(::Format(area, use->SheetsArea), unit.Name) + comma +
                     w.Say(QStringLiteral("歩留まり"), QStringLiteral("material used")) +
                     QStringLiteral(" = %1 %").arg(::Format(QStringLiteral("%0.1f"), use->Used()));
        // What more or fewer seams would cost in sheets.
        for (const TSheetChoice& choice : use->Choices) {
            const QString used = ::Format(QStringLiteral("%0.1f"), choice.Used);
            // One line for each number of pieces that was tried, with an arrow after the one
            // taken. Without choices the loop adds nothing.
            lines << w.Say(QStringLiteral("%1 片なら板 %2 枚、歩留まり %3 %").arg(choice.Pieces).arg(choice.Sheets).arg(used),
                           QStringLiteral("in %1 pieces: %2 sheets, %3 % material used")
                               .arg(choice.Pieces)
                               .arg(choice.Sheets)
                               .arg(used)) +
                         (choice.Chosen ? QStringLiteral("  ← ") + w.Say(QStringLiteral("選択"), QStringLiteral("chosen"))
                                        : QString());
        }
        // Where each part goes: its box's corner from the sheet's lower left one, once turned.
        for (const TPartOnSheet& part : use->Parts)
            lines << w.Say(QStringLiteral("片"), QStringLiteral("part")) + QStringLiteral(" %1: ").arg(part.Part) +
                         w.Say(QStringLiteral("板"), QStringLiteral("sheet")) + QStringLiteral(" %1").arg(part.Sheet) + comma +
                         (w.Japanese() ? QStringLiteral("左下から x") : QStringLiteral("from the lower left x")) +
                         QStringLiteral(" %1 %2").arg(::Format(length, part.X), unit.Name) + comma +
                         QStringLiteral("y %1 %2").arg(::Format(length, part.Y), unit.Name) + comma +
                         w.Say(QStringLiteral("回転"), QStringLiteral("turned")) +
                         QStringLiteral(" %1゜").arg(::Format(QStringLiteral("%0.2f"), part.Angle)) +
                         (part.Mirrored ? comma + w.Say(QStringLiteral("裏返し"), QStringLiteral("mirrored")) : QString());
    }
    // The angles' mark is a Japanese one: English has its degree sign.
    if (!w.Japanese())
        lines.replaceInStrings(QStringLiteral("゜"), QStringLiteral("°"));
    return lines;
}
}  // namespace

QString MeasurementReport(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit, TReportFacts facts)
{
    // Every line ends in a newline, the last one too.
    return ReportLines(rows, unit, facts, TWording(std::nullopt)).join(u'\n') + u'\n';
}

QStringList DrawingReport(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit, const TReportFacts& facts,
                          TLanguage language)
{
    // The same lines kept apart, because a drawing places each on a baseline of its own.
    return ReportLines(rows, unit, facts, TWording(language));
}

QString MeasurementJson(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit, TReportFacts facts)
{
    // Lengths in the unit, the area in its square, the angle in degrees; Qt
    // writes each double in the fewest digits that read back as it.
    QJsonObject report{{QStringLiteral("unit"), unit.Name},
                       {QStringLiteral("shape"), PartKindName(facts.Kind).Json},
                       {QStringLiteral("turnedOver"), facts.TurnedOver}};
    // Written only when true: a reader has to take a missing key as false, unlike turnedOver,
    // which is always there.
    if (facts.SeamPoint)
        report[QStringLiteral("seamIsPoint")] = true;
    if (!facts.Join.isEmpty())
        report[QStringLiteral("join")] = facts.Join;
    // Each row becomes a key of the top object with its unrounded value, so labels, formats and
    // units don't appear. A key must be unique among the rows and differ from the names set
    // elsewhere in this function, as a second value under the same name replaces the first.
    for (const auto& row : rows)
        report[row.Key] = row.Value();
    // Without bend lines the key is missing, not an empty list. The same goes for the sheets
    // below.
    if (!facts.BendLines.empty()) {
        // Angles in degrees from the seam, lengths in the unit.
        QJsonArray lines;
        for (const TBendLine& line : facts.BendLines)
            lines.append(QJsonObject{{QStringLiteral("number"), line.Number},
                                     {QStringLiteral("angle"), line.Angle},
                                     {QStringLiteral("length"), line.Length},
                                     {QStringLiteral("alongBottom"), line.AlongBottom},
                                     {QStringLiteral("alongTop"), line.AlongTop}});
        report[QStringLiteral("bendLines")] = lines;
    }
    if (const auto& use = facts.Sheets) {
        QJsonArray parts;
        for (const TPartOnSheet& part : use->Parts)
            parts.append(QJsonObject{{QStringLiteral("part"), part.Part},
                                     {QStringLiteral("sheet"), part.Sheet},
                                     {QStringLiteral("x"), part.X},
                                     {QStringLiteral("y"), part.Y},
                                     {QStringLiteral("angle"), part.Angle},
                                     {QStringLiteral("mirrored"), part.Mirrored}});
        // These keys sit in an object of their own, so the sheet's width and height do not collide
        // with the pattern's rows of the same names. The share of material used is a number in per
        // cent, as the text report prints it, but not rounded to one decimal.
        QJsonObject sheets{{QStringLiteral("width"), use->Width},
                           {QStringLiteral("height"), use->Height},
                           {QStringLiteral("gap"), use->Gap},
                           {QStringLiteral("pieces"), use->Pieces},
                           {QStringLiteral("sheets"), use->Sheets},
                           {QStringLiteral("partsArea"), use->PartsArea},
                           {QStringLiteral("sheetsArea"), use->SheetsArea},
                           {QStringLiteral("materialUsed"), use->Used()},
                           {QStringLiteral("parts"), parts}};
        if (!use->Choices.empty()) {
            QJsonArray choices;
            for (const TSheetChoice& choice : use->Choices)
                choices.append(QJsonObject{{QStringLiteral("pieces"), choice.Pieces},
                                           {QStringLiteral("sheets"), choice.Sheets},
                                           {QStringLiteral("materialUsed"), choice.Used},
                                           {QStringLiteral("chosen"), choice.Chosen}});
            // Added before the sheets go into the report: the assignment stores a value, and later
            // changes to the local object would not reach it.
            sheets[QStringLiteral("choices")] = choices;
        }
        report[QStringLiteral("sheets")] = sheets;
    }
    // Qt keeps an object's keys sorted, so the file's order is not the one they were set in here;
    // only the arrays keep the order of the bend lines, parts and choices.
    return QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented));
}
