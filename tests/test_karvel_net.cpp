// karvel-net: the window's measurements on the command line, the window's
// picture as PNG, and the pattern at true size as SVG and PDF.

#include "printers.h"
#include "app/offscreen_window.h"
#include "pattern/cli.h"
#include "pattern/pdf_pattern.h"
#include "pattern/svg_pattern.h"
#include "pattern/window_draw.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

const QString kRejected = QStringLiteral("　　不適切なデータ　　");
constexpr double kMmPerPoint = 25.4 / 72;

struct TRun {
    int Status;
    QString Out, Err;
};

TRun RunInProcess(const QStringList& arguments)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = RunKarvelNet(arguments, outStream, errStream);
    return {status, out, err};
}

// The real program, as a person runs it.
TRun RunProgram(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KARVEL_NET_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString Tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct TMeasured {
    TFrustum Cone;
    TDevelopmentMeasures Measures;
    std::vector<TMeasurementRow> Rows() const { return MeasurementRows(Cone, Measures); }
};

TMeasured Measured(const QString& top, const QString& bottom, const QString& height)
{
    TMeasured m;
    m.Cone.ReadInputs(top, bottom, height);
    EXPECT_TRUE(m.Cone.InputsAccepted());
    m.Cone.Derive();
    m.Measures = DevelopmentMeasures(m.Cone);
    return m;
}

std::vector<double> Numbers(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("-?[0-9.]+(e[-+]?[0-9]+)?"));
    std::vector<double> numbers;
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers.push_back(it.next().captured().toDouble());
    return numbers;
}

TEST(KarvelNetTest, MeasurementsAreTheWindowsTexts)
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
        const auto rows = Measured(c.Top, c.Bottom, c.Height).Rows();
        for (const auto& [key, text] : c.Texts) {
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.Key == key; });
            ASSERT_NE(row, rows.end()) << key.toStdString();
            EXPECT_EQ(row->Text(), text) << key.toStdString();
            EXPECT_TRUE(run.Out.contains(row->Label + QStringLiteral(" = ") + text + u'\n')) << key.toStdString();
        }
    }
}

TEST(KarvelNetTest, JsonCarriesEveryValueAtFullPrecision)
{
    const TRun run = RunInProcess({"71.8", "224.1", "53.8", "--json"});
    ASSERT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Err.isEmpty());
    const QJsonObject json = QJsonDocument::fromJson(run.Out.toUtf8()).object();
    const auto rows = Measured("71.8", "224.1", "53.8").Rows();
    ASSERT_EQ(json.size(), int(rows.size()));
    for (const auto& row : rows)
        EXPECT_EQ(json.value(row.Key).toDouble(), row.Value()) << row.Key.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("\"OC\": 137.19344134")));
}

// Rejected inputs, failing inputs and bad command lines write nothing: a new
// target does not appear, an existing one keeps its bytes.
TEST(KarvelNetTest, FailuresReportTheWindowsMessageAndWriteNothing)
{
    struct Case {
        QStringList Inputs;
        int Status;
        QString Message;
    };
    const QString usage = QStringLiteral("使い方: karvel-net");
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
        {{"1", "2"}, 2, usage},
        {{"1", "2", "3", "--unit", "ft"}, 2, usage},
        {{"1", "2", "3", "--size", "0x100"}, 2, usage},
        {{"1", "2", "3", "--paper"}, 2, usage},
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
        EXPECT_TRUE(run.Out.isEmpty()) << name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"existing.svg"}) << name;
        EXPECT_EQ(ReadText(existing), QStringLiteral("keep")) << name;
    }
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

TEST(KarvelNetTest, UnwritableTargetIsAPlatformError)
{
    const QString target = QStringLiteral("/nonexistent-folder/net.svg");
    const TRun run = RunInProcess({"71.8", "224.1", "53.8", "--svg", target});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err.trimmed(), QStringLiteral("ファイル %1 を作成できません.").arg(target));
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

