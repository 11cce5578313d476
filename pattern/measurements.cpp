#include "pattern/measurements.h"

#include "platform/format_float.h"

#include <QStringList>

QString TMeasurementRow::Text() const { return ::Format(Format, Exact); }

QString TMeasurementRow::TextWithUnit() const { return Unit.isEmpty() ? Text() : Text() + u' ' + Unit; }

double TMeasurementRow::Value() const { return StoreDouble(Exact); }

std::vector<TMeasurementRow> MeasurementRows(const TFrustum& c, const TDevelopmentMeasures& m, const TLengthUnit& unit)
{
    const QString length = unit.LengthFormat(), u = unit.Name, area = u + QStringLiteral("²");
    return {
        {QStringLiteral("AD"), QStringLiteral("上面の直径 AD"), length, c.AD, u},
        {QStringLiteral("BC"), QStringLiteral("下面の直径 BC"), length, c.BC, u},
        {QStringLiteral("MN"), QStringLiteral("高さ MN"), length, c.MN, u},
        {QStringLiteral("OD"), QStringLiteral("内側の半径 OD"), length, c.OD, u},
        {QStringLiteral("OC"), QStringLiteral("外側の半径 OC"), length, c.OC, u},
        {QStringLiteral("DC"), QStringLiteral("側辺 DC"), length, c.DC, u},
        {QStringLiteral("ArcAD"), QStringLiteral("内側の弧 ArcAD"), length, c.ArcAD, u},
        {QStringLiteral("ArcBC"), QStringLiteral("外側の弧 ArcBC"), length, c.ArcBC, u},
        {QStringLiteral("centralAngle"), QStringLiteral("中心角"), QStringLiteral("%0.1f゜"), m.CentralAngle, {}},
        {QStringLiteral("innerChord"), QStringLiteral("内側の弦"), length, m.InnerChord, u},
        {QStringLiteral("outerChord"), QStringLiteral("外側の弦"), length, m.OuterChord, u},
        {QStringLiteral("outerSagitta"), QStringLiteral("外側の弧の矢高"), length, m.OuterSagitta, u},
        {QStringLiteral("width"), QStringLiteral("外接長方形の幅"), length, m.Width, u},
        {QStringLiteral("height"), QStringLiteral("外接長方形の高さ"), length, m.Height, u},
        {QStringLiteral("area"), QStringLiteral("面積"), unit.AreaFormat(), m.Area, area},
    };
}

std::vector<TMeasurementRow> CylinderRows(double diameter, double height, const TLengthUnit& unit)
{
    const QString length = unit.LengthFormat(), u = unit.Name;
    const Extended around = Pi * diameter;
    return {
        {QStringLiteral("AD"), QStringLiteral("上面の直径 AD"), length, diameter, u},
        {QStringLiteral("BC"), QStringLiteral("下面の直径 BC"), length, diameter, u},
        {QStringLiteral("MN"), QStringLiteral("高さ MN"), length, height, u},
        {QStringLiteral("ArcBC"), QStringLiteral("周の長さ"), length, around, u},
        {QStringLiteral("width"), QStringLiteral("長方形の幅"), length, around, u},
        {QStringLiteral("height"), QStringLiteral("長方形の高さ"), length, height, u},
        {QStringLiteral("area"), QStringLiteral("面積"), unit.AreaFormat(),
         StoreDouble(around * height), u + QStringLiteral("²")},
    };
}

void AddWallRows(std::vector<TMeasurementRow>& rows, const TWall& wall, const TLengthUnit& unit)
{
    const QString length = unit.LengthFormat(), u = unit.Name;
    rows.insert(rows.end(), {
        {QStringLiteral("thickness"), QStringLiteral("板厚"), length, wall.Thickness, u},
        {QStringLiteral("innerTop"), QStringLiteral("内面の上の直径"), length, wall.InnerTop, u},
        {QStringLiteral("innerBottom"), QStringLiteral("内面の下の直径"), length, wall.InnerBottom, u},
        {QStringLiteral("middleTop"), QStringLiteral("中心面の上の直径"), length, wall.MiddleTop, u},
        {QStringLiteral("middleBottom"), QStringLiteral("中心面の下の直径"), length, wall.MiddleBottom, u},
        {QStringLiteral("outerTop"), QStringLiteral("外面の上の直径"), length, wall.OuterTop, u},
        {QStringLiteral("outerBottom"), QStringLiteral("外面の下の直径"), length, wall.OuterBottom, u},
    });
}

QString MeasurementReport(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit, TReportFacts facts)
{
    QString report = QStringLiteral("単位 unit: %1\n").arg(unit.Name);
    if (facts.Cylinder)
        report += QStringLiteral("円柱: 展開図は長方形です。A cylinder: the pattern is a rectangle.\n");
    if (facts.TurnedOver)
        report += QStringLiteral("上面の方が大きいので、上下を逆にした円錐台の展開図です。The top is the larger: "
                                 "the pattern of the cone turned over.\n");
    for (const auto& row : rows)
        report += row.Label + QStringLiteral(" = ") + row.TextWithUnit() + u'\n';
    return report;
}

QString MeasurementJson(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit, TReportFacts facts)
{
    // Lengths in the unit, the area in its square, the angle in degrees.
    QStringList members{QStringLiteral("  \"unit\": \"%1\"").arg(unit.Name),
                        QStringLiteral("  \"shape\": \"%1\"").arg(facts.Cylinder ? "cylinder" : "frustum"),
                        QStringLiteral("  \"turnedOver\": %1").arg(facts.TurnedOver ? "true" : "false")};
    for (const auto& row : rows)
        members << QStringLiteral("  \"%1\": %2").arg(row.Key, QString::number(row.Value(), 'g', 17));
    return QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) + QStringLiteral("\n}\n");
}
