/*
 * Lays a pattern over as many pages as it needs at true size and paints them into a PDF. PlanPages
 * tries the paper both ways up and returns a tiling; WritePdfPattern takes that tiling, with the
 * same shape and paper, and has TPdfPage draw page after page. Drawing switches between page
 * millimetres, Y down from the paper's corner, and the pattern's own millimetres, Y up, so the
 * painter's transform must be set before each part is drawn.
 */
#include "pattern/pdf_pattern.h"

#include "platform/save_file.h"
#include "platform/fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kMargin = 10;   // most printers cannot print closer to the edge
constexpr double kFooter = 24;   // label, scale bar and table below the area
constexpr double kPadding = 1;   // keeps the cut line's width off the area's edge
// Dots per inch: the writer is set to it and kMm is derived from it, so the two must stay the same
// for the drawing to be true to size.
constexpr int kResolution = 1200;

// Pages needed to cover length with areas of the given size overlapping by
// kOverlap; a double, so that a huge pattern cannot overflow the count.
double PagesAlong(double length, double area)
{
    // Since n pages cover n * (area - overlap) + overlap, the overlap is taken off both sides of
    // the division. With an overlap of 10, say, a length of 370 on areas of 190 needs 360 / 180 =
    // 2 pages.
    return length <= area ? 1 : std::ceil((length - TPageTiling::kOverlap) / (area - TPageTiling::kOverlap));
}

TPageTiling Tiling(const TPatternShape& s, const QPageSize& paper, QPageLayout::Orientation orientation)
{
    TPageTiling t;
    t.Orientation = orientation;
    const QSizeF size = paper.size(QPageSize::Millimeter);
    t.Paper = orientation == QPageLayout::Portrait ? size : size.transposed();
    // A4 upright, 210 by 297 mm, leaves an area of 190 by 253 mm.
    t.Area = QRectF(kMargin, kMargin, t.Paper.width() - 2 * kMargin, t.Paper.height() - 2 * kMargin - kFooter);
    const double width = s.Right - s.Left + 2 * kPadding, height = s.Top - s.Bottom + 2 * kPadding;
    const double columns = PagesAlong(width, t.Area.width()), rows = PagesAlong(height, t.Area.height());
    // Tested in doubles before the casts to int, and negated so that a NaN is turned away too.
    // Past this point both counts fit an int.
    if (!(columns * rows <= kMaxPages))
        return t;  // no pages: too many to count
    t.Columns = int(columns);
    t.Rows = int(rows);
    // The pattern stands in the middle of the pages' common area.
    const double coveredWidth = t.Columns * (t.Area.width() - TPageTiling::kOverlap) + TPageTiling::kOverlap;
    const double coveredHeight = t.Rows * (t.Area.height() - TPageTiling::kOverlap) + TPageTiling::kOverlap;
    // Half the spare width goes on each side. With an overlap of 10, a width of 300 on two areas
    // of 190 leaves 370 - 300 = 70, so the first page begins 35 mm left of the padded pattern.
    // FirstTop moves up likewise, Y growing upward.
    t.FirstLeft = s.Left - kPadding - (coveredWidth - width) / 2;
    t.FirstTop = s.Top + kPadding + (coveredHeight - height) / 2;
    return t;
}

// Draws single pages with a painter it does not own. It keeps references to the painter and the
// tiling, so both must outlive it.
class TPdfPage {
public:
    TPdfPage(QPainter& painter, const TPageTiling& tiling) : FPainter(painter), FTiling(tiling) {}

    void Draw(int row, int column, const TPatternShape& s, const TLengthUnit& unit,
              const std::vector<TMeasurementRow>* table);

private:
    // Page millimetres from the top-left corner, and world millimetres.
    void OnPage() { FPainter.setTransform(QTransform::fromScale(kMm, kMm)); }
    void InWorld(int row, int column);
    // For text, which is drawn without a transform: page millimetres to device dots.
    QPointF Device(double x, double y) const { return {x * kMm, y * kMm}; }
    void Text(double x, double y, double points, const QString& text, bool bold = false);
    void Pattern(const TPatternShape& s);
    void Marks(int row, int column);
    void Cross(double x, double y);
    void ScaleBar(double x, double y, const TLengthUnit& unit);
    void Table(double x, double y, double width, const TLengthUnit& unit, const std::vector<TMeasurementRow>& rows);

