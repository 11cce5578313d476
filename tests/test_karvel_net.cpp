// karvel-net on the command line: the measurements with their unit, what
// it refuses and why, its help, and files written all together or not at all.

#include "pattern_fixture.h"
#include "window/offscreen_window.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <memory>

namespace {

const QString kRejected = QStringLiteral("　　不適切なデータ　　");

TEST(KarvelNetTest, MeasurementsAreTheWindowsTextsWithTheirUnit)
{
    struct Case {
        QString Top, Bottom, Height;
        std::map<QString, QString> Texts;
    };
    const std::vector<Case> cases = {
        {"71.8", "224.1", "53.8",
         {{"ArcBC", "704.0"}, {"ArcAD", "225.6"}, {"width", "274.4"}, {"height", "252.3"}, {"OD", "44.0"},
          {"DC", "93.2"}, {"centralAngle", "294.0゜"}, {"innerChord", "47.9"}, {"outerChord", "149.4"},
          {"area", "S=43336.74"}, {"outerSagitta", "252.3"}}},
        {"50", "100", "200",
         {{"centralAngle", "44.7゜"}, {"width", "306.3"}, {"height", "216.7"}, {"OD", "201.6"}, {"DC", "201.6"},
          {"innerChord", "153.1"}, {"outerChord", "306.3"}, {"area", "S=47490.62"}, {"outerSagitta", "30.2"}}},
    };
    for (const Case& c : cases) {
        const TRun run = RunInProcess({c.Top, c.Bottom, c.Height});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.startsWith(QStringLiteral("単位 unit: mm\n")));
        const auto rows = Measured(c.Top, c.Bottom, c.Height).Rows();
        for (const auto& [key, text] : c.Texts) {
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.Key == key; });
            ASSERT_NE(row, rows.end()) << key.toStdString();
            EXPECT_EQ(row->Text(), text) << key.toStdString();
            const QString unit = key == u"area" ? QStringLiteral(" mm²") : key == u"centralAngle" ? QString() : QStringLiteral(" mm");
            EXPECT_TRUE(run.Out.contains(row->Label + QStringLiteral(" = ") + text + unit + u'\n')) << key.toStdString();
        }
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
    const auto rows = Measured("71.8", "224.1", "53.8").Rows();
    ASSERT_EQ(json.size(), int(rows.size()) + 3);
    EXPECT_EQ(json.value("shape").toString(), "frustum");
    EXPECT_EQ(json.value("turnedOver").toBool(true), false);
    EXPECT_EQ(json.value("unit").toString(), "mm");
    for (const auto& row : rows)
        EXPECT_EQ(json.value(row.Key).toDouble(), row.Value()) << row.Key.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("\"OC\": 137.19344134")));
}

// Rejected inputs, failing inputs, patterns that can't be made and bad
// command lines write nothing: a new target does not appear, an existing one
// keeps its bytes.
TEST(KarvelNetTest, FailuresReportWhyAndWriteNothing)
{
    struct Case {
        QStringList Inputs;
        int Status;
        QString Message;
        bool Usage = false;  // followed by the short usage
    };
    const QString usage = QStringLiteral("使い方 usage: karvel-net");
    const std::vector<Case> cases = {
        {{"224.1", "71.8", "53.8"}, 2, kRejected},
        {{"-1", "5", "5"}, 2, kRejected},
        {{"1", "2", "-1"}, 2, kRejected},
        {{"1", "2", "3", "--seam", "-1"}, 2, kRejected},
        {{"abc", "2", "3"}, 1, "'abc' は浮動小数点数ではありません."},
        {{"1", "2", "0"}, 1, "不正な浮動小数点数演算命令."},
        {{"0", "1e308", "1"}, 1, "浮動小数点数のオーバーフロー."},
        {{"1", "2", "3", "--seam", "1e400"}, 1, "浮動小数点数のオーバーフロー."},
        {{"0.001", "1e6", "1"}, 2, "型紙が 500 ページに収まりません"},
        {{"10", "100", "1", "--seam", "10"}, 2, "のりしろ（幅 10.0 mm）が扇形のすき間に入りません。のりしろなしで作るか、型紙を分割"},
        {{"10", "100", "10", "--seam", "10"}, 2, "のりしろ（幅 10.0 mm）が扇形のすき間に入りません。幅を 5.8 mm 以下にするか"},
        {{"1", "2"}, 2, "数値が三つ要ります", true},
        {{"1", "2", "3", "--unit", "ft"}, 2, "--unit の値が不正です", true},
        {{"1", "2", "3", "--size", "0x100"}, 2, "--size の値が不正です", true},
        {{"1", "2", "3", "--paper"}, 2, "--paper の値がありません", true},
        {{"1", "2", "3", "--frobnicate"}, 2, "知らないオプション", true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString existing = dir.filePath("existing.svg");
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
        file.close();
        const TRun run = RunInProcess(c.Inputs + QStringList{"--svg", existing, "--pdf", dir.filePath("new.pdf"), "--png",
                                                    dir.filePath("new.png")});
        const std::string name = c.Inputs.join(u' ').toStdString();
        EXPECT_EQ(run.Status, c.Status) << name;
        EXPECT_TRUE(run.Err.startsWith(c.Message)) << name << ": " << run.Err.toStdString();
        EXPECT_EQ(run.Err.contains(usage), c.Usage) << name;
        EXPECT_TRUE(run.Out.isEmpty()) << name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"existing.svg"}) << name;
        EXPECT_EQ(ReadText(existing), QStringLiteral("keep")) << name;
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
                                     QStringList{"--svg", svg, "--png", dir.path() + "/./net.svg"}}) {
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
                                  "--seam W", "--cut-only", "--png FILE", "--size WxH", "--help"})
        EXPECT_TRUE(help.Out.contains(QStringLiteral("  ") + option)) << option.toStdString();
    for (const QString& line : {"(default: mm)", "(default: A4)", "default: 1735x1000", "in the unit (default: none)",
                                "終了コード exit status", "使い方 usage"})
        EXPECT_TRUE(help.Out.contains(line)) << line.toStdString();

    const TRun wrong = RunProgram({"1", "2"});
    EXPECT_EQ(wrong.Status, 2);
    EXPECT_TRUE(wrong.Out.isEmpty());
    EXPECT_TRUE(wrong.Err.contains(QStringLiteral("使い方 usage: karvel-net")));
    EXPECT_LT(wrong.Err.count(u'\n'), 6) << "the short usage, not the help";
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

TEST(KarvelNetTest, PngIsTheWindowsPicture)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("net.png");
    const TRun run = RunProgram({"50", "100", "200", "--png", png, "--size", "900x600"});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();

    // The window as a person sizes it and clicks 描画.
    TFormMain form;
    FormMain = &form;
    const std::unique_ptr<TFormMain*, void (*)(TFormMain**)> forget(&FormMain, [](TFormMain** f) { *f = nullptr; });
    ASSERT_TRUE(ShowWithSurface(form, QSize(900, 600)));
    form.EditAD->SetText("50");
    form.EditBC->SetText("100");
    form.EditMN->SetText("200");
    form.ButtonDraw->click();
    const QImage window = form.Image->Bitmap().convertToFormat(QImage::Format_RGB32);

    const QImage written = QImage(png).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(written.size(), QSize(900, 600));
    EXPECT_EQ(written, window);
}

}  // namespace
