// SPDX-License-Identifier: GPL-3.0-or-later
// The tiled PDF read back as a person assembles it: the first page's
// overview and instructions, each page's piece of the pattern where its
// label says, the pages together making the whole pattern, no page without
// a part of it, and a scale bar of true length.

#include "pattern_fixture.h"
#include "surface/elbow.h"
#include "pages/pattern_painter.h"
#include "pages/pdf_pages.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <map>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <set>

namespace {

constexpr double kMmPerPoint = 25.4 / 72;

// A path of pdftocairo's SVG: its style, its stroke's width on the page and
// its subpaths, in page millimetres, curves sampled.
struct TPdfPath {
    QString Style;
    double Width = 0;
    std::vector<std::vector<QPointF>> Lines;
};

std::vector<TPdfPath> PdfPaths(const QString& pdf, int page)
{
    QTemporaryDir dir;
    const QString svgFile = dir.filePath("page.svg");
    Tool("pdftocairo", {"-svg", "-f", QString::number(page), "-l", QString::number(page), pdf, svgFile});
    const QString svg = ReadText(svgFile);
    static const QRegularExpression element(
        QStringLiteral("<path style=\"([^\"]*)\" d=\"([^\"]*)\" transform=\"matrix\\(([^)]*)\\)\""));
    static const QRegularExpression strokeWidth(QStringLiteral("stroke-width:([0-9.]+)"));
    std::vector<TPdfPath> paths;
    for (auto it = element.globalMatch(svg); it.hasNext();) {
        const auto match = it.next();
        const std::vector<double> m = Numbers(match.captured(3).replace(u',', u' '));
        const QTransform toPoints(m[0], m[1], m[2], m[3], m[4], m[5]);
        const double width = strokeWidth.match(match.captured(1)).captured(1).toDouble();
        TPdfPath path{match.captured(1), width * std::sqrt(std::abs(toPoints.determinant())) * kMmPerPoint, {}};
        const auto add = [&](QPointF p) { path.Lines.back().push_back(toPoints.map(p) * kMmPerPoint); };
        QPointF current, start;
        const QStringList tokens = match.captured(2).split(u' ', Qt::SkipEmptyParts);
        for (int i = 0; i < tokens.size();) {
            const QString op = tokens[i++];
            const auto point = [&] {
                const QPointF p(tokens[i].toDouble(), tokens[i + 1].toDouble());
                i += 2;
                return p;
            };
            if (op == u"M") {
                start = current = point();
                path.Lines.emplace_back();
                add(current);
            } else if (op == u"L") {
                current = point();
                add(current);
            } else if (op == u"C") {
                const QPointF a = point(), b = point(), e = point();
                for (int k = 1; k <= 16; ++k) {
                    const double t = k / 16.0, u = 1 - t;
                    add(u * u * u * current + 3 * u * u * t * a + 3 * u * t * t * b + t * t * t * e);
                }
                current = e;
            } else if (op == u"Z") {
                add(current = start);
            }
        }
        paths.push_back(path);
    }
    return paths;
}

bool IsCut(const TPdfPath& path)
{
    return std::abs(path.Width - 0.3) < 0.005 && path.Style.contains("stroke:rgb(0%,0%,0%)") &&
           !path.Style.contains("dasharray");
}

// The cut lines of a page as short straight pieces, in page millimetres.
std::vector<TSegment> CutPieces(const std::vector<TPdfPath>& paths)
{
    std::vector<TSegment> pieces;
    for (const TPdfPath& path : paths)
        if (IsCut(path))
            for (const auto& line : path.Lines)
                for (std::size_t i = 1; i < line.size(); ++i)
                    pieces.push_back(TSegment::Line({line[i - 1].x(), line[i - 1].y()}, {line[i].x(), line[i].y()}));
    return pieces;
}

QRectF Extent(const std::vector<TPdfPath>& paths, const QString& style)
{
    QRectF box;
    for (const auto& path : paths)
        if (path.Style.contains(style))
            for (const auto& line : path.Lines)
                for (const QPointF& p : line)
                    box = box.isNull() ? QRectF(p, QSizeF(1e-9, 1e-9)) : box.united(QRectF(p, QSizeF(1e-9, 1e-9)));
    return box;
}

QString PageText(const QString& pdf, int page)
{
    return Tool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

int PageCount(const QString& pdf)
{
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+([0-9]+)")).match(Tool("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

struct TWord {
    QString Text;
    QRectF Box;  // page millimetres
};

// A page's words with their boxes as pdftotext finds them, and the sheet.
struct TPageWords {
    QRectF Sheet;
    std::vector<TWord> Words;
};

TPageWords PageWords(const QString& pdf, int page)
{
    const QString html =
        Tool("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    TPageWords words;
    const auto size = QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"")).match(html);
    EXPECT_TRUE(size.hasMatch()) << pdf.toStdString();
    words.Sheet = QRectF(0, 0, size.captured(1).toDouble() * kMmPerPoint, size.captured(2).toDouble() * kMmPerPoint);
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto w = it.next();
        const QPointF topLeft(w.captured(1).toDouble(), w.captured(2).toDouble());
        const QPointF bottomRight(w.captured(3).toDouble(), w.captured(4).toDouble());
        words.Words.push_back({w.captured(5), QRectF(topLeft * kMmPerPoint, bottomRight * kMmPerPoint)});
    }
    return words;
}

// The row of letters "A" ... "Z", "AA" ..., counted from 0.
int RowOf(const QString& letters)
{
    int row = 0;
    for (QChar letter : letters)
        row = row * 26 + (letter.unicode() - u'A' + 1);
    return row - 1;
}

struct TPdfCase {
    QStringList Inputs;  // cone and options
    QString Paper;
    std::string Name() const { return (Inputs.join(' ') + ' ' + Paper).toStdString(); }
};

// Each page's cut lines, taken back to the world through the page's label,
// lie on the pattern's outline; every point of the outline is on some page,
// drawn there; and every page has a part of it.
TEST(PatternPdf, PagesSitWhereTheirLabelsSayAndMakeTheWholePattern)
{
    const std::vector<TPdfCase> cases = {
        {{"71.8", "224.1", "53.8"}, "A4"},
        {{"300", "900", "100"}, "A4"},
        {{"71.8", "224.1", "53.8", "--seam", "10"}, "Letter"},
        {{"0", "30", "40", "--unit", "cm"}, "A3"},
        {{"1", "3", "2", "--unit", "in"}, "A4"},
        // Near-cylinders: arcs of 5 * 10^8 and 10^9 mm radius, 10^9 mm from the apex.
        {{"99.999999", "100", "50", "--seam", "5"}, "A4"},
        {{"100", "100.00001", "50"}, "A4"},
        // Curved edges fitted by arcs.
        {{"100", "200", "100", "--offset", "50", "--seam", "5"}, "A4"},
        {{"100", "300", "200", "--bottom-slope", "30", "--unit", "mm"}, "A3"},
    };
    for (const TPdfCase& c : cases) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("net.pdf");
        const TRun run = RunProgram(c.Inputs + QStringList{"--paper", c.Paper, "--pdf", pdf});
        ASSERT_EQ(run.Status, 0) << c.Name() << run.Err.toStdString();

        // The pattern as the program lays it out for these options.
        TFrustum cone;
        cone.ReadInputs(c.Inputs[0], c.Inputs[1], c.Inputs[2]);
        QMap<QString, QString> options;
        for (int i = 3; i + 1 < c.Inputs.size(); i += 2)
            options[c.Inputs[i].mid(2)] = c.Inputs[i + 1];
        const auto plan = PlanPages(PreparePattern(cone, PatternOptionsFrom(options)).Shape, *PaperNamed(c.Paper));
        ASSERT_TRUE(plan) << c.Name();
        const TPageTiling& t = plan->Tiling;
        const std::vector<TSegment>& outline = plan->Shape.Pieces.front().Cut;
        const int pages = PageCount(pdf);
        EXPECT_EQ(pages, 1 + t.PrintedPages()) << c.Name();

        struct TPage {
            QRectF World;  // the page's area in world millimetres, Y up
            std::vector<TSegment> Cut;
        };
        std::vector<TPage> printed;
        static const QRegularExpression label(QStringLiteral("(?:^|\\n)([A-Z]+)([0-9]+)\\n"));
        for (int page = 2; page <= pages; ++page) {
            const auto match = label.match(PageText(pdf, page));
            ASSERT_TRUE(match.hasMatch()) << c.Name() << " page " << page;
            const int row = RowOf(match.captured(1));
            const int column = match.captured(2).toInt() - 1;
            const std::string where = c.Name() + " page " + match.captured(0).trimmed().toStdString();
            // Where that page lies, by the rule printed on the first page.
            const double left = t.FirstLeft + column * (t.Area.width() - TPageTiling::kOverlap);
            const double top = t.FirstTop - row * (t.Area.height() - TPageTiling::kOverlap);
            const std::vector<TSegment> cut = CutPieces(PdfPaths(pdf, page));
            std::vector<TSegment> world;
            for (const TSegment& s : cut)
                world.push_back(TSegment::Line({left + s.From.X - t.Area.left(), top - (s.From.Y - t.Area.top())},
                                               {left + s.To.X - t.Area.left(), top - (s.To.Y - t.Area.top())}));
            const QRectF area(left, top - t.Area.height(), t.Area.width(), t.Area.height());
            int inside = 0;
            for (const TPoint2D& p : Samples(world, 0.5))
                if (area.contains(p.X, p.Y)) {
                    ++inside;
                    EXPECT_LT(DistanceTo(outline, p), 0.05) << where << " at " << p.X << "," << p.Y;
                }
            EXPECT_GT(inside, 0) << where << ": a page with nothing of the pattern";
            printed.push_back({area, world});
        }

        for (const TPoint2D& p : Samples(outline, 1)) {
            bool drawn = false;
            for (const TPage& page : printed)
                if (page.World.adjusted(0.5, 0.5, -0.5, -0.5).contains(p.X, p.Y) && DistanceTo(page.Cut, p) < 0.05)
                    drawn = true;
            EXPECT_TRUE(drawn) << c.Name() << ": no page shows " << p.X << "," << p.Y;
        }
    }
}