    static constexpr double kMm = kResolution / 25.4;
    QPainter& FPainter;
    const TPageTiling& FTiling;
};

// Maps the pattern's millimetres so that this page's top-left world point (left, top) falls on the
// area's top-left corner; the negative scale turns Y over. Neighbouring pages step by the area
// less the overlap, so the strip between them is drawn on both.
void TPdfPage::InWorld(int row, int column)
{
    const double step = TPageTiling::kOverlap;
    const double left = FTiling.FirstLeft + column * (FTiling.Area.width() - step);
    const double top = FTiling.FirstTop - row * (FTiling.Area.height() - step);
    FPainter.setTransform(QTransform(kMm, 0, 0, -kMm, kMm * (FTiling.Area.left() - left),
                                     kMm * (FTiling.Area.top() + top)));
}

// Draws with the transform reset, since a size in points already follows the device's resolution
// and the page's scale would enlarge it again. x and y, in page millimetres, are the left end of
// the baseline. Pen, font and transform are restored for the caller.
void TPdfPage::Text(double x, double y, double points, const QString& text, bool bold)
{
    QFont font(kProportionalGothic);
    font.setPointSizeF(points);
    font.setBold(bold);
    FPainter.save();
    FPainter.resetTransform();
    FPainter.setFont(font);
    FPainter.setPen(Qt::black);
    FPainter.drawText(Device(x, y), text);
    FPainter.restore();
}

// A circular arc about the origin from angle a0 to a1 (radians, Y up) in
// cubic pieces of at most 10 degrees: a quarter circle in one piece strays by
// 0.03 % of the radius, a 10-degree piece by less than a micrometre per metre.
void ArcTo(QPainterPath& path, double r, double a0, double a1)
{
    // At least one piece, so that an arc of no sweep does not divide by zero.
    const int pieces = std::max(1, int(std::ceil(std::abs(a1 - a0) / (std::numbers::pi / 18))));
    const double step = (a1 - a0) / pieces;
    // Length of the control arms along the tangents. A 10-degree piece of radius 100 gives 4/3 *
    // tan(2.5 degrees) * 100, about 5.82. For a clockwise arc step and k are both negative, which
    // points the arms the right way without a separate case. The path must already stand at angle
    // a0.
    const double k = 4.0 / 3 * std::tan(step / 4) * r;
    for (int i = 0; i < pieces; ++i) {
        const double s = a0 + i * step, e = s + step;
        path.cubicTo(r * std::cos(s) - k * std::sin(s), r * std::sin(s) + k * std::cos(s),
                     r * std::cos(e) + k * std::sin(e), r * std::sin(e) - k * std::cos(e),
                     r * std::cos(e), r * std::sin(e));
    }
}

