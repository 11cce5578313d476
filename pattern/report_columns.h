// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text report (MeasurementReport) in two columns, a label and its value,
// as a spreadsheet takes it: tab-separated for the clipboard, CSV for a file.
// A line is split at its first " = " or ": "; a note with neither is a label
// alone.

#include <QByteArray>
#include <QString>
#include <vector>

struct TReportLine {
    QString Label, Value;
};

std::vector<TReportLine> ReportColumns(const QString& report);

// One line a row, label and value separated by a tab, each line ending in a
// newline.
QString ReportTsv(const std::vector<TReportLine>& lines);

// RFC 4180: every field quoted, its quotes doubled, lines ending in CRLF;
// UTF-8 with a byte order mark, by which spreadsheets know the Japanese.
QByteArray ReportCsv(const std::vector<TReportLine>& lines);
