// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/measurements.h"

#include "platform/format_float.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>

QString TMeasurementRow::Text() const { return ::Format(Format, Exact); }

QString TMeasurementRow::TextWithUnit() const { return Unit.isEmpty() ? Text() : Text() + u' ' + Unit; }

double TMeasurementRow::Value() const { return StoreDouble(Exact); }

namespace {
// Rows of one unit: lengths in it, areas in its square.
class TRows {
public:
    explicit TRows(const TLengthUnit& unit) : FUnit(unit) {}
    TMeasurementRow Length(const QString& key, const QString& label, Extended value) const
    {
        return {key, label, FUnit.LengthFormat(), value, FUnit.Name};
    }
    // The three inputs, first in every report.
    std::vector<TMeasurementRow> Inputs(double top, double bottom, double height) const
    {
        return {Length("AD", "上面の直径 AD", top), Length("BC", "下面の直径 BC", bottom), Length("MN", "高さ MN", height)};
    }
    TMeasurementRow Area(Extended value) const
    {
        return {QStringLiteral("area"), QStringLiteral("面積"), FUnit.AreaFormat(), value, FUnit.Name + u'²'};
    }

private:
    const TLengthUnit& FUnit;
};
// Tenths of a degree, or as many more digits as it takes for an angle short
// of a full turn not to read as 360: the pattern has a slit there.
QString AngleFormat(Extended angle)
{
    int decimals = 1;
    while (decimals < 12 && angle < 360 && Format(QStringLiteral("%0.") + QString::number(decimals) + u'f', angle)
                                                   .startsWith(QStringLiteral("360")))
        ++decimals;
    return QStringLiteral("%0.") + QString::number(decimals) + QStringLiteral("f゜");
}
}  // namespace

std::vector<TMeasurementRow> MeasurementRows(const TFrustum& c, const TDevelopmentMeasures& m, const TLengthUnit& unit)
{
    const TRows r(unit);
    std::vector<TMeasurementRow> rows = r.Inputs(c.AD, c.BC, c.MN);
    rows.insert(rows.end(), {
        r.Length("OD", "内側の半径 OD", c.OD),
        r.Length("OC", "外側の半径 OC", c.OC),
        r.Length("DC", "側辺 DC", c.DC),
        r.Length("ArcAD", "内側の弧 ArcAD", c.ArcAD),
        r.Length("ArcBC", "外側の弧 ArcBC", c.ArcBC),
        {QStringLiteral("centralAngle"), QStringLiteral("中心角"), AngleFormat(m.CentralAngle), m.CentralAngle, {}},
        r.Length("innerChord", "内側の弦", m.InnerChord),
        r.Length("outerChord", "外側の弦", m.OuterChord),
        r.Length("outerSagitta", "外側の弧の矢高", m.OuterSagitta),
        r.Length("width", "外接長方形の幅", m.Width),
        r.Length("height", "外接長方形の高さ", m.Height),
        r.Area(m.Area),
    });
    return rows;
}

std::vector<TMeasurementRow> CylinderRows(double diameter, double height, const TLengthUnit& unit)
{
    const TRows r(unit);
    const Extended around = Pi * diameter;
    std::vector<TMeasurementRow> rows = r.Inputs(diameter, diameter, height);
    rows.insert(rows.end(), {
        r.Length("ArcBC", "周の長さ", around),
        r.Length("width", "長方形の幅", around),
        r.Length("height", "長方形の高さ", height),
        r.Area(StoreDouble(around * height)),
    });
    return rows;
}

