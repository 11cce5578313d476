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
        {QStringLiteral("area"), QStringLiteral("面積"), QStringLiteral("S=%0.") + QString::number(unit.Decimals + 1) + u'f', m.Area, area},
    };
}

QString MeasurementReport(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit)
{
    QString report = QStringLiteral("単位 unit: %1\n").arg(unit.Name);
    for (const auto& row : rows)
        report += row.Label + QStringLiteral(" = ") + row.TextWithUnit() + u'\n';
    return report;
}

QString MeasurementJson(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit)
{
    // Lengths in the unit, the area in its square, the angle in degrees.
    QStringList members{QStringLiteral("  \"unit\": \"%1\"").arg(unit.Name)};
    for (const auto& row : rows)
        members << QStringLiteral("  \"%1\": %2").arg(row.Key, QString::number(row.Value(), 'g', 17));
    return QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) + QStringLiteral("\n}\n");
}
