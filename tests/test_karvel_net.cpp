// SPDX-License-Identifier: GPL-3.0-or-later
// karvel-net on the command line: the measurements with their unit, what
// it refuses and why, its help, and files written all together or not at all.

#include "pattern_fixture.h"
#include "shapes/shape_registry.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>

#include <cmath>
#include <map>
#include <numbers>

namespace {

const QString kRejected = QStringLiteral("　　不適切なデータ　　");

// The lines a person reads, worked out by hand: slant DC = hypot(MN, (BC -
// AD) / 2), OC = DC * BC / (BC - AD), OD = OC - DC, the central angle 360 *
// (BC / 2) / OC, arcs pi * diameter, S = pi * (OC^2 - OD^2) * angle / 360.
TEST(KarvelNetTest, MeasurementsAreTheWindowsTextsWithTheirUnit)
{
    struct Case {
        QStringList Inputs;
        QStringList Lines;
    };
    const std::vector<Case> cases = {
        {{"71.8", "224.1", "53.8"},
         {"外側の弧 ArcBC = 704.0 mm", "内側の弧 ArcAD = 225.6 mm", "外接長方形の幅 = 274.4 mm",
          "外接長方形の高さ = 252.3 mm", "内側の半径 OD = 44.0 mm", "側辺 DC = 93.2 mm", "中心角 = 294.0゜",
          "内側の弦 = 47.9 mm", "外側の弦 = 149.4 mm", "面積 = S=43336.74 mm²", "外側の弧の矢高 = 252.3 mm"}},
        {{"50", "100", "200"},
         {"中心角 = 44.7゜", "外接長方形の幅 = 306.3 mm", "外接長方形の高さ = 216.7 mm", "内側の半径 OD = 201.6 mm",
          "側辺 DC = 201.6 mm", "内側の弦 = 153.1 mm", "外側の弦 = 306.3 mm", "面積 = S=47490.62 mm²",
          "外側の弧の矢高 = 30.2 mm"}},
        // 360 / sqrt(1 + 4e-10) = 359.999999928: a slit, never a full turn.
        {{"0", "100", "0.001"}, {"中心角 = 359.9999999゜"}},
    };
    for (const Case& c : cases) {
        const TRun run = RunInProcess(c.Inputs);
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.startsWith(QStringLiteral("単位 unit: mm\n")));
        for (const QString& line : c.Lines)
            EXPECT_TRUE(run.Out.split(u'\n').contains(line)) << line.toStdString() << " in\n" << run.Out.toStdString();
    }
}

// Larger units keep a tenth of a millimetre: 0.01 cm, 0.001 in.
TEST(KarvelNetTest, EveryUnitKeepsATenthOfAMillimetre)
{
    struct Case {
        QString Unit;
        QStringList Lines;
    };
    const std::vector<Case> cases = {
        {"mm", {"単位 unit: mm", "外側の半径 OC = 137.2 mm", "面積 = S=43336.74 mm²", "中心角 = 294.0゜"}},
        {"cm", {"単位 unit: cm", "外側の半径 OC = 137.19 cm", "面積 = S=43336.740 cm²"}},
        {"in", {"単位 unit: in", "外側の半径 OC = 137.193 in", "内側の弦 = 47.865 in", "面積 = S=43336.7401 in²"}},
    };
    for (const Case& c : cases) {
        const TRun run = RunInProcess({"71.8", "224.1", "53.8", "--unit", c.Unit});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        for (const QString& line : c.Lines)
            EXPECT_TRUE(run.Out.split(u'\n').contains(line)) << c.Unit.toStdString() << ": " << line.toStdString();
        const QJsonObject json =
            QJsonDocument::fromJson(RunInProcess({"71.8", "224.1", "53.8", "--unit", c.Unit, "--json"}).Out.toUtf8())
                .object();
        EXPECT_EQ(json.value("unit").toString(), c.Unit);
    }
}

