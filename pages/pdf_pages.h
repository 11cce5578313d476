// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern as a PDF at true size, tiled across pages of a paper size with
// a few millimetres of overlap.
//
// The first page shows the whole pattern reduced, with the grid of pages and
// their labels (rows A, B, ... from the top, columns 1, 2, ... from the
// left), the measurements with their unit, a scale bar at true size and how
// to put the pages together. The labels are at least 7 points high, apart
// and off the pattern's lines: each in its page's cell where the cells have
// room, else the rows' and columns' names at the grid's edges; a grid too
// large for those is cut into sheets, laid on the first page and, when they
// need more room, on pages of their own after it. Then one page for each
// cell of the grid that the pattern reaches, each with its label, the names
// of its neighbours at its edges, alignment marks where it meets them and
// the scale bar. Parts laid out on stock sheets get a page for each sheet
// after the overview, the sheet to scale with its parts numbered.
//
//   +---------------+   The frame is where a page is trimmed; the dashed
//   | +-----------+ |   line kOverlap inside it is where the trimmed edge of
//   | |   area  : | |   the neighbour is laid, the crosses meeting.
//   | +-----------+ |
//   |  A1  [scale]  |
//   +---------------+

#include "pattern/choices.h"
#include "pattern/measurements.h"
#include "pattern/pattern_files.h"
#include "pattern/pattern_shape.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

struct TPageTiling {
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QSizeF Paper;    // mm, as the page stands
    QRectF Area;     // the drawing area on every page, mm from the top-left corner
    int Columns = 0, Rows = 0;
    // The world point (mm) at the top-left corner of page A1's area; the
    // next page starts one area less the overlap further.
    double FirstLeft = 0, FirstTop = 0;
    std::vector<bool> Printed;  // row by row: whether the pattern reaches that page
    static constexpr double kOverlap = 6;

    bool IsPrinted(int row, int column) const;
    int PrintedPages() const;
    TBox Cell(int row, int column) const;  // the world box of a page's area
};

// The shape as it lies on the pages: turned a quarter turn where that needs
// fewer pages.
struct TPagePlan {
    TPageTiling Tiling;
    TPatternShape Shape;
    bool Turned = false;
};

// The way of laying the pattern on the paper that prints the fewest pages
// (upright and portrait on a tie), however many; nothing when the pattern
// spans more than kMaxPages pages both across and down, too many to count.
std::optional<TPagePlan> PlanPages(const TPatternShape& shape, const TPaper& paper);

QPageSize PageSizeOf(const TPaper& paper);

// "A1" for the top-left page: rows are letters (A ... Z, AA ...), columns numbers.
QString PageLabel(int row, int column);

struct TPdfContent {
    TPagePlan Plan;
    QPageSize Paper;
    TLengthUnit Unit;
    std::vector<TMeasurementRow> Rows;
    bool CutOnly = false;  // the pages carry the cut lines of the pattern alone
    QString Title = TPreparedPattern().Title();  // in Japanese, then in English after an ideographic space
    QStringList TitleBlock;  // pattern/title_block.h
    // Parts laid out on stock sheets: one page for each sheet, to scale,
    // before the tiles, which show the parts without the sheets.
    TPatternShape Sheets;
    std::optional<TSheetUse> SheetUse;
    TLanguage Language = TLanguage::Both;  // of the rows' labels; the shapes' labels are in it already
    // The true-length table: on pages of its own after the overview, and
    // on each sheet's page the lines of the parts on it.
    std::vector<TBendLine> BendLines;
};

// The paper and its orientation, without margins: the pages are drawn from
// the paper's corner.
QPageLayout PdfPageLayout(const TPdfContent& content);

// Paints every page, first page included, on a PDF writer or a printer set
// to PdfPageLayout at 100 %. False when the device refuses a page; an error,
// before any page, when no font holds the digits.
bool PaintPdfPages(QPagedPaintDevice& device, const TPdfContent& content);

// The PDF's bytes. Raises an error when a page could not be painted.
QByteArray PdfOfPages(const TPdfContent& content);

// The PDF's pages laid out for a pattern and its options; EPatternRejected
// when they would be more than kMaxPages.
TPdfContent PdfContent(const TPreparedPattern& pattern, const TPatternOptions& options);

// The PDF's bytes for a pattern: PdfOfPages(PdfContent(...)).
QByteArray PatternPdf(const TPreparedPattern& pattern, const TPatternOptions& options);
