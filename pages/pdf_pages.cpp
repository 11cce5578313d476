// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/pdf_pages.h"

#include "pages/pattern_painter.h"
#include "pattern/piece_labels.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace {
constexpr double kMargin = 10;   // most printers cannot print closer to the edge
constexpr double kFooter = 24;   // label, scale bar and notes below the area
constexpr double kPadding = 1;   // keeps the cut line's width off the area's edge
constexpr int kResolution = 1200;
constexpr double kLeastLabel = 7;  // points, 2.5 mm: the overview's smallest label
constexpr double kLabelGap = 1;    // mm between a name and the grid or the next name
constexpr double kLabelClear = 0.5;  // mm around a label in a cell, off the lines
const QString kDigits = QStringLiteral("0123456789");  // what every measurement needs written
constexpr double kSheetGap = 5;      // mm between the overview's sheets

// "A" ... "Z", "AA" ...: the rows of pages from the top.
QString RowName(int row)
{
    QString letters;
    for (int n = row + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

// The box of the printed cells of rows [row0, row1) and columns [column0,
// column1); empty (negative width) when there are none.
TBox PrintedBox(const TPageTiling& t, int row0, int row1, int column0, int column1)
{
    TBox box;
    for (int row = row0; row < row1; ++row)
        for (int column = column0; column < column1; ++column)
            if (t.IsPrinted(row, column))
                box.Add(t.Cell(row, column));
    return box;
}

// A page rectangle (Y down) as a box, to test lines against.
TBox BoxOf(const QRectF& r)
{
    TBox box;
    box.Add(TPoint2D{r.left(), r.top()});
    box.Add(TPoint2D{r.right(), r.bottom()});
    return box;
}

// Pages needed to cover length with areas of the given size overlapping by
// kOverlap; a double, so that a huge pattern cannot overflow the count.
double PagesAlong(double length, double area)
{
    return length <= area ? 1 : std::ceil((length - TPageTiling::kOverlap) / (area - TPageTiling::kOverlap));
}

// The rows and columns, first to last, of the cells whose areas, kOverlap
// wider than their steps, meet a world box; none (first above last) when
// the box lies off the grid.
struct TCellRange {
    int Row0, Row1, Column0, Column1;
};
TCellRange CellsMeeting(const TPageTiling& t, const TBox& box)
{
    const double w = t.Area.width(), h = t.Area.height(), step = TPageTiling::kOverlap;
    const auto index = [](double v, int count) { return int(std::clamp(v, -1.0, double(count))); };
    return {std::max(0, index(std::ceil((t.FirstTop - box.Top - h) / (h - step)), t.Rows)),
            std::min(t.Rows - 1, index(std::floor((t.FirstTop - box.Bottom) / (h - step)), t.Rows)),
            std::max(0, index(std::ceil((box.Left - t.FirstLeft - w) / (w - step)), t.Columns)),
            std::min(t.Columns - 1, index(std::floor((box.Right - t.FirstLeft) / (w - step)), t.Columns))};
}

// Marks the cells that a line, an arc or a text of the shape reaches,
// walking the shape once rather than once for every cell.
void MarkPrinted(const TPatternShape& s, TPageTiling& t)
{
    t.Printed.assign(std::size_t(t.Rows) * std::size_t(t.Columns), false);
    const auto mark = [&](const TSegment& line) {
        TBox box;
        box.Add(line.From);
        box.Add(line.To);
        const TCellRange cells = CellsMeeting(t, box);
        for (int row = cells.Row0; row <= cells.Row1; ++row)
            for (int column = cells.Column0; column <= cells.Column1; ++column) {
                const std::size_t cell = std::size_t(row) * std::size_t(t.Columns) + std::size_t(column);
                if (!t.Printed[cell] && TouchesBox(line, t.Cell(row, column)))
                    t.Printed[cell] = true;
            }
    };
    for (const TPiece& piece : s.Pieces) {
        for (const auto* kind : {&piece.Cut, &piece.Folds, &piece.Marks, &piece.Bends})
            for (const TSegment& segment : *kind)
                for (const TSegment& chord : Chords(segment))
                    mark(chord);
        for (const TPatternText& text : piece.Texts)
            mark(TSegment::Line(text.At, text.At));
    }
}

std::optional<TPageTiling> Tiling(const TPatternShape& s, const QPageSize& paper, QPageLayout::Orientation orientation)
{
    TPageTiling t;
    t.Orientation = orientation;
    const QSizeF size = paper.size(QPageSize::Millimeter);
    t.Paper = orientation == QPageLayout::Portrait ? size : size.transposed();
    t.Area = QRectF(kMargin, kMargin, t.Paper.width() - 2 * kMargin, t.Paper.height() - 2 * kMargin - kFooter);
    const double width = s.Extent.Width() + 2 * kPadding, height = s.Extent.Height() + 2 * kPadding;
    const double columns = PagesAlong(width, t.Area.width()), rows = PagesAlong(height, t.Area.height());
    // The pattern is one piece or a row of them, so it reaches at least
    // every column or every row: beyond that, the pages are too many to count.
    if (!(std::min(columns, rows) <= kMaxPages) || !(columns * rows <= double(kMaxPages) * kMaxPages))
        return std::nullopt;
    t.Columns = int(columns);
    t.Rows = int(rows);
    // The pattern stands in the middle of the pages' common area.
    const double coveredWidth = t.Columns * (t.Area.width() - TPageTiling::kOverlap) + TPageTiling::kOverlap;
    const double coveredHeight = t.Rows * (t.Area.height() - TPageTiling::kOverlap) + TPageTiling::kOverlap;
    t.FirstLeft = s.Extent.Left - kPadding - (coveredWidth - width) / 2;
    t.FirstTop = s.Extent.Top + kPadding + (coveredHeight - height) / 2;
    MarkPrinted(s, t);
    return t;
}

// A word of the overview, its baseline starting at At, page millimetres.
struct TLabel {
    QString Text;
    double Points = kLeastLabel;
    QPointF At;
};

// What one page of the overview shows: the printed cells among rows
// [Row0, Row1) and columns [Column0, Column1), World their box, its
// top-left corner at At on the page, Scale page millimetres per world one.
struct TOverviewPage {
    int Row0 = 0, Row1 = 0, Column0 = 0, Column1 = 0;
    TBox World;
    double Scale = 0;
    QPointF At;
    std::vector<TLabel> Labels;
    int Page = 1;  // the overview's page it is on, the first page 1
};

// A world box, or point, where the sheet puts it on its page.
QRectF OnSheet(const TOverviewPage& sheet, const TBox& world)
{
    return QRectF(sheet.At.x() + sheet.Scale * (world.Left - sheet.World.Left),
                  sheet.At.y() + sheet.Scale * (sheet.World.Top - world.Top), sheet.Scale * world.Width(),
                  sheet.Scale * world.Height());
}

QPointF OnSheet(const TOverviewPage& sheet, TPoint2D world)
{
    return sheet.At + sheet.Scale * QPointF(world.X - sheet.World.Left, sheet.World.Top - world.Y);
}

// Where the first page shows the overview: the upper half, below the title.
QRectF FirstPageBox(QSizeF paper)
{
    return QRectF(kMargin, kMargin + 10, paper.width() - 2 * kMargin, (paper.height() - 2 * kMargin) * 0.45);
}

class TPdfPainter {
public:
    TPdfPainter(QPainter& painter, const TPdfContent& content, double dotsPerMm)
        : FPainter(painter), FContent(content), FTiling(content.Plan.Tiling), FMm(dotsPerMm),
          FBoxes(content.Plan.Shape)
    {
        LayOutOverview();
    }

    // How many pages the overview takes, the first page and any after it.
    int OverviewPages() const { return FSheets.back().Page; }
    void Overview(int pages);
    void OverviewPage(int page, int pages);
    void Tile(int row, int column, int page, int pages);
    void SheetPage(int sheet, int page, int pages);

private:
    // Page millimetres from the top-left corner.
    void OnPage() { FPainter.setTransform(QTransform::fromScale(FMm, FMm)); }
    // World millimetres, Y up, scale page millimetres per world millimetre,
    // worldLeft/worldTop landing on the page point at.
    void InWorld(double worldLeft, double worldTop, QPointF at, double scale)
    {
        FPainter.setTransform(QTransform(FMm * scale, 0, 0, -FMm * scale, FMm * (at.x() - scale * worldLeft),
                                         FMm * (at.y() + scale * worldTop)));
    }
    void Text(QPointF at, double points, const QString& text, Qt::Alignment align = Qt::AlignLeft, bool bold = false,
              double degrees = 0, const QColor& colour = Qt::black);
    // What of the pattern shows in within, the clip, world millimetres.
    void Shape(const TBox& within, double penScale);
    void Marks(int row, int column);
    void Neighbours(int row, int column);
    void ScaleBar(double x, double y);
    void Footer(const QString& label, int page, int pages);
    void PageNumber(int page, int pages);
    void TitleBlock(double left, double top, double right, double bottom);
    // The title block's height at its full line spacing.
    double TitleBlockHeight() const;

public:
    // The pages of the true-length table after the overview's.
    int TablePages() const;
    void TablePage(int index, int page, int pages);

private:
    // The true-length table's heading and the rows of lines that fit from
    // top to bottom, page millimetres from left; how many rows it drew.
    std::size_t BendTable(const std::vector<TBendLine>& lines, double left, double top, double bottom);
    int TableRowsPerPage() const;

    // A text's box about the start of its baseline, page millimetres.
    QRectF TextBox(double points, const QString& text) const;
    void LayOutOverview();
    TOverviewPage SheetOf(int row0, int row1, int column0, int column1, const QRectF& room, double scale = INFINITY) const;
    bool LabelCells(TOverviewPage& sheet) const;
    void NameEdges(TOverviewPage& sheet) const;
    void Sheets(int page);
    void Sheet(const TOverviewPage& sheet);

    QPainter& FPainter;
    const TPdfContent& FContent;
    const TPageTiling& FTiling;
    double FMm;
    std::vector<TOverviewPage> FSheets;
    TPatternBoxes FBoxes;
};

void TPdfPainter::Text(QPointF at, double points, const QString& text, Qt::Alignment align, bool bold, double degrees,
                       const QColor& colour)
{
    UprightText(FPainter, at, points, text, align, bold, degrees, colour);
}

void TPdfPainter::Shape(const TBox& within, double penScale)
{
    PaintPattern(FPainter, FBoxes, within, FContent.CutOnly, penScale);
}

void Cross(QPainter& painter, double x, double y)
{
    painter.drawLine(QPointF(x - 3, y), QPointF(x + 3, y));
    painter.drawLine(QPointF(x, y - 3), QPointF(x, y + 3));
}

// The area's frame is where this page is trimmed; the dashed line kOverlap
// inside it is where a neighbour's trimmed edge is laid, the crosses meeting.
void TPdfPainter::Marks(int row, int column)
{
    const QRectF a = FTiling.Area;
    const double o = TPageTiling::kOverlap;
    FPainter.setBrush(Qt::NoBrush);
    FPainter.setPen(QPen(Qt::gray, 0.1));
    FPainter.drawRect(a);
    FPainter.setPen(QPen(Qt::black, 0.15));
    for (double x : {a.left(), a.right()})
        for (double y : {a.top(), a.bottom()})
            Cross(FPainter, x, y);

    const QPen dashed(Qt::black, 0.15, Qt::DashLine);
    const auto overlapLine = [&](QPointF from, QPointF to) {
        FPainter.setPen(dashed);
        FPainter.drawLine(from, to);
        FPainter.setPen(QPen(Qt::black, 0.15));
        Cross(FPainter, from.x(), from.y());
        Cross(FPainter, to.x(), to.y());
    };
    if (FTiling.IsPrinted(row, column - 1))
        overlapLine({a.left() + o, a.top()}, {a.left() + o, a.bottom()});
    if (FTiling.IsPrinted(row, column + 1))
        overlapLine({a.right() - o, a.top()}, {a.right() - o, a.bottom()});
    if (FTiling.IsPrinted(row - 1, column))
        overlapLine({a.left(), a.top() + o}, {a.right(), a.top() + o});
    if (FTiling.IsPrinted(row + 1, column))
        overlapLine({a.left(), a.bottom() - o}, {a.right(), a.bottom() - o});
}

// Each printed neighbour is named at the edge it joins.
void TPdfPainter::Neighbours(int row, int column)
{
    const QRectF a = FTiling.Area;
    const double mid = a.center().y();
    if (FTiling.IsPrinted(row - 1, column))
        Text({a.center().x(), a.top() - 2}, 8, QStringLiteral("↑ ") + PageLabel(row - 1, column), Qt::AlignHCenter);
    if (FTiling.IsPrinted(row + 1, column))
        Text({a.center().x(), a.bottom() + 4}, 8, QStringLiteral("↓ ") + PageLabel(row + 1, column), Qt::AlignHCenter);
    if (FTiling.IsPrinted(row, column - 1))
        Text({a.left() - 2, mid}, 8, QStringLiteral("← ") + PageLabel(row, column - 1), Qt::AlignHCenter, false, -90);
    if (FTiling.IsPrinted(row, column + 1))
        Text({a.right() + 2, mid}, 8, PageLabel(row, column + 1) + QStringLiteral(" →"), Qt::AlignHCenter, false, 90);
}

void TPdfPainter::ScaleBar(double x, double y)
{
    const TLengthUnit& unit = FContent.Unit;
    const double step = unit.ScaleBar / unit.ScaleBarDivisions;
    FPainter.setPen(QPen(Qt::black, 0.1));
    for (int i = 0; i < unit.ScaleBarDivisions; ++i) {
        FPainter.setBrush(i % 2 == 0 ? Qt::black : Qt::white);
        FPainter.drawRect(QRectF(x + i * step, y, step, 2));
    }
    Text({x, y + 5.5}, 7, QStringLiteral("0"));
    Text({x + unit.ScaleBar, y + 5.5}, 7, unit.ScaleBarText, Qt::AlignRight);
}

void TPdfPainter::Footer(const QString& label, int page, int pages)
{
    const QRectF a = FTiling.Area;
    const double y = FTiling.Paper.height() - kMargin - kFooter + 6;
    Text({a.left(), y + 6}, 18, label, Qt::AlignLeft, true);
    Text({a.left(), y + 12}, 6, QStringLiteral("%1 / %2").arg(page).arg(pages));
    ScaleBar(a.left() + 30, y);
    Text({a.left() + 30, y + 12}, 6,
         QStringLiteral("実寸（100%）で印刷してください。目盛りが %1 あることを確かめてください。Print at 100 %.")
             .arg(FContent.Unit.ScaleBarText));
}

void TPdfPainter::Tile(int row, int column, int page, int pages)
{
    const QRectF a = FTiling.Area;
    OnPage();
    FPainter.setClipRect(a);
    const double step = TPageTiling::kOverlap;
    InWorld(FTiling.FirstLeft + column * (a.width() - step), FTiling.FirstTop - row * (a.height() - step),
            a.topLeft(), 1);
    Shape(FTiling.Cell(row, column), 1);
    FPainter.setClipping(false);

    OnPage();
    Marks(row, column);
    Neighbours(row, column);
    Footer(PageLabel(row, column), page, pages);
}

// The overview. The first page shows the whole grid of printed pages at the
// largest scale that fits, each page's label in its cell: all of one size,
// as large as every cell allows, each off the pattern's lines and texts and
// off the strips its cell shares with its neighbours, so that no two meet.
// Where a cell has no room for kLeastLabel, the rows are named beside the
// grid and the columns above and below it instead, which takes no more than
// a row's height and a column's width. Where even those names would crowd,
// the grid is cut into equal sheets, each as large as fits the first page
// at the least scale that keeps the names apart; the sheets follow one
// another like words in lines, on the first page and then on pages of
// their own, at the largest scale that needs no more pages.
QRectF TPdfPainter::TextBox(double points, const QString& text) const
{
    const QFontMetricsF metrics(TextFont(points), FPainter.device());
    return QRectF(0, -metrics.ascent() / FMm, metrics.horizontalAdvance(text) / FMm,
                  (metrics.ascent() + metrics.descent()) / FMm);
}

TOverviewPage TPdfPainter::SheetOf(int row0, int row1, int column0, int column1, const QRectF& room, double scale) const
{
    const TBox world = PrintedBox(FTiling, row0, row1, column0, column1);
    const double fit = std::min({scale, room.width() / world.Width(), room.height() / world.Height()});
    return {row0, row1, column0, column1, world, fit, {room.center().x() - fit * world.Width() / 2, room.top()}, {}};
}

void TPdfPainter::LayOutOverview()
{
    const QRectF first = FirstPageBox(FTiling.Paper);
    FSheets = {SheetOf(0, FTiling.Rows, 0, FTiling.Columns, first)};
    if (LabelCells(FSheets.front()))
        return;

    // The names' room beside the sheets, and the least scale that keeps
    // them apart.
    double widest = 0, widestColumn = 0;
    for (int row = 0; row < FTiling.Rows; ++row)
        widest = std::max(widest, TextBox(kLeastLabel, RowName(row)).width() + kLabelGap);
    for (int column = 0; column < FTiling.Columns; ++column)
        widestColumn = std::max(widestColumn, TextBox(kLeastLabel, QString::number(column + 1)).width() + kLabelGap);
    const double height = TextBox(kLeastLabel, QStringLiteral("A")).height() + kLabelGap;
    const QMarginsF names(widest, height, widest, height);
    const double o = TPageTiling::kOverlap, across = FTiling.Area.width() - o, down = FTiling.Area.height() - o;
    const double least = std::max(height / down, widestColumn / across);

    // Sheets of equal shares of the rows and columns, each as large as
    // fits the first page at that scale.
    const QRectF inner = first.marginsRemoved(names);
    const auto share = [&](int cells, double length, double step) {
        const int most = std::max(1, int((length / least - o) / step));
        const int sheets = (cells + most - 1) / most;
        return (cells + sheets - 1) / sheets;
    };
    const int rows = share(FTiling.Rows, inner.height(), down), columns = share(FTiling.Columns, inner.width(), across);
    // Laid like words in lines, from the first page on to pages of their own.
    const QSizeF paper = FTiling.Paper;
    const QRectF later(kMargin, kMargin + 10, paper.width() - 2 * kMargin, paper.height() - 2 * kMargin - 22);
    const auto laid = [&](double scale) {
        std::vector<TOverviewPage> sheets;
        int page = 1;
        QRectF room = first;
        QPointF at = room.topLeft();
        double lineBottom = 0;  // of the sheets in at's line
        for (int row = 0; row < FTiling.Rows; row += rows)
            for (int column = 0; column < FTiling.Columns; column += columns) {
                TOverviewPage sheet = SheetOf(row, std::min(FTiling.Rows, row + rows), column,
                                       std::min(FTiling.Columns, column + columns), inner, scale);
                if (!(sheet.World.Width() >= 0))
                    continue;
                const QSizeF size = (QSizeF(sheet.World.Width(), sheet.World.Height()) * scale).grownBy(names);
                if (at.x() + size.width() > room.right() + 1e-9)
                    at = QPointF(room.left(), lineBottom + kSheetGap);
                if (at.y() + size.height() > room.bottom() + 1e-9) {
                    ++page;
                    room = later;
                    at = room.topLeft();
                }
                sheet.At = at + QPointF(names.left(), names.top());
                sheet.Page = page;
                sheets.push_back(sheet);
                lineBottom = std::max(at.x() == room.left() ? 0 : lineBottom, at.y() + size.height());
                at.rx() += size.width() + kSheetGap;
            }
        return sheets;
    };
    // As large as the fewest pages allow.
    const auto pagesAt = [&](double scale) { return laid(scale).back().Page; };
    const int pages = pagesAt(least);
    double small = least, large = std::min(inner.width() / (columns * across + o), inner.height() / (rows * down + o));
    if (pagesAt(large) > pages)
        for (int i = 0; i < 30; ++i) {
            const double middle = (small + large) / 2;
            (pagesAt(middle) > pages ? large : small) = middle;
        }
    else
        small = large;
    FSheets = laid(small);
    for (TOverviewPage& sheet : FSheets)
        NameEdges(sheet);
}

bool TPdfPainter::LabelCells(TOverviewPage& sheet) const
{
    // Each printed cell less the strips its neighbours share, and the
    // pattern's lines and texts in it, on the page: each line and text
    // goes to the few cells it reaches, not past every cell.
    struct TRoom {
        int Row, Column;
        QRectF Room;
        std::vector<TSegment> Lines;
        std::vector<QRectF> Texts;
    };
    std::vector<TRoom> rooms;
    const int columns = sheet.Column1 - sheet.Column0;
    std::vector<int> roomOf(std::size_t(sheet.Row1 - sheet.Row0) * std::size_t(columns), -1);
    for (int row = sheet.Row0; row < sheet.Row1; ++row)
        for (int column = sheet.Column0; column < sheet.Column1; ++column)
            if (FTiling.IsPrinted(row, column)) {
                const QRectF cell = OnSheet(sheet, FTiling.Cell(row, column));
                const double shared = TPageTiling::kOverlap * sheet.Scale;
                roomOf[std::size_t(row - sheet.Row0) * std::size_t(columns) + std::size_t(column - sheet.Column0)] =
                    int(rooms.size());
                rooms.push_back({row, column, cell.adjusted(shared, shared, -shared, -shared), {}, {}});
            }
    // The rooms of the cells a world box meets.
    const auto roomsMeeting = [&](const TBox& world, auto put) {
        const TCellRange cells = CellsMeeting(FTiling, world);
        for (int row = std::max(cells.Row0, sheet.Row0); row <= std::min(cells.Row1, sheet.Row1 - 1); ++row)
            for (int column = std::max(cells.Column0, sheet.Column0);
                 column <= std::min(cells.Column1, sheet.Column1 - 1); ++column)
                if (const int room = roomOf[std::size_t(row - sheet.Row0) * std::size_t(columns) +
                                            std::size_t(column - sheet.Column0)];
                    room >= 0)
                    put(rooms[std::size_t(room)]);
    };
    const auto onPage = [&](TPoint2D p) {
        const QPointF at = OnSheet(sheet, p);
        return TPoint2D{at.x(), at.y()};
    };
    for (const TPiece& piece : FContent.Plan.Shape.Pieces) {
        for (const auto* kind : {&piece.Cut, &piece.Folds, &piece.Marks, &piece.Bends})
            for (const TSegment& segment : *kind)
                for (const TSegment& chord : Chords(segment)) {
                    const TSegment line = TSegment::Line(onPage(chord.From), onPage(chord.To));
                    TBox world;
                    world.Add(chord);
                    roomsMeeting(world, [&](TRoom& room) {
                        if (TouchesBox(line, BoxOf(room.Room)))
                            room.Lines.push_back(line);
                    });
                }
        for (const TPatternText& text : piece.Texts) {
            TBox world;
            for (const TPoint2D corner : TextCorners(text))
                world.Add(corner);
            const QRectF onSheet = OnSheet(sheet, world);
            roomsMeeting(world, [&](TRoom& room) {
                if (onSheet.intersects(room.Room))
                    room.Texts.push_back(onSheet);
            });
        }
    }

    // The spot nearest a room's middle where a text's box, kLabelClear
    // around it, stays in the room clear of the lines and texts.
    const auto place = [&](const TRoom& room, const QString& text, double points) -> std::optional<TLabel> {
        const QRectF box = TextBox(points, text).adjusted(-kLabelClear, -kLabelClear, kLabelClear, kLabelClear);
        const QSizeF free = room.Room.size() - box.size();
        if (free.width() < 0 || free.height() < 0)
            return std::nullopt;
        constexpr int kSteps = 8;
        std::vector<QPointF> spots;
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j <= kSteps; ++j)
                spots.emplace_back(free.width() * i / kSteps, free.height() * j / kSteps);
        const QPointF middle(free.width() / 2, free.height() / 2);
        std::stable_sort(spots.begin(), spots.end(), [&](QPointF a, QPointF b) {
            return QLineF(a, middle).length() < QLineF(b, middle).length();
        });
        for (const QPointF& spot : spots) {
            const QRectF at = box.translated(room.Room.topLeft() + spot - box.topLeft());
            const TBox clear = BoxOf(at);
            const auto crosses = [&](const TSegment& line) { return TouchesBox(line, clear); };
            if (std::none_of(room.Lines.begin(), room.Lines.end(), crosses) &&
                std::none_of(room.Texts.begin(), room.Texts.end(), [&](const QRectF& t) { return t.intersects(at); }))
                return TLabel{text, points, at.topLeft() - box.topLeft()};
        }
        return std::nullopt;
    };
    const double largest = std::min(FTiling.Area.width(), FTiling.Area.height()) * sheet.Scale / 3;
    for (double points = std::clamp(largest, kLeastLabel, 20.0);; points = std::max(kLeastLabel, points - 1)) {
        sheet.Labels.clear();
        for (const TRoom& room : rooms) {
            const auto label = place(room, PageLabel(room.Row, room.Column), points);
            if (!label)
                break;
            sheet.Labels.push_back(*label);
        }
        if (sheet.Labels.size() == rooms.size())
            return true;
        if (points == kLeastLabel)
            return false;
    }
}

// Each row that has a printed page named left and right of the grid, each
// such column above and below it, in the middle of its cells.
void TPdfPainter::NameEdges(TOverviewPage& sheet) const
{
    const QRectF grid = OnSheet(sheet, sheet.World);
    for (int row = sheet.Row0; row < sheet.Row1; ++row)
        if (PrintedBox(FTiling, row, row + 1, sheet.Column0, sheet.Column1).Width() >= 0) {
            const TBox cell = FTiling.Cell(row, sheet.Column0);
            const QString name = RowName(row);
            const QRectF box = TextBox(kLeastLabel, name);
            const double middle = OnSheet(sheet, TPoint2D{cell.Left, (cell.Top + cell.Bottom) / 2}).y();
            const double baseline = middle - box.center().y();
            sheet.Labels.push_back({name, kLeastLabel, {grid.left() - kLabelGap - box.width(), baseline}});
            sheet.Labels.push_back({name, kLeastLabel, {grid.right() + kLabelGap, baseline}});
        }
    for (int column = sheet.Column0; column < sheet.Column1; ++column)
        if (PrintedBox(FTiling, sheet.Row0, sheet.Row1, column, column + 1).Width() >= 0) {
            const TBox cell = FTiling.Cell(sheet.Row0, column);
            const QString name = QString::number(column + 1);
            const QRectF box = TextBox(kLeastLabel, name);
            const double left = OnSheet(sheet, TPoint2D{(cell.Left + cell.Right) / 2, cell.Top}).x() - box.width() / 2;
            sheet.Labels.push_back({name, kLeastLabel, {left, grid.top() - kLabelGap - box.bottom()}});
            sheet.Labels.push_back({name, kLeastLabel, {left, grid.bottom() + kLabelGap - box.top()}});
        }
}

// The printed cells of the page's sheets, the pattern within them and the labels.
void TPdfPainter::Sheets(int page)
{
    for (const TOverviewPage& sheet : FSheets)
        if (sheet.Page == page)
            Sheet(sheet);
}

void TPdfPainter::Sheet(const TOverviewPage& sheet)
{
    OnPage();
    FPainter.setClipRect(OnSheet(sheet, sheet.World));
    InWorld(sheet.World.Left, sheet.World.Top, sheet.At, sheet.Scale);
    FPainter.setBrush(Qt::NoBrush);
    FPainter.setPen(QPen(Qt::gray, 0.2 / sheet.Scale));
    for (int row = sheet.Row0; row < sheet.Row1; ++row)
        for (int column = sheet.Column0; column < sheet.Column1; ++column)
            if (FTiling.IsPrinted(row, column)) {
                const TBox cell = FTiling.Cell(row, column);
                FPainter.drawRect(QRectF(QPointF(cell.Left, cell.Bottom), QPointF(cell.Right, cell.Top)));
            }
    Shape(sheet.World, 1 / sheet.Scale);
    FPainter.setClipping(false);
    OnPage();
    for (const TLabel& label : sheet.Labels)
        Text(label.At, label.Points, label.Text);
}

void TPdfPainter::PageNumber(int page, int pages)
{
    Text({FTiling.Paper.width() - kMargin, FTiling.Paper.height() - kMargin - 6}, 6,
         QStringLiteral("%1 / %2").arg(page).arg(pages), Qt::AlignRight);
}

// The title block's lines, each item of a line on a line of its own.
QStringList TitleBlockItems(const QStringList& block)
{
    QStringList lines;
    for (const QString& line : block) {
        const QStringList items = line.split(QStringLiteral("、"));
        lines << items.front();
        for (qsizetype i = 1; i < items.size(); ++i)
            lines << QStringLiteral("　") + items[i];
    }
    return lines;
}

// The title block framed in the room given, page millimetres: each of its
// items on a line of its own, the lines closer where there are many.
void TPdfPainter::TitleBlock(double left, double top, double right, double bottom)
{
    const QStringList lines = TitleBlockItems(FContent.TitleBlock);
    if (lines.isEmpty())
        return;
    const double step = std::min(3.2, (bottom - top - 2) / lines.size());
    FPainter.setPen(PenOf(TLineKind::Title, 1));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawRect(QRectF(left - 1.5, top, right - left + 1.5, step * lines.size() + 1.5));
    for (qsizetype i = 0; i < lines.size(); ++i)
        Text({left, top + step * double(i + 1)}, step * 2, lines[i]);
}

double TPdfPainter::TitleBlockHeight() const
{
    const qsizetype lines = TitleBlockItems(FContent.TitleBlock).size();
    return lines == 0 ? 0 : 3.2 * double(lines) + 3.5;
}

constexpr double kTableRow = 3.6;  // mm from one row of the true-length table to the next

// A heading's words a line a language, Japanese first.
QStringList InLines(TLanguage language, const QString& ja, const QString& en)
{
    switch (language) {
    case TLanguage::Japanese: return {ja};
    case TLanguage::English: return {en};
    case TLanguage::Both: break;
    }
    return {ja, en};
}

std::size_t TPdfPainter::BendTable(const std::vector<TBendLine>& lines, double left, double top, double bottom)
{
    const TLanguage language = FContent.Language;
    const QString unit = FContent.Unit.Name;
    Text({left, top + 4}, 9,
         InLanguage(language, QStringLiteral("曲げ線の実長表（単位 %1）").arg(unit),
                    QStringLiteral("True lengths of the bend lines (unit: %1)").arg(unit)),
         Qt::AlignLeft, true);
    // Each column's right edge from left, its numbers aligned there.
    const double edges[] = {10, 38, 68, 103, 138};
    const QStringList heads[] = {
        InLines(language, QStringLiteral("番号"), QStringLiteral("No.")),
        InLines(language, QStringLiteral("継ぎ目から (°)"), QStringLiteral("from the seam (°)")),
        InLines(language, QStringLiteral("実長"), QStringLiteral("true length")),
        InLines(language, QStringLiteral("下の辺に沿って"), QStringLiteral("along the bottom")),
        InLines(language, QStringLiteral("上の辺に沿って"), QStringLiteral("along the top")),
    };
    double y = top + 4;
    for (qsizetype line = 0; line < heads[0].size(); ++line) {
        y += kTableRow;
        for (std::size_t c = 0; c < std::size(edges); ++c)
            Text({left + edges[c], y}, 6.5, heads[c][line], Qt::AlignRight, true);
    }
    FPainter.setPen(QPen(Qt::black, 0.15));
    FPainter.drawLine(QPointF(left, y + 1), QPointF(left + edges[std::size(edges) - 1], y + 1));
    const QString length = FContent.Unit.LengthFormat();
    std::size_t drawn = 0;
    for (const TBendLine& bend : lines) {
        if (y + kTableRow > bottom)
            break;
        y += kTableRow;
        const QString cells[] = {QString::number(bend.Number), QString::asprintf("%0.2f", bend.Angle),
                                 QString::asprintf(qPrintable(length), bend.Length),
                                 QString::asprintf(qPrintable(length), bend.AlongBottom),
                                 QString::asprintf(qPrintable(length), bend.AlongTop)};
        for (std::size_t c = 0; c < std::size(edges); ++c)
            Text({left + edges[c], y}, 6.5, cells[c], Qt::AlignRight);
        ++drawn;
    }
    return drawn;
}

int TPdfPainter::TableRowsPerPage() const
{
    // Below the page's heading, above its number; the table's heading takes three rows.
    const double room = FTiling.Paper.height() - 2 * kMargin - 18;
    return std::max(1, int(room / kTableRow) - 4);
}

int TPdfPainter::TablePages() const
{
    const int lines = int(FContent.BendLines.size()), rows = TableRowsPerPage();
    return (lines + rows - 1) / rows;
}

void TPdfPainter::TablePage(int index, int page, int pages)
{
    OnPage();
    Text({kMargin, kMargin + 5}, 14, FContent.Title, Qt::AlignLeft, true);
    const std::size_t rows = std::size_t(TableRowsPerPage());
    const auto first = FContent.BendLines.begin() + std::ptrdiff_t(std::size_t(index) * rows);
    const std::vector<TBendLine> lines(first, first + std::ptrdiff_t(std::min<std::size_t>(rows, std::size_t(FContent.BendLines.end() - first))));
    BendTable(lines, kMargin, kMargin + 10, FTiling.Paper.height() - kMargin - 8);
    PageNumber(page, pages);
}

void TPdfPainter::SheetPage(int sheet, int page, int pages)
{
    const TSheetUse& use = *FContent.SheetUse;
    const TBox box = FContent.Sheets.Sheets[std::size_t(sheet)];
    const QSizeF paper = FTiling.Paper;
    OnPage();
    QStringList parts;
    for (const TPartOnSheet& part : use.Parts)
        if (part.Sheet == sheet + 1)
            parts << QString::number(part.Part);
    const QString length = FContent.Unit.LengthFormat();
    Text({kMargin, kMargin + 5}, 14,
         QStringLiteral("板 %1 / %2　Sheet %1 of %2").arg(sheet + 1).arg(use.Sheets), Qt::AlignLeft, true);
    Text({kMargin, kMargin + 11}, 8,
         QStringLiteral("%1 x %2 %3、間隔 gap %4 %3、片 parts %5")
             .arg(QString::asprintf(qPrintable(length), use.Width), QString::asprintf(qPrintable(length), use.Height),
                  FContent.Unit.Name, QString::asprintf(qPrintable(length), use.Gap), parts.join(QStringLiteral(", "))));
    Text({kMargin, kMargin + 16}, 8,
         QStringLiteral("全体の歩留まり material used %1 %（%2 枚 sheets）").arg(use.Used(), 0, 'f', 1).arg(use.Sheets));
    // Below the sheet, the true-length table of the lines on its parts, as
    // many as a quarter of the page takes, then the title block.
    std::set<int> numbers;
    for (const TPartOnSheet& part : use.Parts)
        if (part.Sheet == sheet + 1)
            for (const int number : FContent.Sheets.Pieces[std::size_t(part.Part - 1)].BendNumbers)
                numbers.insert(number);
    std::vector<TBendLine> lines;
    for (const TBendLine& line : FContent.BendLines)
        if (numbers.contains(line.Number))
            lines.push_back(line);
    const double bottom = paper.height() - kMargin - 8, title = TitleBlockHeight();
    const double table = lines.empty() ? 0 : std::min(paper.height() / 4, 4 + kTableRow * double(lines.size() + 3) + 4);
    const double tableTop = bottom - title - table;
    if (!lines.empty()) {
        const std::size_t drawn = BendTable(lines, kMargin, tableTop, bottom - title - 5);
        if (drawn < lines.size())
            Text({kMargin, bottom - title - 1.5}, 6.5,
                 InLanguage(FContent.Language,
                            QStringLiteral("ほかの %1 本は %2 ページからの実長表にあります。").arg(lines.size() - drawn).arg(OverviewPages() + 1),
                            QStringLiteral("%1 more in the table from page %2.").arg(lines.size() - drawn).arg(OverviewPages() + 1)));
    }
    TitleBlock(kMargin + 1.5, bottom - title, paper.width() - kMargin, bottom);
    // The sheet to scale below the heading.
    const QRectF room(kMargin, kMargin + 22, paper.width() - 2 * kMargin, tableTop - 3 - (kMargin + 22));
    const double scale = std::min(room.width() / box.Width(), room.height() / box.Height());
    const QPointF at(room.left() + (room.width() - scale * box.Width()) / 2, room.top());
    InWorld(box.Left, box.Top, at, scale);
    FPainter.setBrush(Qt::NoBrush);
    FPainter.setPen(PenOf(TLineKind::Sheet, 1 / scale));
    FPainter.drawRect(QRectF(box.Left, box.Bottom, box.Width(), box.Height()));
    TPatternShape onSheet;
    for (const TPartOnSheet& part : use.Parts)
        if (part.Sheet == sheet + 1)
            onSheet.Pieces.push_back(FContent.Sheets.Pieces[std::size_t(part.Part - 1)]);
    PaintPattern(FPainter, onSheet, true, 1 / scale);
    for (const TPartOnSheet& part : use.Parts)
        if (part.Sheet == sheet + 1) {
            const TPiece& piece = FContent.Sheets.Pieces[std::size_t(part.Part - 1)];
            TBox cut;
            for (const TSegment& s : piece.Cut)
                cut.Add(s);
            // Several parts carry their number inside; one part is part 1.
            const TPoint2D label = use.Parts.size() > 1 && !piece.Texts.empty()
                                       ? piece.Texts.back().At
                                       : TPoint2D{(cut.Left + cut.Right) / 2, (cut.Bottom + cut.Top) / 2};
            Text({label.X, label.Y}, 12, QString::number(part.Part), Qt::AlignHCenter | Qt::AlignVCenter, true,
                 0, ColourOf(LineStyleOf(TLineKind::Text)));
        }
    OnPage();
    PageNumber(page, pages);
}

void TPdfPainter::OverviewPage(int page, int pages)
{
    OnPage();
    Text({kMargin, kMargin + 5}, 14, QStringLiteral("全体図（続き）　Overview, continued"), Qt::AlignLeft, true);
    Sheets(page);
    PageNumber(page, pages);
}

void TPdfPainter::Overview(int pages)
{
    const QSizeF paper = FTiling.Paper;
    OnPage();
    Text({kMargin, kMargin + 5}, 14, FContent.Title, Qt::AlignLeft, true);
    Sheets(1);
    const double y = FirstPageBox(paper).bottom() + 10;
    if (const int last = OverviewPages(); last > 1)
        Text({kMargin, y - 5}, 7,
             last == 2 ? QStringLiteral("全体図の続きは 2 ページにあります。The overview continues on page 2.")
                       : QStringLiteral("全体図の続きは 2〜%1 ページにあります。The overview continues on pages 2–%1.").arg(last));

    // The measurements and the assembly below.
    OnPage();
    const double left = kMargin, right = paper.width() / 2 + 5;
    Text({left, y}, 9, QStringLiteral("寸法 Measurements（単位 unit: %1）").arg(FContent.Unit.Name), Qt::AlignLeft, true);
    // As many lines in a column as end above the scale bar; the rest in
    // more columns across the left half.
    constexpr double kLine = 4.2;
    const double scaleBarTop = paper.height() - kMargin - 12;
    const int perColumn = std::max(1, int((scaleBarTop - 3 - y) / kLine));
    const int rows = int(FContent.Rows.size());
    const double columnWidth = (right - 5 - left) / std::max(1, (rows + perColumn - 1) / perColumn);
    for (int i = 0; i < rows; ++i)
        Text({left + columnWidth * (i / perColumn), y + kLine * (i % perColumn + 1)}, 7,
             RowLabel(FContent.Rows[std::size_t(i)], FContent.Language) + QStringLiteral(" = ") +
                 FContent.Rows[std::size_t(i)].TextWithUnit());
    const QStringList steps = {
        QStringLiteral("1. 実寸（100%）で印刷し、目盛りが %1 あることを確かめます。").arg(FContent.Unit.ScaleBarText),
        QStringLiteral("   Print at 100 % and check that the scale bar measures %1.").arg(FContent.Unit.ScaleBarText),
        QStringLiteral("2. 各ページの左と上の端を枠線で切り落とします。"),
        QStringLiteral("   Trim the left and top edges of each page at the frame."),
        QStringLiteral("3. 切った端を隣のページの破線に重ね、十字を合わせて貼ります。"),
        QStringLiteral("   Lay each trimmed edge on the neighbour's dashed line, crosses on crosses."),
        QStringLiteral("4. 行は上から A, B, C…、列は左から 1, 2, 3…。"),
        QStringLiteral("   Rows are letters from the top, columns numbers from the left."),
        QStringLiteral("5. 実線で切り、破線で折ります。"),
        QStringLiteral("   Cut along solid lines, fold along dashed lines."),
    };
    Text({right, y}, 9, QStringLiteral("組み立て方 How to assemble"), Qt::AlignLeft, true);
    for (int i = 0; i < steps.size(); ++i)
        Text({right, y + 4.2 * (i + 1)}, 6.5, steps[i]);
    if (FContent.Plan.Turned)
        Text({right, y + 4.2 * (steps.size() + 2)}, 6.5,
             QStringLiteral("型紙は 90° 回して配置しています。The pattern is turned by 90°."));
    TitleBlock(right, y + 4.2 * (steps.size() + 4), paper.width() - kMargin, scaleBarTop);

    const double bottom = paper.height() - kMargin - 6;
    ScaleBar(left, scaleBarTop);
    Text({left + FContent.Unit.ScaleBar + 8, bottom - 4}, 6.5,
         QStringLiteral("実寸（100%）で印刷してください。Print at 100 %."));
    PageNumber(1, pages);
}
}  // namespace