TEST(KarvelNetTest, JsonCarriesEveryValueAtFullPrecision)
{
    const TRun run = RunInProcess({"71.8", "224.1", "53.8", "--json"});
    ASSERT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Err.isEmpty());
    const QJsonObject json = QJsonDocument::fromJson(run.Out.toUtf8()).object();
    EXPECT_EQ(json.value("shape").toString(), "frustum");
    EXPECT_EQ(json.value("turnedOver").toBool(true), false);
    EXPECT_EQ(json.value("unit").toString(), "mm");
    // The cone worked out in doubles; the program's extended precision agrees
    // to far below a micrometre.
    const double dc = std::hypot(53.8, (224.1 - 71.8) / 2), oc = dc * 224.1 / (224.1 - 71.8), od = oc - dc;
    const double angle = 360 * (224.1 / 2) / oc;
    const std::pair<const char*, double> expected[] = {
        {"AD", 71.8}, {"BC", 224.1}, {"MN", 53.8}, {"DC", dc}, {"OC", oc}, {"OD", od},
        {"ArcBC", std::numbers::pi * 224.1}, {"ArcAD", std::numbers::pi * 71.8}, {"centralAngle", angle},
        {"area", std::numbers::pi * (oc * oc - od * od) * angle / 360},
    };
    for (const auto& [key, value] : expected)
        EXPECT_NEAR(json.value(key).toDouble(), value, 1e-9 * value) << key;
}