void TPdfPage::Pattern(const TPatternShape& s)
{
    // Angles are counted from straight down, -pi/2, with half the sector on either side. The
    // outline runs down D1-C1, counterclockwise along the outer arc, up to D2 and clockwise back
    // along the inner one.
    const double start = -std::numbers::pi / 2 - s.HalfSector, end = -std::numbers::pi / 2 + s.HalfSector;
    QPainterPath cut;
    cut.moveTo(s.D1.X, s.D1.Y);
    cut.lineTo(s.C1.X, s.C1.Y);
    ArcTo(cut, s.OuterRadius, start, end);
    cut.lineTo(s.D2.X, s.D2.Y);
    // Without an inner radius there is no top arc, and closing the path joins D2 to D1.
    if (s.InnerRadius > 0)
        ArcTo(cut, s.InnerRadius, end, start);
    cut.closeSubpath();

    // Pen widths are millimetres here, as the transform scales them too. The construction lines
    // come first so that the cut line is painted over them.
    QPen construction(Qt::gray, 0.1, Qt::DashLine);
    FPainter.setPen(construction);
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawLine(QPointF(0, 0), QPointF(0, -s.OuterRadius));
    FPainter.drawLine(QPointF(0, 0), QPointF(s.C1.X, s.C1.Y));
    FPainter.drawLine(QPointF(0, 0), QPointF(s.C2.X, s.C2.Y));
    FPainter.drawLine(QPointF(-2, 0), QPointF(2, 0));

    FPainter.setPen(QPen(Qt::black, 0.3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    FPainter.drawPath(cut);

    if (!s.Seam.empty()) {
        QPolygonF tab;
        for (const TPoint2D& p : s.Seam)
            tab << QPointF(p.X, p.Y);
        FPainter.setPen(QPen(Qt::black, 0.2, Qt::DashLine));
        FPainter.drawPolygon(tab);
    }
}

// Arms of 3 mm each way, in the current pen and transform.
void TPdfPage::Cross(double x, double y)
{
    FPainter.drawLine(QPointF(x - 3, y), QPointF(x + 3, y));
    FPainter.drawLine(QPointF(x, y - 3), QPointF(x, y + 3));
}

// The area's frame is where a neighbour's page is trimmed; the dashed line
// kOverlap inside it is where that trimmed edge is laid, the crosses meeting.
void TPdfPage::Marks(int row, int column)
{
    const QRectF a = FTiling.Area;
    const double o = TPageTiling::kOverlap;
    FPainter.setBrush(Qt::NoBrush);
    FPainter.setPen(QPen(Qt::gray, 0.1));
    FPainter.drawRect(a);
    FPainter.setPen(QPen(Qt::black, 0.15));
    for (double x : {a.left(), a.right()})
        for (double y : {a.top(), a.bottom()})
            Cross(x, y);

    const QPen dashed(Qt::black, 0.15, Qt::DashLine);
    // The crosses get a solid pen again after the dashed line, so that their short arms are not
    // broken up by the dashes.
    const auto overlapLine = [&](QPointF from, QPointF to) {
        FPainter.setPen(dashed);
        FPainter.drawLine(from, to);
        FPainter.setPen(QPen(Qt::black, 0.15));
        Cross(from.x(), from.y());
        Cross(to.x(), to.y());
    };
    // Only sides with a neighbouring page get a line: the first of two columns has one at its
    // right, the second one at its left. Each falls on the same line of the pattern as the
    // neighbour's frame edge, because pages step by the area less the overlap.
    if (column > 0)
        overlapLine({a.left() + o, a.top()}, {a.left() + o, a.bottom()});
    if (column + 1 < FTiling.Columns)
        overlapLine({a.right() - o, a.top()}, {a.right() - o, a.bottom()});
    if (row > 0)
        overlapLine({a.left(), a.top() + o}, {a.right(), a.top() + o});
    if (row + 1 < FTiling.Rows)
        overlapLine({a.left(), a.bottom() - o}, {a.right(), a.bottom() - o});
}

// Drawn in page millimetres at the same scale as the pattern, so a printout that is shrunk or
// enlarged shows it on the bar as well. A bar of 50 in 5 divisions has boxes 10 wide, black first.
void TPdfPage::ScaleBar(double x, double y, const TLengthUnit& unit)
{
    const double step = unit.ScaleBar / unit.ScaleBarDivisions;
    FPainter.setPen(QPen(Qt::black, 0.1));
    for (int i = 0; i < unit.ScaleBarDivisions; ++i) {
        FPainter.setBrush(i % 2 == 0 ? Qt::black : Qt::white);
        FPainter.drawRect(QRectF(x + i * step, y, step, 2));
    }
    Text(x, y + 5.5, 7, QStringLiteral("0"));
    Text(x + unit.ScaleBar - 6, y + 5.5, 7, unit.ScaleBarText);
}

void TPdfPage::Table(double x, double y, double width, const TLengthUnit& unit,
                     const std::vector<TMeasurementRow>& rows)
{
    constexpr int kColumns = 3;
    constexpr double kLine = 3.2;
    // Rounded up, so that three columns hold every row: 10 rows give 12 / 3 = 4 a column, and row
    // 5 then stands in column 1, second line. It is 0 only without rows, when the loop that
    // divides by it does not run.
    const int perColumn = int((rows.size() + kColumns - 1) / kColumns);
    Text(x, y, 6, QStringLiteral("単位 %1").arg(unit.Name));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double cx = x + width / kColumns * double(int(i) / perColumn);
        const double cy = y + kLine * (1 + int(i) % perColumn);
        Text(cx, cy, 6, rows[i].Label + QStringLiteral(" ") + rows[i].Text());
    }
}

void TPdfPage::Draw(int row, int column, const TPatternShape& s, const TLengthUnit& unit,
                    const std::vector<TMeasurementRow>* table)
{
    const QRectF a = FTiling.Area;
    OnPage();
    // The clip is set while page millimetres are in force and keeps its place when the transform
    // changes to the pattern's.
    FPainter.setClipRect(a);
    InWorld(row, column);
    Pattern(s);
    // The crosses reach beyond the area and the footer lies below it, so the clip must be off
    // before they are drawn.
    FPainter.setClipping(false);

    OnPage();
    Marks(row, column);

    const double footer = a.bottom() + 6;
    Text(a.left(), footer + 6, 18, PageLabel(row, column), true);
    // Pages count along the rows: row 1, column 2 of four columns is 1 * 4 + 2 + 1 = 7.
    Text(a.left(), footer + 12, 6, QStringLiteral("%1 / %2").arg(row * FTiling.Columns + column + 1)
                                       .arg(FTiling.Rows * FTiling.Columns));
    OnPage();
    ScaleBar(a.left() + 22, footer, unit);
    Text(a.left() + 22, footer + 12, 6, QStringLiteral("実寸（100%）で印刷してください"));
    if (table)
        Table(a.left() + 22 + unit.ScaleBar + 10, footer, a.right() - (a.left() + 22 + unit.ScaleBar + 10),
              unit, *table);
}
}  // namespace

