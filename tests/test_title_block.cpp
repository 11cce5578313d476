// SPDX-License-Identifier: GPL-3.0-or-later
// The title block a fabricator reads first, read back from every format:
// the drawing's name, the shape, its dimensions as typed with their unit,
// the options that change the part, and what made it when; in the DXF on
// its own layer, framed clear of the parts.

#include "dxf_outline.h"
#include "svg_reader.h"

#include <QDate>
#include <QTemporaryDir>

namespace {
struct TTitleCase {
    const char* Name;
    QStringList Arguments;
    QStringList Expected;  // lines of the block, each whole
};

const TTitleCase kCases[] = {
    {"EccentricWithItsOptions",
     {"100", "200", "100", "--offset", "50", "--thickness", "1.5", "--measured", "inside", "--pieces", "2", "--seam", "5",
      "--title", "ホッパー H-12"},
     {"図面名 drawing: ホッパー H-12", "形 shape: 偏心円錐台の展開図　Development of an eccentric cone",
      "寸法 dimensions: 上面の直径 top 100 mm、下面の直径 bottom 200 mm、高さ height 100 mm",
      "設定 options: 板厚 sheet thickness 1.5 mm（内面）、片の数 number of pieces 2、のりしろの幅 glue tab's width 5 mm、"
      "上面の中心のずれ offset of the top's centre 50 mm"}},
    // As typed: the top the larger, in the unit, with every digit given.
    {"TurnedOverInCentimetres",
     {"22.41", "7.18", "5.38", "--unit", "cm", "--bottom-slope", "12.5"},
     {"図面名 drawing: 斜めに切った円錐台の展開図　Development of a cone cut at a slope",
      "寸法 dimensions: 上面の直径 top 22.41 cm、下面の直径 bottom 7.18 cm、高さ height 5.38 cm",
      "設定 options: 下面の傾き bottom's slope 12.5°"}},
    {"MaterialNamed",
     {"100", "200", "100", "--material", "steel", "--thickness", "1.5"},
     {"図面名 drawing: 円錐台の展開図　Development of a truncated cone",
      "寸法 dimensions: 上面の直径 top 100 mm、下面の直径 bottom 200 mm、高さ height 100 mm",
      "設定 options: 板厚 sheet thickness 1.5 mm（板厚の中心）", "材質 material: 鋼板 steel"}},
    {"Elbow",
     {"elbow", "100", "150", "90", "4"},
     {"図面名 drawing: エルボのピースの展開図　Gores of a segmented elbow",
      "寸法 dimensions: 管の直径 diameter 100 mm、曲げ半径 radius 150 mm、曲げ角度 angle 90°、ピースの数 gores 4"}},
};

// "KarvelP 1.1", the version karvel-net says it is.
QString Program() { return QStringLiteral("KarvelP ") + RunProgram({"--version"}).Out.trimmed().split(u' ').back(); }
QString Made() { return QStringLiteral("作成 made with: ") + Program(); }

TEST(TitleBlock, EveryFormatSaysWhatThePartIsAsTyped)
{
    for (const TTitleCase& c : kCases) {
        QTemporaryDir dir;
        const QString dxf = dir.filePath("t.dxf"), svg = dir.filePath("t.svg"), pdf = dir.filePath("t.pdf");
        const TRun run = RunProgram(c.Arguments + QStringList{"--dxf", dxf, "--svg", svg, "--pdf", pdf});
        ASSERT_EQ(run.Status, 0) << c.Name << ": " << run.Err.toStdString();
        const QStringList expected = QStringList(c.Expected) << Made() + QStringLiteral("、") +
                                                                    QDate::currentDate().toString(Qt::ISODate);

        const TDxfPattern read = ReadDxf(dxf, 1);
        QStringList inDxf;
        for (const TDxfText& t : read.Title)
            inDxf << t.Text;
        const QString inSvg = Group(ReadText(svg), "title");
        // The PDF sets each item of a line on a line of its own.
        const QString inPdf = Tool("pdftotext", {"-f", "1", "-l", "1", pdf, "-"}).replace(u'\n', u' ');
        for (const QString& line : expected) {
            EXPECT_TRUE(inDxf.contains(line)) << c.Name << ": not in the DXF: " << line.toStdString();
            EXPECT_TRUE(inSvg.contains(u'>' + line.toHtmlEscaped() + u'<')) << c.Name << ": not in the SVG: " << line.toStdString();
            for (const QString& item : line.split(QStringLiteral("、")))
                EXPECT_TRUE(inPdf.contains(item.split(u' ').front())) << c.Name << ": not in the PDF: " << item.toStdString();
        }
        EXPECT_EQ(inDxf.size(), expected.size()) << c.Name;

        // Framed: four lines round every word of it, clear of every part.
        ASSERT_EQ(read.TitleFrame.size(), 4u) << c.Name;
        TBox frame;
        for (const TSegment& side : read.TitleFrame) {
            frame.Add(side.From);
            frame.Add(side.To);
        }
        for (const TDxfText& t : read.Title)
            EXPECT_TRUE(t.At.X > frame.Left && t.At.X < frame.Right && t.At.Y > frame.Bottom && t.At.Y < frame.Top)
                << c.Name << ": " << t.Text.toStdString();
        for (const TOutline& part : read.Cuts)
            for (const TPoint2D p : part.Points)
                EXPECT_FALSE(p.X >= frame.Left && p.X <= frame.Right && p.Y >= frame.Bottom && p.Y <= frame.Top) << c.Name;
    }
}

TEST(TitleBlock, MadeAgainWithSourceDateEpochTheFilesAreTheSame)
{
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SOURCE_DATE_EPOCH", "0");
    QByteArray first;
    for (const char* name : {"a.dxf", "b.dxf"}) {
        const QString dxf = dir.filePath(name);
        ASSERT_EQ(RunKarvelNet({"71.8", "224.1", "53.8", "--dxf", dxf}, environment).Status, 0);
        QFile file(dxf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains(QDate::currentDate().toString(Qt::ISODate).toUtf8()));
        if (first.isEmpty())
            first = bytes;
        else
            EXPECT_EQ(bytes, first);
    }
    // Without the date the block still says what made it.
    EXPECT_TRUE(first.contains(Program().toUtf8()));
}

TEST(TitleBlock, CutOnlyLeavesItOutAndABadNameIsRefused)
{
    QTemporaryDir dir;
    const QString dxf = dir.filePath("c.dxf"), svg = dir.filePath("c.svg");
    ASSERT_EQ(RunProgram({"71.8", "224.1", "53.8", "--cut-only", "--title", "cone", "--dxf", dxf, "--svg", svg}).Status, 0);
    const TDxfPattern read = ReadDxf(dxf, 1);
    EXPECT_TRUE(read.Title.empty() && read.TitleFrame.empty());
    EXPECT_FALSE(ReadText(svg).contains(u"drawing:"));
    for (const QString& title : {QString(121, u'x'), QStringLiteral("two\nlines"), QStringLiteral("tab\there")}) {
        const TRun run = RunProgram({"71.8", "224.1", "53.8", "--title", title, "--svg", svg + "2"});
        EXPECT_EQ(run.Status, 2) << title.toStdString();
        EXPECT_TRUE(run.Err.startsWith(u"--title")) << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(svg + "2"));
    }
}
}  // namespace