// Every number of the JSON reads back as the very double the pattern holds:
// its rows, bend lines, parts on sheets and choices of pieces. A digit short
// moves most of these irrational values by an ulp or more.
TEST(KarvelNetTest, JsonReadsBackAsThePatternsDoubles)
{
    struct Case {
        const char* Name;
        QStringList Shape;
        QMap<QString, QString> Options;
    };
    const std::vector<Case> cases = {
        {"a cone's bend lines in inches", {"71.8", "224.1", "53.8"}, {{"bend-lines", "7"}, {"unit", "in"}}},
        {"a cone nested with its choices", {"300", "2400", "1500"}, {{"seam", "10"}, {"sheet", "1220x2440"}}},
        {"an elbow's wall and gores on A4", {"elbow", "100", "150", "45", "3"}, {{"thickness", "1.5"}, {"sheet", "A4"}}},
    };
    for (const Case& c : cases) {
        QStringList arguments = c.Shape;
        for (auto option = c.Options.begin(); option != c.Options.end(); ++option)
            arguments << QStringLiteral("--") + option.key() << option.value();
        const TRun run = RunInProcess(arguments + QStringList{"--json"});
        ASSERT_EQ(run.Status, 0) << c.Name << ": " << run.Err.toStdString();
        QJsonParseError error;
        const QJsonObject json = QJsonDocument::fromJson(run.OutBytes, &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << c.Name << ": " << error.errorString().toStdString();

        const TPatternOptions options = PatternOptionsFrom(c.Options);
        const QStringList& n = c.Shape;
        const TPreparedPattern pattern = n.front() == u"elbow" ? PrepareElbow(ReadElbow(n[1], n[2], n[3], n[4]), options)
                                                               : PreparePattern(ReadCone(n[0], n[1], n[2]), options);
        const TReportFacts facts = pattern.Facts();
        ASSERT_TRUE(facts.Sheets || !facts.BendLines.empty()) << c.Name;
        for (const TMeasurementRow& row : pattern.Rows)
            EXPECT_EQ(json[row.Key].toDouble(), row.Value()) << c.Name << ": " << row.Key.toStdString();
        const QJsonArray lines = json["bendLines"].toArray();
        ASSERT_EQ(std::size_t(lines.size()), facts.BendLines.size()) << c.Name;
        for (std::size_t i = 0; i < facts.BendLines.size(); ++i) {
            const TBendLine& line = facts.BendLines[i];
            for (const auto& [key, value] : {std::pair{"angle", line.Angle}, std::pair{"length", line.Length},
                                             std::pair{"alongBottom", line.AlongBottom}, std::pair{"alongTop", line.AlongTop}})
                EXPECT_EQ(lines[qsizetype(i)][key].toDouble(), value) << c.Name << ": line " << i + 1 << ' ' << key;
        }
        if (!facts.Sheets)
            continue;
        const TSheetUse& use = *facts.Sheets;
        const QJsonObject sheets = json["sheets"].toObject();
        for (const auto& [key, value] : {std::pair{"width", use.Width}, std::pair{"gap", use.Gap},
                                         std::pair{"partsArea", use.PartsArea}, std::pair{"materialUsed", use.Used()}})
            EXPECT_EQ(sheets[key].toDouble(), value) << c.Name << ": " << key;
        const QJsonArray parts = sheets["parts"].toArray();
        ASSERT_EQ(std::size_t(parts.size()), use.Parts.size()) << c.Name;
        for (std::size_t i = 0; i < use.Parts.size(); ++i) {
            const TPartOnSheet& part = use.Parts[i];
            for (const auto& [key, value] : {std::pair{"x", part.X}, std::pair{"y", part.Y}, std::pair{"angle", part.Angle}})
                EXPECT_EQ(parts[qsizetype(i)][key].toDouble(), value) << c.Name << ": part " << part.Part << ' ' << key;
        }
        const QJsonArray choices = sheets["choices"].toArray();
        ASSERT_EQ(std::size_t(choices.size()), use.Choices.size()) << c.Name;
        for (std::size_t i = 0; i < use.Choices.size(); ++i)
            EXPECT_EQ(choices[qsizetype(i)]["materialUsed"].toDouble(), use.Choices[i].Used) << c.Name << ": choice " << i;
    }
}

// Rejected inputs, failing inputs, patterns that can't be made and bad
// command lines write nothing: a new target does not appear, an existing one
// keeps its bytes. The report alone is refused in the same words, as it is
// of the same pattern, but for the PDF's own limit of pages.
TEST(KarvelNetTest, FailuresReportWhyAndWriteNothing)
{
    struct Case {
        QStringList Inputs;
        int Status;
        QString Message;
        bool Usage = false;  // followed by the short usage
        bool OfThePdf = false;  // the report alone is made
    };
    const QString usage = QStringLiteral("使い方 usage: karvel-net");
    const std::vector<Case> cases = {
        {{"-1", "5", "5"}, 2, kRejected},
        {{"1", "2", "-1"}, 2, kRejected},
        {{"1", "2", "3", "--seam", "-1"}, 2, "--seam: のりしろの幅は 0 以上の数にしてください（「-1」）"},
        {{"1", "2", "3", "--seam", "abc"}, 2,
         "--seam: のりしろの幅は 0 以上の数にしてください（「abc」）。The glue tab's width must be a number of at least 0: abc"},
        {{"1", "2", "3", "--seam", "nan"}, 2, "--seam: のりしろの幅は 0 以上の数にしてください（「nan」）"},
        {{"1", "2", "3", "--thickness", "nan"}, 2, "--thickness: 板厚は 0 以上の数にしてください（「nan」）"},
        {{"1", "2", "3", "--seam", "1e400"}, 2, "--seam: のりしろの幅は 0 以上の数にしてください（「1e400」）"},
        {{"abc", "2", "3"}, 1, "'abc' は浮動小数点数ではありません."},
        {{"1", "2", "0"}, 2, "高さ 0 の円錐台は展開できません。The height must be above 0"},
        // An overflow names what it comes from: one option's value, or else the inputs.
        {{"0", "1e308", "1"}, 1,
         "入力 inputs 0 1e308 1: 浮動小数点数のオーバーフロー。A result is beyond the range of a double with these inputs"},
        {{"elbow", "1e300", "1e300", "90", "4"}, 1, "入力 inputs elbow 1e300 1e300 90 4: 浮動小数点数のオーバーフロー"},
        {{"1", "2", "3", "--offset", "1e200"}, 1,
         "--offset: 浮動小数点数のオーバーフロー（上面の中心のずれ 1e+200 mm）。A result is beyond the range of a double "
         "with the offset of the top's centre at 1e+200 mm"},
        {{"1", "2", "3", "--unit", "in", "--seam", "1", "--offset", "1e306"}, 1,
         "--offset: 浮動小数点数のオーバーフロー（上面の中心のずれ 1e+306 in）"},
        {{"0.001", "1e6", "1"}, 2, "--paper: 型紙が 500 ページに収まりません", false, true},
        {{"71.8", "224.1", "53.8", "--seam", "1000"}, 2,
         "--seam: のりしろ（幅 1000 mm）が扇形のすき間に入りません。幅を 253.0 mm 以下にするか"},
        {{"1", "2", "3", "--pieces", "360"}, 2, "--pieces: 片の数は 1 から 360 まで、各片の外側の弧が 1 mm 以上になる数に"},
        {{"1e-300", "2e-300", "1e-300"}, 2, "型紙の外側の辺が 1 mm に足りず、切り出せません"},
        {{"10", "100", "1", "--seam", "10"}, 2,
         "--seam: のりしろ（幅 10 mm）が扇形のすき間に入りません。のりしろなしで作るか、片の数を増やしてください。"
         "A glue tab 10 mm wide does not fit the gap: none, or more pieces"},
        {{"10", "100", "10", "--seam", "10"}, 2,
         "--seam: のりしろ（幅 10 mm）が扇形のすき間に入りません。幅を 5.8 mm 以下にするか、片の数を増やしてください"},
        // The sheet's limit in the unit asked, rounded down to a length that is taken.
        {{"1", "2", "3", "--unit", "in", "--sheet", "3937.008x10"}, 2,
         "--sheet: 板の辺は 3937.007 in までにしてください。A sheet's sides must be at most 3937.007 in"},
        {{"1", "2", "3", "--unit", "cm", "--sheet", "10x10", "--gap", "10000.01"}, 2,
         "--gap: 片の間隔は 10000.00 cm までにしてください。The gap must be at most 10000.00 cm"},
        {{"1", "2"}, 2, "数値が三つ要ります", true},
        {{"1", "2", "3", "--unit", "ft"}, 2, "--unit: 単位は mm、cm、in のどれかにしてください（「ft」）"},
        {{"1", "2", "3", "--png", "net.png"}, 2, "--png: ウィンドウの図は KarvelP --png FILE", true},
        {{"1", "2", "3", "--paper"}, 2, "--paper の値がありません", true},
        {{"1", "2", "3", "--frobnicate"}, 2, "知らないオプション", true},
        // Lines beyond 1e12 mm of the drawing's origin, which once overran dxflib's buffer for reals.
        {{"1", "2", "1e240"}, 2,
         "型紙が大きすぎます。線が図面の原点から 2e+240 mm まであります。1e+12 mm までにしてください。"
         "The pattern is too large: its lines reach 2e+240 mm from the drawing's origin, at most 1e+12 mm"},
        {{"1e238", "1e238", "1"}, 2, "型紙が大きすぎます。線が図面の原点から 1.57e+238 mm まであります"},
        {{"1", "2", "3", "--seam", "1e250"}, 2, "--seam: 型紙が大きすぎます"},
        {{"elbow", "100", "150", "45", "360", "--seam", "1e300"}, 2, "--seam: 型紙が大きすぎます"},
        {{"0", "2.1e12", "1", "--unit", "cm"}, 2, "型紙が大きすぎます。線が図面の原点から 1.05e+12 cm まであります。1e+11 cm まで"},
        {{"100", "100.0000001", "1000"}, 2,
         "型紙が大きすぎます。線が図面の原点から 1e+12 mm まであります。1e+12 mm までにしてください"
         "（上面と下面の直径がほぼ等しければ、等しくして円柱に）"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString existing = dir.filePath("existing.svg");
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
        file.close();
        const TRun run = RunInProcess(c.Inputs + QStringList{"--svg", existing, "--pdf", dir.filePath("new.pdf"), "--dxf",
                                                    dir.filePath("new.dxf")});
        const std::string name = c.Inputs.join(u' ').toStdString();
        EXPECT_EQ(run.Status, c.Status) << name;
        EXPECT_TRUE(run.Err.startsWith(c.Message)) << name << ": " << run.Err.toStdString();
        EXPECT_EQ(run.Err.contains(usage), c.Usage) << name;
        EXPECT_TRUE(run.Out.isEmpty()) << name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"existing.svg"}) << name;
        EXPECT_EQ(ReadText(existing), QStringLiteral("keep")) << name;

        const TRun report = RunInProcess(c.Inputs);
        if (c.OfThePdf) {
            EXPECT_EQ(report.Status, 0) << name << ": " << report.Err.toStdString();
            continue;
        }
        EXPECT_EQ(report.Status, run.Status) << name << ", the report alone";
        EXPECT_EQ(report.Err, run.Err) << name << ", the report alone";
        EXPECT_TRUE(report.Out.isEmpty()) << name << ", the report alone";
    }
}