bool TPageTiling::IsPrinted(int row, int column) const
{
    return row >= 0 && column >= 0 && row < Rows && column < Columns && Printed[std::size_t(row * Columns + column)];
}

int TPageTiling::PrintedPages() const { return int(std::count(Printed.begin(), Printed.end(), true)); }

TBox TPageTiling::Cell(int row, int column) const
{
    TBox cell;
    cell.Left = FirstLeft + column * (Area.width() - kOverlap);
    cell.Right = cell.Left + Area.width();
    cell.Top = FirstTop - row * (Area.height() - kOverlap);
    cell.Bottom = cell.Top - Area.height();
    return cell;
}

TPdfContent PdfContent(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    const auto named = PaperNamed(options.Paper);
    if (!named)
        throw EPatternRejected(QStringLiteral("用紙 %1 はありません").arg(options.Paper), QStringLiteral("paper"));
    // The tiles carry the parts for tracing, without the sheets' edges.
    const TPatternShape worded = InWords(pattern.Shape, options.Language, pattern.TurnedOver);
    TPatternShape parts = worded;
    if (!parts.Sheets.empty()) {
        parts.Sheets.clear();
        parts.Extent = {};
        for (const TPiece& piece : parts.Pieces)
            parts.Extent.Add(ExtentOf(piece));
    }
    const auto plan = PlanPages(parts, *named);
    if (!plan || plan->Tiling.PrintedPages() > kMaxPages) {
        QString message = QStringLiteral("型紙が %1 ページに収まりません").arg(kMaxPages);
        QString english = QStringLiteral("The pattern needs more than %1 pages").arg(kMaxPages);
        if (plan) {
            message += QStringLiteral("（%1 で %2 ページ）").arg(named->Name).arg(plan->Tiling.PrintedPages());
            english += QStringLiteral(" (%1 of %2)").arg(plan->Tiling.PrintedPages()).arg(named->Name);
        }
        // The first larger paper that takes it, else pieces.
        for (const TPaper& other : Papers()) {
            const auto larger = other.Width * other.Height > named->Width * named->Height ? PlanPages(parts, other)
                                                                                          : std::nullopt;
            if (larger && larger->Tiling.PrintedPages() <= kMaxPages) {
                message += QStringLiteral("。用紙を %1 にすると %2 ページです。片の数を増やしても減ります")
                               .arg(other.Name)
                               .arg(larger->Tiling.PrintedPages());
                english += QStringLiteral(": %1 takes %2, or cut it into more pieces").arg(other.Name).arg(larger->Tiling.PrintedPages());
                throw EPatternRejected(message + u'。' + english, QStringLiteral("paper"));
            }
        }
        throw EPatternRejected(message + QStringLiteral("。片の数を増やしてください。") + english +
                                   QStringLiteral(": cut it into more pieces"),
                               QStringLiteral("paper"));
    }
    return {*plan,          PageSizeOf(*named), options.Unit,  pattern.Rows,     options.CutOnly, pattern.Title(),
            pattern.TitleBlock, worded,           pattern.Sheets, options.Language, pattern.BendLines};
}