struct TSvgCut {
    double Width, Height;
    std::vector<double> Radii, LargeArcs;
};

TSvgCut ReadSvgCut(const QString& svg)
{
    TSvgCut cut;
    const auto size = QRegularExpression(QStringLiteral("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\" viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\""))
                          .match(svg);
    EXPECT_TRUE(size.hasMatch());
    cut.Width = size.captured(1).toDouble();
    cut.Height = size.captured(2).toDouble();
    EXPECT_EQ(size.captured(3), size.captured(1));
    EXPECT_EQ(size.captured(4), size.captured(2));
    const auto path = QRegularExpression(QStringLiteral("<g id=\"cut\"[^>]*>\\s*<path d=\"([^\"]*)\"/>\\s*</g>")).match(svg);
    EXPECT_TRUE(path.hasMatch());
    EXPECT_TRUE(path.captured(1).endsWith(u'Z'));
    for (auto it = QRegularExpression(QStringLiteral("A ([0-9.e+-]+) ([0-9.e+-]+) 0 ([01]) [01]")).globalMatch(path.captured(1));
         it.hasNext();) {
        const auto arc = it.next();
        EXPECT_EQ(arc.captured(1), arc.captured(2));
        cut.Radii.push_back(arc.captured(1).toDouble());
        cut.LargeArcs.push_back(arc.captured(3).toDouble());
    }
    return cut;
}

TEST(KarvelNetTest, SvgIsTrueSizeWithRealArcs)
{
    struct Case {
        QString Top, Bottom, Height, Unit;
        double Millimetres;
        double LargeArc;
    };
    const std::vector<Case> cases = {
        {"71.8", "224.1", "53.8", "mm", 1, 1},
        {"50", "100", "200", "cm", 10, 0},
        {"1", "3", "2", "in", 25.4, 0},
    };
    for (const Case& c : cases) {
        const TMeasured m = Measured(c.Top, c.Bottom, c.Height);
        const auto rows = m.Rows();
        const QString svg = SvgPattern(PatternShape(m.Cone, c.Millimetres, 0), rows);
        const TSvgCut cut = ReadSvgCut(svg);
        const std::string name = c.Top.toStdString() + " " + c.Unit.toStdString();
        EXPECT_NEAR(cut.Width, StoreDouble(m.Measures.Width) * c.Millimetres, 1e-6) << name;
        EXPECT_NEAR(cut.Height, StoreDouble(m.Measures.Height) * c.Millimetres, 1e-6) << name;
        ASSERT_EQ(cut.Radii.size(), 2u) << name;
        EXPECT_NEAR(cut.Radii[0], m.Cone.OC * c.Millimetres, 1e-6) << name;
        EXPECT_NEAR(cut.Radii[1], m.Cone.OD * c.Millimetres, 1e-6) << name;
        EXPECT_EQ(cut.LargeArcs, std::vector<double>(2, c.LargeArc)) << name;
        EXPECT_TRUE(svg.contains(QStringLiteral("<g id=\"construction\""))) << name;
        EXPECT_TRUE(svg.contains(QStringLiteral("<g id=\"labels\""))) << name;
        EXPECT_FALSE(svg.contains(QStringLiteral("<g id=\"seam\""))) << name;
    }
}

TEST(KarvelNetTest, WholeConeHasNoInnerArc)
{
    const TMeasured m = Measured("0", "224.1", "53.8");
    const TSvgCut cut = ReadSvgCut(SvgPattern(PatternShape(m.Cone, 1, 0), m.Rows()));
    ASSERT_EQ(cut.Radii.size(), 1u);
    EXPECT_NEAR(cut.Radii[0], m.Cone.OC, 1e-6);
}

