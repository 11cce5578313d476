// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern window's picture of the pattern as it would be written: every
// piece with its kinds of line (pages/pattern_painter.h), its numbers as tall
// on the screen as on paper whatever the scale, its labels to scale inside it, and the stock sheets as thin
// grey boxes, one sheet at a time. The wheel (or a pinch) zooms about the
// pointer, dragging pans, 0 fits the pattern or the sheet to the widget
// again, Page Down and Page Up step through the sheets. With cut lines only
// it shows what the file holds: the cut outlines alone.

#include "pages/pattern_painter.h"
#include "pattern/pattern_shape.h"

#include <QTransform>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class TPatternPreview : public QWidget {
public:
    explicit TPatternPreview(QWidget* parent);

    // The pattern to show; nothing leaves the picture empty. The zoom and
    // the sheet shown stay while the pattern is typed; a sheet no longer
    // there gives the last one.
    void SetPattern(std::optional<TPatternShape> shape, bool cutOnly);
    const std::optional<TPatternShape>& Pattern() const { return FShape; }

    // World millimetres (Y up) to the widget's pixels: the sheet shown, or
    // the pattern's extent, centred with a margin, then zoomed and panned.
    QTransform WorldToWidget() const;

    int SheetCount() const { return FShape ? int(FShape->Sheets.size()) : 0; }
    int Sheet() const { return FSheet; }  // from 0
    void SetSheet(int sheet);
    // Called when the sheet shown or their number changes.
    std::function<void()> OnSheet;

    // The picture zoomed by factor about a point of the widget.
    void ZoomAt(QPointF at, double factor);
    void Fit();

    QSize sizeHint() const override { return {480, 400}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    // What fills the widget before zooming: the sheet shown or the extent.
    TBox Shown() const;

    std::optional<TPatternShape> FShape;
    std::unique_ptr<TPatternBoxes> FBoxes;  // of FShape, for a sheet's parts
    bool FCutOnly = false;
    int FSheet = 0;
    double FZoom = 1;      // times the fit
    QPointF FPan;          // pixels the picture is moved by
    QPointF FDragFrom;
};
