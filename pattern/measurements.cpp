#include "pattern/measurements.h"

#include "platform/format_float.h"

#include <QStringList>

QString TMeasurementRow::Text() const { return ::Format(Format, Exact); }

double TMeasurementRow::Value() const { return StoreDouble(Exact); }

std::vector<TMeasurementRow> MeasurementRows(const TFrustum& c, const TDevelopmentMeasures& m)
{
    const QString length = QStringLiteral("%0.1f");
    return {
        {QStringLiteral("AD"), QStringLiteral("上面の直径 AD"), length, c.AD},
        {QStringLiteral("BC"), QStringLiteral("下面の直径 BC"), length, c.BC},
        {QStringLiteral("MN"), QStringLiteral("高さ MN"), length, c.MN},
        {QStringLiteral("OD"), QStringLiteral("内側の半径 OD"), length, c.OD},
        {QStringLiteral("OC"), QStringLiteral("外側の半径 OC"), length, c.OC},
        {QStringLiteral("DC"), QStringLiteral("側辺 DC"), length, c.DC},
        {QStringLiteral("ArcAD"), QStringLiteral("内側の弧 ArcAD"), length, c.ArcAD},
        {QStringLiteral("ArcBC"), QStringLiteral("外側の弧 ArcBC"), length, c.ArcBC},
        {QStringLiteral("centralAngle"), QStringLiteral("中心角"), QStringLiteral("%0.1f゜"), m.CentralAngle},
        {QStringLiteral("innerChord"), QStringLiteral("内側の弦"), length, m.InnerChord},
        {QStringLiteral("outerChord"), QStringLiteral("外側の弦"), length, m.OuterChord},
        {QStringLiteral("outerSagitta"), QStringLiteral("外側の弧の矢高"), length, m.OuterSagitta},
        {QStringLiteral("width"), QStringLiteral("外接長方形の幅"), length, m.Width},
        {QStringLiteral("height"), QStringLiteral("外接長方形の高さ"), length, m.Height},
        {QStringLiteral("area"), QStringLiteral("面積"), QStringLiteral("S=%0.2f"), m.Area},
    };
}

QString MeasurementReport(const std::vector<TMeasurementRow>& rows)
{
    QString report;
    for (const auto& row : rows)
        report += row.Label + QStringLiteral(" = ") + row.Text() + u'\n';
    return report;
}

QString MeasurementJson(const std::vector<TMeasurementRow>& rows)
{
    QStringList members;
    for (const auto& row : rows)
        members << QStringLiteral("  \"%1\": %2").arg(row.Key, QString::number(row.Value(), 'g', 17));
    return QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) + QStringLiteral("\n}\n");
}