// The tab stands outside the right edge: for a narrow sector it widens what
// is cut to the right, for a wide one it lies in the gap.
TEST(KarvelNetTest, SeamTabIsItsOwnOutlineOutsideTheRightEdge)
{
    const TMeasured m = Measured("50", "100", "200");
    const TPatternShape plain = PatternShape(m.Cone, 1, 0), tabbed = PatternShape(m.Cone, 1, 10);
    ASSERT_EQ(tabbed.Seam.size(), 4u);
    EXPECT_EQ(tabbed.Seam[0], tabbed.D2);
    EXPECT_EQ(tabbed.Seam[1], tabbed.C2);
    // 10 mm from the edge's line, measured along the edge's normal.
    const double ex = tabbed.C2.X - tabbed.D2.X, ey = tabbed.C2.Y - tabbed.D2.Y, length = std::hypot(ex, ey);
    for (int i : {2, 3}) {
        const double cross = (ex * (tabbed.Seam[i].Y - tabbed.D2.Y) - ey * (tabbed.Seam[i].X - tabbed.D2.X)) / length;
        EXPECT_NEAR(cross, 10, 1e-9) << i;
    }
    EXPECT_GT(tabbed.Right, plain.Right);
    EXPECT_EQ(tabbed.SectorRight, plain.Right);
    EXPECT_EQ(tabbed.Left, plain.Left);

    const QString svg = SvgPattern(tabbed, m.Rows());
    EXPECT_TRUE(svg.contains(QStringLiteral("<g id=\"seam\"")));
    EXPECT_NEAR(ReadSvgCut(svg).Width, tabbed.Right - tabbed.Left, 1e-6);
}

TEST(KarvelNetTest, PagesCoverThePatternWithTheFewestSheets)
{
    struct Case {
        QString Top, Bottom, Height, Paper;
        int Pages;
    };
    const std::vector<Case> cases = {
        {"10", "20", "10", "A4", 1},
        {"71.8", "224.1", "53.8", "A4", 2},
        {"71.8", "224.1", "53.8", "A3", 1},
        {"50", "100", "200", "A4", 2},
        {"50", "100", "200", "Letter", 2},
        {"100", "600", "300", "A4", 18},  // 937 x 669 mm: 6 x 3 upright, 4 x 5 across
    };
    for (const Case& c : cases) {
        const TPatternShape s = PatternShape(Measured(c.Top, c.Bottom, c.Height).Cone, 1, 0);
        const auto tiling = PlanPages(s, *PaperNamed(c.Paper));
        const std::string name = (c.Top + ' ' + c.Bottom + ' ' + c.Height + ' ' + c.Paper).toStdString();
        ASSERT_TRUE(tiling) << name;
        EXPECT_EQ(tiling->Rows * tiling->Columns, c.Pages) << name;
        const double o = TPageTiling::kOverlap;
        EXPECT_LE(tiling->FirstLeft, s.Left) << name;
        EXPECT_GE(tiling->FirstTop, s.Top) << name;
        EXPECT_GE(tiling->FirstLeft + tiling->Columns * (tiling->Area.width() - o) + o, s.Right) << name;
        EXPECT_LE(tiling->FirstTop - tiling->Rows * (tiling->Area.height() - o) - o, s.Bottom) << name;
    }
}

TEST(KarvelNetTest, PageLabelsAreRowLettersAndColumnNumbers)
{
    EXPECT_EQ(PageLabel(0, 0), "A1");
    EXPECT_EQ(PageLabel(1, 2), "B3");
    EXPECT_EQ(PageLabel(25, 9), "Z10");
    EXPECT_EQ(PageLabel(26, 0), "AA1");
}

// A path of pdftocairo's SVG: its d in user units and its transform to points.
struct TPdfPath {
    QString Style;
    std::vector<QPointF> Points;  // page millimetres, curves sampled
};

