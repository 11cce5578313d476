#include "pattern/measurements.h"

#include "app/form_main.h"
#include "figures/development_geometry.h"
#include "platform/extended.h"
#include "platform/format_float.h"

TPatternMeasurements PatternMeasurements(const TFormMain& form)
{
    TPatternMeasurements m;
    m.AD = form.AD;
    m.BC = form.BC;
    m.MN = form.MN;
    m.OD = form.OD;
    m.OC = form.OC;
    m.DC = form.DC;
    m.ArcAD = form.ArcAD;
    m.ArcBC = form.ArcBC;
    m.HalfSector = form.HalfSector;

    const TDevelopmentGeometry g = DevelopmentGeometry(m.OD, m.OC, m.HalfSector);
    m.CentralAngle = CentralAngleDegrees(m.HalfSector);
    m.InnerChord = Extended(g.D2.X) - g.D1.X;
    m.OuterChord = Extended(g.C2.X) - g.C1.X;
    m.OuterSagitta = Extended(m.OC) * (Extended(1) - Cos(m.HalfSector));
    m.Width = Extended(g.RectBR.X) - g.RectBL.X;
    m.Height = Extended(g.RectTR.Y) - g.RectBR.Y;
    m.Area = DevelopmentArea(m.OD, m.DC, m.HalfSector);
    return m;
}

QString TMeasurementRow::Text() const { return ::Format(Format, Exact); }

double TMeasurementRow::Value() const { return StoreDouble(Exact); }

std::vector<TMeasurementRow> MeasurementRows(const TPatternMeasurements& m)
{
    const QString length = QStringLiteral("%0.1f");
    return {
        {QStringLiteral("AD"), QStringLiteral("上面の直径 AD"), length, m.AD},
        {QStringLiteral("BC"), QStringLiteral("下面の直径 BC"), length, m.BC},
        {QStringLiteral("MN"), QStringLiteral("高さ MN"), length, m.MN},
        {QStringLiteral("OD"), QStringLiteral("内側の半径 OD"), length, m.OD},
        {QStringLiteral("OC"), QStringLiteral("外側の半径 OC"), length, m.OC},
        {QStringLiteral("DC"), QStringLiteral("側辺 DC"), length, m.DC},
        {QStringLiteral("ArcAD"), QStringLiteral("内側の弧 ArcAD"), length, m.ArcAD},
        {QStringLiteral("ArcBC"), QStringLiteral("外側の弧 ArcBC"), length, m.ArcBC},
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