// One output that can't be written leaves the others as they were; one file
// named for two outputs is refused before anything is made.
TEST(KarvelNetTest, OutputsAreWrittenTogetherOrNotAtAll)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.pdf"), svg = dir.filePath("net.svg");
    for (const QString& path : {good, svg}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    const QString missing = QStringLiteral("/nonexistent-folder/net.svg");
    TRun run = RunInProcess({"71.8", "224.1", "53.8", "--pdf", good, "--svg", missing});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err.trimmed(), QStringLiteral("ファイル %1 を作成できません.").arg(missing));
    EXPECT_EQ(ReadText(good), "keep");

    const QDir here(dir.path());
    for (const QStringList& twice : {QStringList{"--pdf", good, "--svg", good},
                                     QStringList{"--svg", svg, "--dxf", dir.path() + "/./net.svg"}}) {
        run = RunInProcess(QStringList{"71.8", "224.1", "53.8"} + twice);
        EXPECT_EQ(run.Status, 2) << twice.join(' ').toStdString();
        EXPECT_TRUE(run.Err.startsWith(QStringLiteral("二つの出力に同じファイル"))) << run.Err.toStdString();
        EXPECT_EQ(ReadText(good), "keep");
        EXPECT_EQ(ReadText(svg), "keep");
    }
    EXPECT_EQ(here.entryList(QDir::Files | QDir::Hidden), (QStringList{"good.pdf", "net.svg"}));

    run = RunInProcess({"71.8", "224.1", "53.8", "--pdf", good, "--svg", svg});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(ReadText(good).startsWith("%PDF"));
    EXPECT_TRUE(ReadText(svg).contains("<svg"));
}