// The first page: the whole pattern with its pages, the measurements with
// their unit, how to assemble; every page's scale bar of true length.
TEST(PatternPdf, FirstPageExplainsAndScaleBarsAreTrueLength)
{
    struct Case {
        QString Unit, Bar, Row;
        double Millimetres;
        QStringList Inputs;  // a few pages in each unit
    };
    const std::vector<Case> cases = {
        {"mm", "50 mm", "外側の半径 outer radius OC = 137.2 mm", 50, {"71.8", "224.1", "53.8"}},
        {"cm", "5 cm", "外側の半径 outer radius OC = 13.72 cm", 50, {"7.18", "22.41", "5.38"}},
        {"in", "2 in", "外側の半径 outer radius OC = 5.401 in", 50.8, {"2.827", "8.823", "2.118"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("net.pdf");
        const QStringList& inputs = c.Inputs;
        const TRun run = RunProgram(inputs + QStringList{"--unit", c.Unit, "--pdf", pdf});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        const QString first = PageText(pdf, 1);
        for (const QString& expected : {c.Row, QStringLiteral("単位 unit: %1").arg(c.Unit), QStringLiteral("組み立て方"),
                                        QStringLiteral("A1"), c.Bar, QStringLiteral("枠線で切り落とします")})
            EXPECT_TRUE(first.contains(expected)) << c.Unit.toStdString() << ": " << expected.toStdString();
        const int pages = std::min(PageCount(pdf), 3);
        for (int page = 1; page <= pages; ++page)
            EXPECT_NEAR(Extent(PdfPaths(pdf, page), QStringLiteral("fill-rule")).width(), c.Millimetres, 0.05)
                << c.Unit.toStdString() << " page " << page;
    }
}

// However long the table (a wall's seven rows and the pieces' one more), no
// word of the first page runs off it or over its scale bar.
TEST(PatternPdf, FirstPageKeepsEveryWordOnThePageAndOffTheScaleBar)
{
    for (const QString& paper : {"A4", "Letter"}) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("net.pdf");
        ASSERT_EQ(RunProgram({"71.8", "224.1", "53.8", "--thickness", "1", "--measured", "inside", "--pieces", "3",
                              "--seam", "8", "--paper", paper, "--pdf", pdf})
                      .Status,
                  0);
        const QRectF bar = Extent(PdfPaths(pdf, 1), QStringLiteral("fill-rule"));
        const TPageWords page = PageWords(pdf, 1);
        for (const TWord& word : page.Words) {
            const std::string what = paper.toStdString() + ": " + word.Text.toStdString();
            EXPECT_TRUE(page.Sheet.contains(word.Box)) << what;
            EXPECT_FALSE(word.Box.intersects(bar)) << what;
        }
        EXPECT_GT(page.Words.size(), 50u) << paper.toStdString();
    }
}

// The overview as a person reads it, for long patterns too: each printed
// page found where its label says, by the label in its cell or by its row's
// and column's names at the grid's edges; every label and name at least
// 2 mm high, off the pattern's outline and apart from every other word; the
// outline drawn there at its width.
TEST(PatternPdf, OverviewShowsEveryPageReadably)
{
    const std::vector<TPdfCase> cases = {
        {{"71.8", "224.1", "53.8"}, "A4"},
        {{"0", "100", "50", "--seam", "3"}, "A4"},
        {{"300", "900", "100"}, "A4"},                 // labels moved off the outline
        {{"0", "2000", "1000"}, "A4"},                 // names at the edges
        {{"4990", "5000", "100"}, "A4"},               // 96 pages down a thin band
        {{"4950", "5000", "300", "--pieces", "7"}, "A4"},  // 128 across
        {{"9000", "9100", "30"}, "A4"},                // 200: the overview goes on
    };
    static const QRegularExpression label(QStringLiteral("^([A-Z]+)([0-9]+)$")), letters(QStringLiteral("^[A-Z]+$")),
        digits(QStringLiteral("^[0-9]+$"));
    for (const TPdfCase& c : cases) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("net.pdf");
        const TRun run = RunProgram(c.Inputs + QStringList{"--paper", c.Paper, "--pdf", pdf});
        ASSERT_EQ(run.Status, 0) << c.Name() << run.Err.toStdString();
        const int seamAt = int(c.Inputs.indexOf("--seam")), piecesAt = int(c.Inputs.indexOf("--pieces"));
        const auto plan = PlanPages(PatternShape(Measured(c.Inputs[0], c.Inputs[1], c.Inputs[2]).Cone, Millimetres(),
                                                 TJoin{TJoinKind::Tab, seamAt > 0 ? c.Inputs[seamAt + 1].toDouble() : 0},
                                                 piecesAt > 0 ? c.Inputs[piecesAt + 1].toInt() : 1),
                                    *PaperNamed(c.Paper));
        ASSERT_TRUE(plan) << c.Name();
        const TPageTiling& t = plan->Tiling;
        std::vector<TSegment> outline;
        for (const TPiece& piece : plan->Shape.Pieces)
            outline.insert(outline.end(), piece.Cut.begin(), piece.Cut.end());
        const int overviewPages = PageCount(pdf) - t.PrintedPages();
        ASSERT_GE(overviewPages, 1) << c.Name();
        if (overviewPages > 1)
            EXPECT_TRUE(PageText(pdf, 1).contains(QStringLiteral("The overview continues on page"))) << c.Name();

        std::set<QString> found;
        for (int page = 1; page <= overviewPages; ++page) {
            const std::string where = c.Name() + " page " + std::to_string(page);
            const TPageWords words = PageWords(pdf, page);
            const std::vector<TPdfPath> paths = PdfPaths(pdf, page);
            std::vector<QRectF> cells;
            for (const TPdfPath& path : paths)
                if (path.Style.contains("stroke:rgb(62.744141%,62.744141%,64.312744%)"))
                    cells.push_back(QPolygonF(QList<QPointF>(path.Lines.front().begin(), path.Lines.front().end()))
                                        .boundingRect());
            const std::vector<TSegment> cut = CutPieces(paths);
            ASSERT_FALSE(cut.empty()) << where;  // drawn at the cut's width of 0.3 mm
            std::vector<QPointF> shown;           // the outline where the cells show it
            for (const TPoint2D& p : Samples(cut, 0.2))
                if (std::any_of(cells.begin(), cells.end(), [&](const QRectF& r) { return r.contains(p.X, p.Y); }))
                    shown.emplace_back(p.X, p.Y);

            for (std::size_t i = 0; i < words.Words.size(); ++i) {
                const TWord& a = words.Words[i];
                EXPECT_TRUE(words.Sheet.contains(a.Box)) << where << ": " << a.Text.toStdString();
                for (std::size_t j = i + 1; j < words.Words.size(); ++j) {
                    const QRectF both = a.Box.intersected(words.Words[j].Box);
                    EXPECT_FALSE(both.width() > 0.05 && both.height() > 0.05)
                        << where << ": " << a.Text.toStdString() << " on " << words.Words[j].Text.toStdString();
                }
            }
            // The nearest word of the kind beside a cell, the way a finger runs.
            const auto nearest = [&](const QRegularExpression& kind, const QRectF& cell, bool left) -> const TWord* {
                const TWord* best = nullptr;
                const auto gap = [&](const TWord& w) {
                    return left ? cell.left() - w.Box.right() : cell.top() - w.Box.bottom();
                };
                for (const TWord& w : words.Words) {
                    const QPointF middle = w.Box.center();
                    const bool beside = left ? middle.y() > cell.top() && middle.y() < cell.bottom()
                                             : middle.x() > cell.left() && middle.x() < cell.right();
                    if (kind.match(w.Text).hasMatch() && beside && gap(w) >= 0 && (!best || gap(w) < gap(*best)))
                        best = &w;
                }
                return best;
            };
            for (const QRectF& cell : cells) {
                std::vector<const TWord*> names;
                for (const TWord& w : words.Words)
                    if (label.match(w.Text).hasMatch() && cell.contains(w.Box))
                        names.push_back(&w);
                EXPECT_LE(names.size(), 1u) << where;
                if (names.empty())
                    for (const TWord* w : {nearest(letters, cell, true), nearest(digits, cell, false)})
                        if (w)
                            names.push_back(w);
                QString name;
                for (const TWord* w : names) {
                    name += w->Text;
                    const std::string what = where + ": " + w->Text.toStdString();
                    EXPECT_GE(w->Box.height(), 2.0) << what;
                    EXPECT_FALSE(std::any_of(shown.begin(), shown.end(), [&](QPointF p) {
                        return w->Box.adjusted(-0.1, -0.1, 0.1, 0.1).contains(p);
                    })) << what << " on the outline";
                }
                const auto parts = label.match(name);
                ASSERT_TRUE(parts.hasMatch()) << where << ": a cell without a name at " << cell.x() << "," << cell.y();
                found.insert(name);

                // The outline in that page's area, taken onto the overview
                // through the label, is drawn there.
                const TBox area = t.Cell(RowOf(parts.captured(1)), parts.captured(2).toInt() - 1);
                const double scale = cell.width() / t.Area.width();
                double farthest = 0;
                for (const TPoint2D& p : Samples(outline, 0.5 / scale))
                    if (area.Contains(p))
                        farthest = std::max(farthest, DistanceTo(cut, {cell.left() + scale * (p.X - area.Left),
                                                                       cell.top() + scale * (area.Top - p.Y)}));
                EXPECT_LT(farthest, 0.1) << where << ": " << name.toStdString();
            }
        }
        std::set<QString> printed;
        for (int row = 0; row < t.Rows; ++row)
            for (int column = 0; column < t.Columns; ++column)
                if (t.IsPrinted(row, column))
                    printed.insert(PageLabel(row, column));
        EXPECT_EQ(found, printed) << c.Name();
    }
}