QByteArray PatternPdf(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    return PdfOfPages(PdfContent(pattern, options));
}

QPageSize PageSizeOf(const TPaper& paper)
{
    // The standard size of that name: Qt knows each paper of the table by its size.
    return QPageSize(QPageSize::id(QSizeF(paper.Width, paper.Height), QPageSize::Millimeter, QPageSize::ExactMatch));
}

std::optional<TPagePlan> PlanPages(const TPatternShape& shape, const TPaper& named)
{
    const QPageSize paper = PageSizeOf(named);
    std::optional<TPagePlan> best;
    for (const bool turned : {false, true}) {
        // Its top-left corner at the origin: a near-cylinder lies 10^9 mm
        // from its apex, beyond what a PDF's numbers hold.
        const TPatternShape turnedOrNot = turned ? Turned(shape) : shape;
        const TPatternShape laid = Shifted(turnedOrNot, -turnedOrNot.Extent.Left, -turnedOrNot.Extent.Top);
        for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            const auto tiling = Tiling(laid, paper, orientation);
            if (tiling && (!best || tiling->PrintedPages() < best->Tiling.PrintedPages()))
                best = TPagePlan{*tiling, laid, turned};
        }
    }
    return best;
}

QString PageLabel(int row, int column) { return RowName(row) + QString::number(column + 1); }