TEST(KarvelNetTest, HelpListsEveryOptionWithItsDefault)
{
    const TRun help = RunProgram({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Err.isEmpty()) << help.Err.toStdString();
    for (const QString& option : {"--json", "--unit mm|cm|in", "--pdf FILE", "--paper A4|A3|Letter", "--svg FILE",
                                  "--dxf FILE", "--seam W", "--cut-only", "--thickness T",
                                  "--measured mean|inside|outside", "--pieces N", "--offset E", "--top-slope A",
                                  "--seam-at short|long|throat|back|side|corner", "--bend-lines N", "--help", "--version"})
        EXPECT_TRUE(help.Out.contains(QStringLiteral("  ") + option)) << option.toStdString();
    for (const QString& line : {"(default: mm)", "(default: A4)", "(1 to 360, default: 1)", "(default: mean)",
                                "in the unit (default: none)", "at most 500 pages", "KarvelP --png FILE [--size WxH]",
                                "終了コード exit status", "使い方 usage", "karvel-net elbow", "karvel-net transition", "karvel-net hopper",
                                "(0 to 360, default: 0)"})
        EXPECT_TRUE(help.Out.contains(line)) << line.toStdString();

    const TRun wrong = RunProgram({"1", "2"});
    EXPECT_EQ(wrong.Status, 2);
    EXPECT_TRUE(wrong.Out.isEmpty());
    EXPECT_TRUE(wrong.Err.contains(QStringLiteral("使い方 usage: karvel-net")));
    EXPECT_FALSE(wrong.Err.contains(QStringLiteral("オプション options:"))) << "the short usage, not the help";
}

// Numbers and the SVG need no display: a platform that does not exist is
// never asked for.
TEST(KarvelNetTest, NumbersAndSvgNeedNoDisplay)
{
    QTemporaryDir dir;
    const QString svg = dir.filePath("net.svg");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "none-such");
    environment.remove("DISPLAY");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KARVEL_NET_PATH), {"71.8", "224.1", "53.8", "--json", "--svg", svg});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(process.readAllStandardOutput()).isObject());
    EXPECT_TRUE(ReadText(svg).contains(QStringLiteral("<svg")));
}

