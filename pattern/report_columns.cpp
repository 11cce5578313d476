// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/report_columns.h"

#include <QStringList>

// Breaks the text report into rows of a label and a value, then writes such rows as tab-separated
// text or as CSV. ReportColumns comes first; both writers take its rows as they are, so a row
// without a value still fills two columns, the second one empty.
std::vector<TReportLine> ReportColumns(const QString& report)
{
    std::vector<TReportLine> lines;
    for (const QString& line : report.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QStringLiteral(" = ")), colon = line.indexOf(QStringLiteral(": "));
        // Where a line holds both separators the earlier one wins: "a: b = c" splits at the colon
        // into "a" and "b = c".
        const bool byEquals = equals >= 0 && (colon < 0 || equals < colon);
        const qsizetype at = byEquals ? equals : colon;
        if (at < 0)
            lines.push_back({line, {}});
        else
            lines.push_back({line.left(at), line.mid(at + (byEquals ? 3 : 2))});
    }
    return lines;
}

QString ReportTsv(const std::vector<TReportLine>& lines)
{
    QString text;
    for (const TReportLine& line : lines)
        text += line.Label + u'\t' + line.Value + u'\n';
    return text;
}

QByteArray ReportCsv(const std::vector<TReportLine>& lines)
{
    const auto quoted = [](QString field) { return u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    QString text = QChar(0xfeff);
    for (const TReportLine& line : lines)
        text += quoted(line.Label) + u',' + quoted(line.Value) + QStringLiteral("\r\n");
    return text.toUtf8();
}
