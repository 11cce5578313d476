// SPDX-License-Identifier: GPL-3.0-or-later
// The text report in two columns: each kind of line karvel-net writes is
// split where its label ends, a note stays whole, and the clipboard's and
// the CSV's texts keep every character a spreadsheet could misread.

#include "pattern/report_columns.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportColumns, EachKindOfLineIsSplitWhereItsLabelEnds)
{
    const struct {
        const char* Name;
        QString Line, Label, Value;
    } rows[] = {
        {"a measurement", "上面の直径 AD = 71.8 mm", "上面の直径 AD", "71.8 mm"},
        {"an area, its value holding =", "面積 = S=43336.74 mm²", "面積", "S=43336.74 mm²"},
        {"the unit", "単位 unit: mm", "単位 unit", "mm"},
        {"a bend line, its value holding a colon", "曲げ線 1: 継ぎ目から 22.50゜、実長 101.9 mm", "曲げ線 1",
         "継ぎ目から 22.50゜、実長 101.9 mm"},
        {"the sheets' counts, split at the first =", "片の数 pieces = 3、板の数 sheets = 2", "片の数 pieces",
         "3、板の数 sheets = 2"},
        {"a part's place", "片 part 2: 板 sheet 1、左下から x 3.0 mm", "片 part 2", "板 sheet 1、左下から x 3.0 mm"},
        {"a note", "上面の方が大きいので、上下を逆にした円錐台の展開図です。", "上面の方が大きいので、上下を逆にした円錐台の展開図です。", ""},
    };
    for (const auto& row : rows) {
        const std::vector<TReportLine> lines = ReportColumns(row.Line + u'\n');
        ASSERT_EQ(lines.size(), 1u) << row.Name;
        EXPECT_EQ(lines[0].Label, row.Label) << row.Name;
        EXPECT_EQ(lines[0].Value, row.Value) << row.Name;
    }
    EXPECT_TRUE(ReportColumns(QString()).empty());
    EXPECT_EQ(ReportColumns("a = 1\n\nb = 2\n").size(), 2u) << "no row for an empty line";
}

TEST(ReportColumns, ClipboardAndCsvKeepEveryCharacter)
{
    const std::vector<TReportLine> lines = {{"高さ MN", "53.8 mm"}, {"a \"quoted\", comma", "x\ty"}, {"note", ""}};
    EXPECT_EQ(ReportTsv(lines), "高さ MN\t53.8 mm\na \"quoted\", comma\tx\ty\nnote\t\n");
    const QByteArray csv = ReportCsv(lines);
    EXPECT_TRUE(csv.startsWith("\xef\xbb\xbf")) << "the byte order mark";
    EXPECT_EQ(QString::fromUtf8(csv.mid(3)),
              "\"高さ MN\",\"53.8 mm\"\r\n\"a \"\"quoted\"\", comma\",\"x\ty\"\r\n\"note\",\"\"\r\n");
}

}  // namespace