// What a hostile or careless command line meets: its own arguments never
// reach Qt, numbers keep their full stop in any locale, lost output is an
// error, and options given twice or empty are refused.
TEST(KarvelNetTest, HostileCommandLines)
{
    const QStringList cone = {"71.8", "224.1", "53.8"};
    struct Case {
        const char* Name;
        QStringList Arguments;
        std::map<QString, QString> Environment;  // an empty value removes the variable
        int Status;
        QString Err;              // the start of standard error; empty: nothing at all
        QString Out;              // a line of standard output, when it succeeds
        QStringList Files;        // what the folder, also its TMPDIR, holds afterwards
    };
    const std::vector<Case> cases = {
        {"a file named like Qt's option", {"71.8", "224.1", "--pdf", "-platform", "53.8"}, {}, 0, {}, {}, {"-platform"}},
        {"Qt's options as names", cone + QStringList{"--svg", "-style", "--pdf", "fusion"}, {}, 0, {}, {},
         {"-style", "fusion"}},
        // Without a runtime folder Qt Gui would make one in TMPDIR, for good.
        {"a platform without a display", cone + QStringList{"--pdf", "q.pdf"},
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ""}, {"XDG_RUNTIME_DIR", ""}}, 0, {}, {}, {"q.pdf"}},
        {"no font for the PDF's numbers", cone + QStringList{"--pdf", "q.pdf"},
         {{"FONTCONFIG_FILE", KARVEL_SOURCE_DIR "/tests/no_fonts.conf"}}, 1,
         "数字を書けるフォントがないので、型紙の寸法を書けません。No installed font holds the digits", {}, {}},
        {"a comma locale", cone, {{"LC_ALL", "de_DE.UTF-8"}}, 0, {}, "上面の直径 AD = 71.8 mm", {}},
        {"measurements of a pattern too small to cut", {"0", "0.3", "0.1"}, {}, 2,
         "型紙の外側の辺が 1 mm に足りず、切り出せません。The pattern is less than 1 mm along its outer edge", {}, {}},
        {"a thickness that leaves nothing", cone + QStringList{"--thickness", "100", "--json"}, {}, 2,
         "--thickness: 板厚 100 mm では内面の上面の直径が 0 未満になります。板厚は 41.4 mm 以下にしてください", {}, {}},
        {"outside, the largest that fits", cone + QStringList{"--thickness", "28.85", "--measured", "outside"}, {}, 2,
         "--thickness: 板厚 28.85 mm では内面の上面の直径が 0 未満になります。板厚は 20.7 mm 以下", {}, {}},
        {"an option twice", cone + QStringList{"--svg", "one.svg", "--svg", "two.svg"}, {}, 2, "--svg が二度あります", {}, {}},
        {"a pattern option twice", cone + QStringList{"--seam", "1", "--seam", "2"}, {}, 2, "--seam が二度あります", {}, {}},
        {"an empty name", cone + QStringList{"--svg", ""}, {}, 2, "--svg のファイル名が空です", {}, {}},
        {"an empty sheet", cone + QStringList{"--sheet", "", "--svg", "net.svg"}, {}, 2, "--sheet の値がありません", {}, {}},
        {"an empty gap", cone + QStringList{"--sheet", "A4", "--gap", "", "--svg", "net.svg"}, {}, 2,
         "--gap の値がありません", {}, {}},
        {"the largest sheet its limit offers", cone + QStringList{"--unit", "in", "--sheet", "3937.007x10", "--json"}, {}, 0,
         {}, {}, {}},
        {"an empty sheet to fit", cone + QStringList{"--largest-on", ""}, {}, 2, "--largest-on の値がありません", {}, {}},
        {"the largest cone of an offset beyond the doubles", cone + QStringList{"--largest-on", "A4", "--offset", "1e200"},
         {}, 1, "--offset: 浮動小数点数のオーバーフロー（上面の中心のずれ 1e+200 mm）", {}, {}},
        {"the SVG on standard output", cone + QStringList{"--svg", "-", "--dxf", "net.dxf"}, {}, 0, {},
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", {"net.dxf"}},
        {"standard output twice", cone + QStringList{"--svg", "-", "--dxf", "-"}, {}, 2, "二つの出力に同じファイル", {}, {}},
        {"standard output and the report", cone + QStringList{"--svg", "-", "--json"}, {}, 2, "標準出力（-）には", {}, {}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", dir.path());
        for (const auto& [name, value] : c.Environment)
            value.isEmpty() ? environment.remove(name) : environment.insert(name, value);
        const TRun run = RunKarvelNet(c.Arguments, environment, dir.path());
        EXPECT_EQ(run.Status, c.Status) << c.Name << ": " << run.Err.toStdString();
        if (c.Err.isEmpty())
            EXPECT_TRUE(run.Err.isEmpty()) << c.Name << ": " << run.Err.toStdString();
        else
            EXPECT_TRUE(run.Err.startsWith(c.Err)) << c.Name << ": " << run.Err.toStdString();
        if (!c.Out.isEmpty())
            EXPECT_TRUE(run.Out.split(u'\n').contains(c.Out)) << c.Name << ": " << run.Out.left(300).toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), c.Files) << c.Name;
    }

    // Output that is lost is no success.
    QFile full(QStringLiteral("/dev/full"));
    if (full.exists()) {
        QProcess process;
        process.setStandardOutputFile(full.fileName());
        process.start(QStringLiteral(KARVEL_NET_PATH), cone + QStringList{"--json"});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).startsWith(QStringLiteral("標準出力に書き出せません")));
    }
}