QPageLayout PdfPageLayout(const TPdfContent& content)
{
    return QPageLayout(content.Paper, content.Plan.Tiling.Orientation, QMarginsF(), QPageLayout::Millimeter);
}

bool PaintPdfPages(QPagedPaintDevice& device, const TPdfContent& content)
{
    // Without a font that holds the digits Qt paints the texts as nothing:
    // pages without their numbers, which nobody should cut from.
    const QFontMetricsF metrics(TextFont(10), &device);
    if (!std::all_of(kDigits.begin(), kDigits.end(), [&](QChar digit) { return metrics.inFont(digit); }))
        throw Exception(QStringLiteral("数字を書けるフォントがないので、型紙の寸法を書けません。"
                                       "No installed font holds the digits: the pages would carry no numbers"));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    TPdfPainter pages(painter, content, device.logicalDpiX() / 25.4);
    const TPageTiling& tiling = content.Plan.Tiling;
    const int sheets = content.SheetUse ? content.SheetUse->Sheets : 0;
    const int count = pages.OverviewPages() + pages.TablePages() + sheets + tiling.PrintedPages();
    pages.Overview(count);
    int page = 1;
    while (page < pages.OverviewPages()) {
        if (!device.newPage())
            return false;
        pages.OverviewPage(++page, count);
    }
    for (int table = 0; table < pages.TablePages(); ++table) {
        if (!device.newPage())
            return false;
        pages.TablePage(table, ++page, count);
    }
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (!device.newPage())
            return false;
        pages.SheetPage(sheet, ++page, count);
    }
    for (int row = 0; row < tiling.Rows; ++row)
        for (int column = 0; column < tiling.Columns; ++column)
            if (tiling.IsPrinted(row, column)) {
                if (!device.newPage())
                    return false;
                pages.Tile(row, column, ++page, count);
            }
    return painter.end();
}

QByteArray PdfOfPages(const TPdfContent& content)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setPageLayout(PdfPageLayout(content));
        writer.setCreator(QStringLiteral("karvel-net"));
        writer.setTitle(content.Title.section(u'　', 0, 0));
        if (!PaintPdfPages(writer, content))
            throw Exception(QStringLiteral("型紙の PDF を作れません"));
    }
    return buffer.data();
}
