#pragma once
// The pattern as a PDF at true size, tiled across pages of a paper size with
// a few millimetres of overlap. Every page carries its grid label (rows A, B,
// ..., columns 1, 2, ...), alignment marks where it meets its neighbours and
// a scale bar to check the print with a ruler; the first page also carries
// the table of measurements.

#include "pattern/length_unit.h"
#include "pattern/measurements.h"
#include "pattern/pattern_shape.h"

#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

// A4, A3 or Letter; nothing for any other name.
std::optional<QPageSize> PaperNamed(const QString& name);

struct TPageTiling {
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QSizeF Paper;    // mm, as the page stands
    QRectF Area;     // the drawing area on every page, mm from the top-left corner
    int Columns = 0, Rows = 0;
    // The world point (mm) at the top-left corner of page A1's area; the
    // next page starts one area less the overlap further.
    double FirstLeft = 0, FirstTop = 0;
    static constexpr double kOverlap = 6;
};

inline constexpr int kMaxPages = 500;

// The orientation that needs fewer pages (portrait on a tie); nothing when
// the pattern would take more than kMaxPages pages.
std::optional<TPageTiling> PlanPages(const TPatternShape& shape, const QPageSize& paper);

// "A1" for the top-left page: rows are letters (A ... Z, AA ...), columns numbers.
QString PageLabel(int row, int column);

// Raises EFCreateError when the file cannot be written whole.
void WritePdfPattern(const QString& fileName, const TPatternShape& shape, const TPageTiling& tiling,
                     const QPageSize& paper, const TLengthUnit& unit, const std::vector<TMeasurementRow>& rows);