// Plugins from wherever they lie: a platform plugin of the user's that does
// not load is an error with Qt's reason, status 1, in both programs; and the
// PDF plugin is found beside a program installed under a folder whose name is
// not UTF-8.
TEST(KarvelNetTest, PluginsWhereverTheyLie)
{
    QTemporaryDir dir;
    // Qt's own offscreen plugin, needing a library no machine has.
    QFile qt(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqoffscreen.so"));
    ASSERT_TRUE(qt.open(QIODevice::ReadOnly));
    QByteArray broken = qt.readAll();
    ASSERT_TRUE(broken.contains("libQt6Gui.so.6"));
    broken.replace("libQt6Gui.so.6", "libQt6Gux.so.6");
    ASSERT_TRUE(QDir(dir.path()).mkpath("plugins/platforms"));
    QFile plugin(dir.filePath("plugins/platforms/libqoffscreen.so"));
    ASSERT_TRUE(plugin.open(QIODevice::WriteOnly));
    plugin.write(broken);
    plugin.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_PLUGIN_PATH", dir.filePath("plugins"));
    const QString pdf = dir.filePath("net.pdf"), png = dir.filePath("net.png");
    for (const TRun& run : {RunKarvelNet({"71.8", "224.1", "53.8", "--pdf", pdf}, environment),
                            RunKarvelP({"--png", png, "71.8", "224.1", "53.8"}, environment)}) {
        EXPECT_EQ(run.Status, 1) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.startsWith(QStringLiteral("Qt が止まりました。Qt cannot go on: This application failed to start")))
            << run.Err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(png));

    // The build's programs and libraries, laid out as installed, under "caf\xe9".
    const QString build = QFileInfo(QStringLiteral(KARVEL_NET_PATH)).dir().absoluteFilePath(QStringLiteral(".."));
    const TRun installed = RunChild(
        "sh", {"-c", R"(d=$(printf 'caf\351') && mkdir "$d" && cp -a "$0/bin" "$0/lib" "$d" && exec "$PWD/$d/bin/karvel-net" 71.8 224.1 53.8 --pdf net.pdf)",
               build},
        QProcessEnvironment::systemEnvironment(), 60000, dir.path());
    EXPECT_EQ(installed.Status, 0) << installed.Err.toStdString();
    EXPECT_TRUE(ReadText(pdf).startsWith(QStringLiteral("%PDF")));
}

// Memory that runs out anywhere on the PDF's way, Qt Gui's start and its
// painter included, is an error with its message: status 1, never an abort,
// and the old file kept or the new one whole (memory may also run out once it
// is saved, as the report is made).
TEST(KarvelNetTest, MemoryThatRunsOutIsAnError)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("net.pdf");
    const auto limited = [&](int kib) {
        return RunChild("sh", {"-c", QStringLiteral(R"(ulimit -v %1 && exec "$0" 71.8 224.1 53.8 --pdf "$1")").arg(kib),
                               KARVEL_NET_PATH, pdf});
    };
    if (limited(4 << 20).Status != 0)
        GTEST_SKIP() << "this build does not start in 4 GiB of address space (a sanitizer's)";
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep");
    old.close();
    int failed = 0;
    for (int kib = 60000; kib <= 200000; kib += 10000) {
        const TRun run = limited(kib);
        ASSERT_TRUE(run.Status == 0 || run.Status == 1) << kib << " KiB: " << run.Status << ' ' << run.Err.toStdString();
        if (run.Status == 0)
            continue;
        ++failed;
        EXPECT_FALSE(run.Err.trimmed().isEmpty()) << kib << " KiB";
        const QString left = ReadText(pdf);
        EXPECT_TRUE(left == "keep" || (left.startsWith("%PDF") && left.trimmed().endsWith("%%EOF"))) << kib << " KiB";
    }
    EXPECT_GT(failed, 0) << "no limit was tight enough";
}

// A disk too small for the pattern: nothing is left there, and the message
// says the disk is full rather than only that the file could not be made.
TEST(KarvelNetTest, AFullDiskSaysSo)
{
    QTemporaryDir dir;
    const QString small = dir.filePath("small");
    ASSERT_TRUE(QDir().mkdir(small));
    if (RunChild("mount", {"-t", "tmpfs", "-o", "size=8k", "tmpfs", small}).Status != 0)
        GTEST_SKIP() << "no small disk to fill here (mounting needs root)";
    const TRun run = RunKarvelNet({"71.8", "224.1", "53.8", "--pieces", "24", "--svg", small + "/net.svg"});
    const QStringList left = QDir(small).entryList(QDir::Files | QDir::Hidden);
    RunChild("umount", {small});
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("ディスクがいっぱいです。The disk is full"))) << run.Err.toStdString();
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