std::optional<QPageSize> PaperNamed(const QString& name)
{
    // The name must match Qt's key for the size exactly; any other gives nullopt.
    for (const auto id : {QPageSize::A4, QPageSize::A3, QPageSize::Letter})
        if (QPageSize::key(id) == name)
            return QPageSize(id);
    return std::nullopt;
}

// Picks the orientation with fewer pages, portrait when they tie, and nullopt when neither stays
// within kMaxPages.
std::optional<TPageTiling> PlanPages(const TPatternShape& shape, const QPageSize& paper)
{
    const TPageTiling portrait = Tiling(shape, paper, QPageLayout::Portrait);
    const TPageTiling landscape = Tiling(shape, paper, QPageLayout::Landscape);
    const auto pages = [](const TPageTiling& t) { return t.Rows * t.Columns; };
    if (pages(portrait) == 0 && pages(landscape) == 0)
        return std::nullopt;
    // A count of 0 stands for too many pages, not for the fewest, so it must be ruled out before
    // the counts are compared.
    if (pages(portrait) == 0 || (pages(landscape) != 0 && pages(landscape) < pages(portrait)))
        return landscape;
    return portrait;
}

// Rows are lettered A to Z, then AA, AB and on. There is no letter for zero, hence the n - 1 in
// each step: row 27 starts with n = 28, giving B, then n = 1, giving A, so with column 2 the label
// is AB3.
QString PageLabel(int row, int column)
{
    QString letters;
    for (int n = row + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters + QString::number(column + 1);
}

void WritePdfPattern(const QString& fileName, const TPatternShape& shape, const TPageTiling& tiling,
                     const QPageSize& paper, const TLengthUnit& unit, const std::vector<TMeasurementRow>& rows)
{
    SaveFile(fileName, [&](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setResolution(kResolution);
        // No margins here, so that the painter's origin is the paper's corner, from which the
        // tiling counts its own margin. The layout has to be set before the painter begins the
        // first page.
        writer.setPageLayout(QPageLayout(paper, tiling.Orientation, QMarginsF(), QPageLayout::Millimeter));
        writer.setCreator(QStringLiteral("karvel-net"));
        writer.setTitle(QStringLiteral("円錐台の展開図"));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        painter.setRenderHint(QPainter::Antialiasing);
        TPdfPage page(painter, tiling);
        for (int row = 0; row < tiling.Rows; ++row)
            for (int column = 0; column < tiling.Columns; ++column) {
                // Beginning the painter has already opened the first page; each later one must be
                // asked for.
                if ((row != 0 || column != 0) && !writer.newPage())
                    return false;
                page.Draw(row, column, shape, unit, row == 0 && column == 0 ? &rows : nullptr);
            }
        return painter.end();
    });
}