std::vector<TPdfPath> PdfPaths(const QString& pdf, int page)
{
    QTemporaryDir dir;
    const QString svgFile = dir.filePath("page.svg");
    Tool("pdftocairo", {"-svg", "-f", QString::number(page), "-l", QString::number(page), pdf, svgFile});
    const QString svg = ReadText(svgFile);
    static const QRegularExpression element(
        QStringLiteral("<path style=\"([^\"]*)\" d=\"([^\"]*)\" transform=\"matrix\\(([^)]*)\\)\""));
    std::vector<TPdfPath> paths;
    for (auto it = element.globalMatch(svg); it.hasNext();) {
        const auto match = it.next();
        const std::vector<double> m = Numbers(match.captured(3).replace(u',', u' '));
        const QTransform toPoints(m[0], m[1], m[2], m[3], m[4], m[5]);
        TPdfPath path{match.captured(1), {}};
        const auto add = [&](QPointF p) { path.Points.push_back(toPoints.map(p) * kMmPerPoint); };
        QPointF current;
        const QStringList tokens = match.captured(2).split(u' ', Qt::SkipEmptyParts);
        for (int i = 0; i < tokens.size();) {
            const QString op = tokens[i++];
            const auto point = [&] {
                const QPointF p(tokens[i].toDouble(), tokens[i + 1].toDouble());
                i += 2;
                return p;
            };
            if (op == u"M" || op == u"L") {
                current = point();
                add(current);
            } else if (op == u"C") {
                const QPointF a = point(), b = point(), e = point();
                for (int k = 1; k <= 16; ++k) {
                    const double t = k / 16.0, u = 1 - t;
                    add(u * u * u * current + 3 * u * u * t * a + 3 * u * t * t * b + t * t * t * e);
                }
                current = e;
            }
        }
        paths.push_back(path);
    }
    return paths;
}

QRectF Extent(const std::vector<TPdfPath>& paths, const QString& style)
{
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const auto& path : paths)
        if (path.Style.contains(style))
            for (const QPointF& p : path.Points) {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
            }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

TEST(KarvelNetTest, PdfIsTrueSize)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("net.pdf");
    const TRun run = RunProgram({"1", "3", "2", "--pdf", pdf, "--unit", "in"});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QString info = Tool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\n"))) << info.toStdString();

    const TMeasured m = Measured("1", "3", "2");
    const std::vector<TPdfPath> paths = PdfPaths(pdf, 1);
    const QRectF cut = Extent(paths, QStringLiteral("stroke-width:0.3;"));
    EXPECT_NEAR(cut.width(), StoreDouble(m.Measures.Width) * 25.4, 0.1);
    EXPECT_NEAR(cut.height(), StoreDouble(m.Measures.Height) * 25.4, 0.1);
    // The scale bar: the only filled rectangles.
    EXPECT_NEAR(Extent(paths, QStringLiteral("fill-rule")).width(), 50.8, 0.1);

    const QString text = Tool("pdftotext", {pdf, "-"});
    for (const QString& expected : {QStringLiteral("A1"), QStringLiteral("2 in"), QStringLiteral("単位 in"),
                                    m.Rows().back().Text()})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
}

TEST(KarvelNetTest, PdfTilesTheDefaultPatternOnA4)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("net.pdf");
    const TRun run = RunProgram({"71.8", "224.1", "53.8", "--pdf", pdf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QString info = Tool("pdfinfo", {"-box", pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\n"))) << info.toStdString();
    const std::vector<double> box = Numbers(info.section(QStringLiteral("MediaBox:"), 1).section(u'\n', 0, 0));
    ASSERT_EQ(box.size(), 4u);
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    EXPECT_NEAR(std::max(box[2], box[3]) * kMmPerPoint, a4.height(), 0.1);
    EXPECT_NEAR(std::min(box[2], box[3]) * kMmPerPoint, a4.width(), 0.1);

    for (int page : {1, 2}) {
        const QString text = Tool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        EXPECT_TRUE(text.contains(page == 1 ? QStringLiteral("A1") : QStringLiteral("B1"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("50 mm"))) << page;
        EXPECT_EQ(text.contains(QStringLiteral("S=43336.74")), page == 1) << page;
        EXPECT_NEAR(Extent(PdfPaths(pdf, page), QStringLiteral("fill-rule")).width(), 50, 0.1) << page;
    }
}

}  // namespace