TEST(PatternPdf, PagesNameTheirNeighbours)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("net.pdf");
    ASSERT_EQ(RunProgram({"71.8", "224.1", "53.8", "--pdf", pdf}).Status, 0);
    ASSERT_EQ(PageCount(pdf), 3);  // the overview, A1 above B1
    EXPECT_TRUE(PageText(pdf, 2).contains(QStringLiteral("↓ B1")));
    EXPECT_FALSE(PageText(pdf, 2).contains(QStringLiteral("↑")));
    EXPECT_TRUE(PageText(pdf, 3).contains(QStringLiteral("↑ A1")));
}

TEST(PatternPdf, PlansTheFewestPagesTurningThePatternWhenThatHelps)
{
    struct Case {
        QStringList Inputs;
        QString Paper;
        int Pages;
        bool Turned;
    };
    const std::vector<Case> cases = {
        {{"10", "20", "10"}, "A4", 1, false},
        {{"71.8", "224.1", "53.8"}, "A3", 1, false},
        {{"0", "156", "95"}, "A4", 1, true},  // 246 x 173 mm: upright it needs two
    };
    for (const Case& c : cases) {
        const std::string name = (c.Inputs.join(' ') + ' ' + c.Paper).toStdString();
        const auto plan = PlanPages(PatternShape(Measured(c.Inputs[0], c.Inputs[1], c.Inputs[2]).Cone, Millimetres(), TJoin{}),
                                    *PaperNamed(c.Paper));
        ASSERT_TRUE(plan) << name;
        EXPECT_EQ(plan->Tiling.PrintedPages(), c.Pages) << name;
        EXPECT_EQ(plan->Turned, c.Turned) << name;
    }
}