std::vector<TMeasurementRow> EccentricRows(const TEccentricFigures& f, const TLengthUnit& unit)
{
    const TRows r(unit);
    std::vector<TMeasurementRow> rows = r.Inputs(f.Top, f.Bottom, f.Height);
    rows.push_back(r.Length("offset", "上面の中心のずれ E", f.Offset));
    if (f.TopSlope != 0 || f.BottomSlope != 0)
        rows.insert(rows.end(), {{QStringLiteral("topSlope"), QStringLiteral("上面の傾き"), QStringLiteral("%0.2f゜"), f.TopSlope, {}},
                                 {QStringLiteral("bottomSlope"), QStringLiteral("下面の傾き"), QStringLiteral("%0.2f゜"), f.BottomSlope, {}}});
    rows.insert(rows.end(), {
        r.Length("seamLength", "継ぎ目の母線の長さ", f.Seam),
        r.Length("shortestGenerator", "最も短い母線", f.Shortest),
        r.Length("longestGenerator", "最も長い母線", f.Longest),
        r.Length("bottomEdge", "下の辺の長さ", f.BottomEdge),
        r.Length("topEdge", "上の辺の長さ", f.TopEdge),
    });
    if (f.DevelopedAngle > 0)
        rows.push_back({QStringLiteral("centralAngle"), QStringLiteral("展開図の中心角"), AngleFormat(f.DevelopedAngle),
                        f.DevelopedAngle, {}});
    rows.insert(rows.end(), {
        r.Length("width", "外接長方形の幅", f.PatternWidth),
        r.Length("height", "外接長方形の高さ", f.PatternHeight),
        r.Area(f.PatternArea),
        r.Area(f.LateralArea),
    });
    rows.end()[-2].Label = QStringLiteral("展開図の面積");
    rows.back().Key = QStringLiteral("lateralArea");
    rows.back().Label = QStringLiteral("空間での側面積");
    return rows;
}

std::vector<TMeasurementRow> ElbowRows(const TElbowFigures& f, const TLengthUnit& unit)
{
    const TRows r(unit);
    const auto degrees = [](const char* key, const char* label, double value) {
        return TMeasurementRow{QString::fromUtf8(key), QString::fromUtf8(label), QStringLiteral("%0.2f゜"), value, {}};
    };
    std::vector<TMeasurementRow> rows{r.Length("diameter", "管の直径", f.Diameter)};
    if (!f.Surface.isEmpty()) {
        rows.back().Label = QStringLiteral("管の直径（%1）").arg(f.Surface);
        rows.push_back(r.Length("developedDiameter", "展開した直径（板厚の中心）", f.Developed));
    }
    rows.insert(rows.end(), {
        r.Length("radius", "曲げ半径（中心線）", f.Radius),
        degrees("angle", "曲げ角度", f.Angle),
        {QStringLiteral("gores"), QStringLiteral("ピースの数"), QStringLiteral("%0.0f"), double(f.Gores), {}},
        degrees("joint", "ピースどうしの角度", f.Joint),
        r.Length("middleLength", "中間ピースの中心線の長さ", f.MiddleLength),
        r.Length("endLength", "端のピースの中心線の長さ", f.EndLength),
        r.Length("throat", "中間ピースの腹（内側）の長さ", f.Throat),
        r.Length("heel", "中間ピースの背（外側）の長さ", f.Heel),
        r.Length("circumference", "周の長さ", Pi * f.Developed),
        r.Area(f.PatternArea),
        r.Area(f.LateralArea),
    });
    rows.end()[-2].Label = QStringLiteral("型紙の面積（全ピース）");
    rows.back().Key = QStringLiteral("lateralArea");
    rows.back().Label = QStringLiteral("空間での側面積（π D × 中心線の長さ）");
    return rows;
}

void AddWallRows(std::vector<TMeasurementRow>& rows, const TWall& wall, const TLengthUnit& unit)
{
    const TRows r(unit);
    rows.insert(rows.end(), {
                                r.Length("thickness", "板厚", wall.Thickness),
                                r.Length("innerTop", "内面の上の直径", wall.InnerTop),
                                r.Length("innerBottom", "内面の下の直径", wall.InnerBottom),
                                r.Length("middleTop", "中心面の上の直径", wall.MiddleTop),
                                r.Length("middleBottom", "中心面の下の直径", wall.MiddleBottom),
                                r.Length("outerTop", "外面の上の直径", wall.OuterTop),
                                r.Length("outerBottom", "外面の下の直径", wall.OuterBottom),
                            });
}