// The window's picture is KarvelP's: drawn off screen whatever platform the
// environment names, at the size asked, with the window's answers to bad input.
TEST(KarvelNetTest, KarvelPWritesTheWindowsPicture)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("net.png");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("DISPLAY");
    const TRun run = RunKarvelP({"--png", png, "--size", "900x600", "50", "100", "200"}, environment);
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QImage written = QImage(png).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(written.size(), QSize(900, 600));
    // The development's frame is drawn in lime, 0x00FF00.
    int lime = 0;
    for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x)
            lime += written.pixel(x, y) == 0xff00ff00u;
    EXPECT_GT(lime, 500);

    // A large picture is held once: the peak grows by its bitmap (4000 x 4000
    // x 4 bytes, 61 MiB) over a small picture's, not by a copy in a window's
    // backing store too. Measured against the same program, so that a
    // sanitizer's own memory counts on both sides.
    const auto peakKiB = [&](const QString& size) {
        const QString peak = dir.filePath("peak");
        EXPECT_EQ(RunChild("/usr/bin/time", {"-f", "%M", "-o", peak, KARVELP_PATH, "--png", png, "--size", size, "1", "2", "1"})
                      .Status,
                  0);
        return ReadText(peak).trimmed().toDouble();
    };
    const double bitmapKiB = 4000.0 * 4000 * 4 / 1024;
    EXPECT_LT(peakKiB("4000x4000") - peakKiB("100x100"), 1.5 * bitmapKiB) << "KiB at the peak above a small picture's";

    struct Case {
        QStringList Arguments;
        int Status;
        QString Message;
    };
    const std::vector<Case> cases = {
        {{"--png", png, "224.1", "71.8", "53.8"}, 2, kRejected},
        {{"--png", png, "abc", "71.8", "53.8"}, 1, "'abc' は浮動小数点数ではありません."},
        {{"--png", png, "--size", "0x100", "1", "2", "3"}, 2, "--size の値が不正です"},
        {{"--png", png, "1", "2"}, 2, "数値が三つ要ります"},
        {{"--png", dir.filePath("missing/net.png"), "1", "2", "3"}, 1, "ファイル"},
    };
    QFile::remove(png);
    for (const Case& c : cases) {
        const TRun failed = RunKarvelP(c.Arguments);
        EXPECT_EQ(failed.Status, c.Status) << c.Arguments.join(' ').toStdString();
        EXPECT_TRUE(failed.Err.contains(u'\n' + c.Message) || failed.Err.startsWith(c.Message)) << failed.Err.toStdString();
        EXPECT_FALSE(QFile::exists(png));
    }
}

// The picture command reads its numbers as karvel-net does, with a full stop
// in every locale, and draws the same picture in any; "-" is standard output,
// and one that takes nothing is an error, never an abort.
TEST(KarvelNetTest, KarvelPsPictureInEveryLocaleAndOnStandardOutput)
{
    QTemporaryDir dir;
    const auto environment = [](const QString& locale) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("LC_ALL", locale);
        return e;
    };
    const QStringList picture = {"--size", "300x200", "50.5", "100", "200"};
    const TRun plain = RunChild(KARVELP_PATH, QStringList{"--png", "-"} + picture, environment("C.UTF-8"), 60000, dir.path());
    ASSERT_EQ(plain.Status, 0) << plain.Err.toStdString();
    EXPECT_EQ(QImage::fromData(plain.OutBytes, "PNG").size(), QSize(300, 200));
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "no file named -";

    const QString png = dir.filePath("net.png");
    const TRun comma = RunChild(KARVELP_PATH, QStringList{"--png", png} + picture, environment("de_DE.UTF-8"));
    ASSERT_EQ(comma.Status, 0) << comma.Err.toStdString();
    QFile written(png);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), plain.OutBytes);

    const struct {
        const char* Name;
        QString Command;
        QString Err;
    } failures[] = {
        {"a decimal comma", R"(exec "$0" --png net.png 1,5 2 3)", "'1,5' は浮動小数点数ではありません."},
        {"a full standard output", R"(exec "$0" --png - --size 9x9 1 2 3 > /dev/full)",
         "標準出力に書き出せません。Cannot write to standard output."},
    };
    for (const auto& f : failures) {
        const TRun run = RunChild("sh", {"-c", f.Command, KARVELP_PATH}, environment("de_DE.UTF-8"), 60000, dir.path());
        EXPECT_EQ(run.Status, 1) << f.Name << ": " << run.Err.toStdString();
        EXPECT_EQ(run.Err.trimmed(), f.Err) << f.Name;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"net.png"});
}

}  // namespace