// The limit counts the pages that are printed, not the cells of the grid: a
// long thin band reaches about 110 of its 670 cells. Past the limit, the
// refusal names a paper that takes it.
TEST(PatternPdf, ThePageLimitCountsPrintedPages)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("band.pdf");
    const TRun band = RunProgram({"4900", "5000", "20", "--pdf", pdf});
    ASSERT_EQ(band.Status, 0) << band.Err.toStdString();
    const int pages = PageCount(pdf);
    EXPECT_GT(pages, 100);
    EXPECT_LT(pages, 130);

    const TRun tall = RunProgram({"0", "20000", "10000", "--pdf", dir.filePath("tall.pdf")});
    EXPECT_EQ(tall.Status, 2);
    EXPECT_TRUE(tall.Err.contains(QStringLiteral("用紙を A3 にすると"))) << tall.Err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("tall.pdf")));
}

// A page paints only the pieces, marks and texts that reach it, and looks
// exactly as the whole pattern painted there and clipped: nothing that
// shows, a pen's edge or a number's end, is left out. The gores of an elbow
// with bend lines spread over many pages, each page reaching a few of them.
TEST(PatternPdf, EachPagePaintsWhatReachesItAndLooksTheSame)
{
    TElbow elbow;
    elbow.Diameter = 100;
    elbow.Radius = 150;
    elbow.Angle = 90;
    elbow.Gores = 12;
    const TPatternShape shape =
        PrepareElbow(elbow, PatternOptionsFrom({{QStringLiteral("bend-lines"), QStringLiteral("24")}})).Shape;
    const auto plan = PlanPages(shape, *PaperNamed("A4"));
    ASSERT_TRUE(plan);
    const TPageTiling& t = plan->Tiling;
    const TPatternBoxes boxes(plan->Shape);
    constexpr double kPixelsPerMm = 8;
    const auto paint = [&](const TBox& cell, const auto& pattern) {
        QImage image(int(t.Area.width() * kPixelsPerMm), int(t.Area.height() * kPixelsPerMm), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(image.rect());
        painter.setTransform(QTransform(kPixelsPerMm, 0, 0, -kPixelsPerMm, -kPixelsPerMm * cell.Left,
                                        kPixelsPerMm * cell.Top));
        pattern(painter);
        return image;
    };
    std::size_t fewestPieces = plan->Shape.Pieces.size();
    for (int row = 0; row < t.Rows; ++row)
        for (int column = 0; column < t.Columns; ++column) {
            if (!t.IsPrinted(row, column))
                continue;
            const std::string page = PageLabel(row, column).toStdString();
            const TBox cell = t.Cell(row, column);
            fewestPieces = std::min(fewestPieces, boxes.Within(cell).Pieces.size());
            const QImage whole = paint(cell, [&](QPainter& p) { PaintPattern(p, plan->Shape, false, 1); });
            const QImage reached = paint(cell, [&](QPainter& p) { PaintPattern(p, boxes, cell, false, 1); });
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    if (whole.pixel(x, y) != reached.pixel(x, y)) {
                        ADD_FAILURE() << page << " differs first at pixel " << x << "," << y << ": "
                                      << std::hex << whole.pixel(x, y) << " painted whole, " << reached.pixel(x, y)
                                      << " painted from what reaches it";
                        y = whole.height();
                        break;
                    }
        }
    EXPECT_GT(t.PrintedPages(), 4);
    EXPECT_LT(fewestPieces, plan->Shape.Pieces.size() / 2) << "no page leaves most gores out";
}

TEST(PatternPdf, PageLabelsAreRowLettersAndColumnNumbers)
{
    EXPECT_EQ(PageLabel(0, 0), "A1");
    EXPECT_EQ(PageLabel(1, 2), "B3");
    EXPECT_EQ(PageLabel(25, 9), "Z10");
    EXPECT_EQ(PageLabel(26, 0), "AA1");
}

}  // namespace