void AddPipeWallRows(std::vector<TMeasurementRow>& rows, const TWall& wall, const TLengthUnit& unit)
{
    const TRows r(unit);
    rows.insert(rows.end(), {
                                r.Length("thickness", "板厚", wall.Thickness),
                                r.Length("innerDiameter", "内面の直径", wall.InnerBottom),
                                r.Length("middleDiameter", "中心面の直径", wall.MiddleBottom),
                                r.Length("outerDiameter", "外面の直径", wall.OuterBottom),
                            });
}

const TPartKindName& PartKindName(TPartKind kind)
{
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
    };
    return *std::find_if(names.begin(), names.end(), [&](const TPartKindName& n) { return n.Kind == kind; });
}

QString MeasurementReport(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit, TReportFacts facts)
{
    QString report = QStringLiteral("単位 unit: %1\n").arg(unit.Name);
    for (const QString& note : facts.Notes)
        report += note + u'\n';
    for (const auto& row : rows)
        report += row.Label + QStringLiteral(" = ") + row.TextWithUnit() + u'\n';
    // Each bend line: where it lies round the bottom, and its length in space.
    const QString length = unit.LengthFormat();
    for (const TBendLine& line : facts.BendLines)
        report += QStringLiteral("曲げ線 %1: 継ぎ目から %2゜、実長 %3 %6、継ぎ目から下の辺に沿って %4 %6、上の辺に沿って %5 %6\n")
                      .arg(line.Number)
                      .arg(::Format(QStringLiteral("%0.2f"), line.Angle),
                           ::Format(length, line.Length), ::Format(length, line.AlongBottom),
                           ::Format(length, line.AlongTop), unit.Name);
    if (const auto& use = facts.Sheets) {
        const QString area = QStringLiteral("%0.") + QString::number(unit.Decimals + 1) + u'f';
        report += QStringLiteral("板 sheet: %1 x %2 %3、間隔 gap %4 %3\n")
                      .arg(::Format(length, use->Width), ::Format(length, use->Height), unit.Name, ::Format(length, use->Gap));
        report += QStringLiteral("片の数 pieces = %1、板の数 sheets = %2\n").arg(use->Pieces).arg(use->Sheets);
        report += QStringLiteral("片の面積 parts' area = %1 %3²、板の面積 sheets' area = %2 %3²、歩留まり material used = %4 %\n")
                      .arg(::Format(area, use->PartsArea), ::Format(area, use->SheetsArea), unit.Name,
                           ::Format(QStringLiteral("%0.1f"), use->Used()));
        // What more or fewer seams would cost in sheets.
        for (const TSheetChoice& choice : use->Choices)
            report += QStringLiteral("%1 片なら板 %2 枚、歩留まり %3 % in %1 pieces: %2 sheets, %3 % material used%4\n")
                          .arg(choice.Pieces)
                          .arg(choice.Sheets)
                          .arg(::Format(QStringLiteral("%0.1f"), choice.Used),
                               choice.Chosen ? QStringLiteral("  ← 選択 chosen") : QString());
        // Where each part goes: its box's corner from the sheet's lower left one, once turned.
        for (const TPartOnSheet& part : use->Parts)
            report += QStringLiteral("片 part %1: 板 sheet %2、左下から x %3 %4、y %5 %4、回転 turned %6゜%7\n")
                          .arg(part.Part)
                          .arg(part.Sheet)
                          .arg(::Format(length, part.X), unit.Name, ::Format(length, part.Y),
                               ::Format(QStringLiteral("%0.2f"), part.Angle),
                               part.Mirrored ? QStringLiteral("、裏返し mirrored") : QString());
    }
    return report;
}

QString MeasurementJson(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit, TReportFacts facts)
{
    // Lengths in the unit, the area in its square, the angle in degrees; Qt
    // writes each double in the fewest digits that read back as it.
    QJsonObject report{{QStringLiteral("unit"), unit.Name},
                       {QStringLiteral("shape"), PartKindName(facts.Kind).Json},
                       {QStringLiteral("turnedOver"), facts.TurnedOver}};
    if (facts.SeamPoint)
        report[QStringLiteral("seamIsPoint")] = true;
    for (const auto& row : rows)
        report[row.Key] = row.Value();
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
            sheets[QStringLiteral("choices")] = choices;
        }
        report[QStringLiteral("sheets")] = sheets;
    }
    return QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented));
}