namespace {
// The true-length table's rows on a page as pdftotext lays them out:
// number, degrees from the seam, true length, along the bottom, along the top.
std::map<int, QStringList> TableRows(const QString& pdf, int page)
{
    static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+(\\d+\\.\\d\\d)\\s+(\\d+\\.\\d)\\s+(\\d+\\.\\d)\\s+(\\d+\\.\\d)\\s*$"));
    std::map<int, QStringList> rows;
    const QString text = Tool("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    for (const QString& line : text.split(u'\n'))
        if (const auto match = row.match(line); match.hasMatch())
            rows[match.captured(1).toInt()] = match.capturedTexts().mid(2);
    return rows;
}
}  // namespace

// The shop's true-length table has pages of its own after the overview, and
// each sheet's page lists the lines of the parts on it beside the title block.
TEST(PatternPdf, TheTrueLengthTableStandsOnItsPagesAndEachSheetsLinesOnItsPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("t.pdf");
    const TRun run = RunProgram({"100", "200", "100", "--offset", "50", "--pieces", "4", "--bend-lines", "8", "--sheet",
                                 "160x160", "--nest-seconds", "0", "--json", "--pdf", pdf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.OutBytes).object();
    const QJsonArray bends = json["bendLines"].toArray();
    ASSERT_EQ(bends.size(), 8);
    const QJsonObject sheets = json["sheets"].toObject();
    ASSERT_EQ(sheets["pieces"].toInt(), 4);
    ASSERT_GT(sheets["sheets"].toInt(), 1) << "the case needs parts on different sheets";

    // The table's page: every line with the report's numbers.
    int tablePage = 0;
    for (int page = 1; page <= PageCount(pdf) && !tablePage; ++page)
        if (PageText(pdf, page).contains(u"True lengths of the bend lines"))
            tablePage = page;
    ASSERT_GT(tablePage, 1);
    const std::map<int, QStringList> table = TableRows(pdf, tablePage);
    ASSERT_EQ(table.size(), 8u);
    std::map<int, int> pieceOf;  // line number: the piece it lies in, a quarter of the turn each
    for (const QJsonValue& value : bends) {
        const QJsonObject line = value.toObject();
        const int number = line["number"].toInt();
        ASSERT_TRUE(table.contains(number)) << number;
        const QStringList& cells = table.at(number);
        EXPECT_EQ(cells[0], QString::asprintf("%.2f", line["angle"].toDouble()));
        EXPECT_EQ(cells[1], QString::asprintf("%.1f", line["length"].toDouble()));
        EXPECT_EQ(cells[2], QString::asprintf("%.1f", line["alongBottom"].toDouble()));
        EXPECT_EQ(cells[3], QString::asprintf("%.1f", line["alongTop"].toDouble()));
        pieceOf[number] = int(line["angle"].toDouble() / 90) + 1;
    }

    // Each sheet's page: the lines of its parts, no others, and the title block.
    std::map<int, std::set<int>> onSheet;  // sheet: its line numbers
    for (const QJsonValue& value : sheets["parts"].toArray())
        for (const auto& [number, piece] : pieceOf)
            if (piece == value.toObject()["part"].toInt())
                onSheet[value.toObject()["sheet"].toInt()].insert(number);
    int seen = 0;
    for (int page = tablePage + 1; page <= PageCount(pdf); ++page) {
        const QString text = PageText(pdf, page);
        const auto heading = QRegularExpression(QStringLiteral("Sheet (\\d+) of")).match(text);
        if (!heading.hasMatch())
            continue;
        ++seen;
        const int sheet = heading.captured(1).toInt();
        std::set<int> listed;
        for (const auto& [number, cells] : TableRows(pdf, page))
            listed.insert(number);
        EXPECT_EQ(listed, onSheet[sheet]) << "sheet " << sheet;
        const QString words = QString(text).replace(u'\n', u' ');
        for (const char* item : {"図面名 drawing:", "上面の直径 top 100 mm", "片の数 number of pieces 4"})
            EXPECT_TRUE(words.contains(QString::fromUtf8(item))) << "sheet " << sheet << ": " << item;
    }
    EXPECT_EQ(seen, sheets["sheets"].toInt());
}
