// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern window's picture of the pattern as it would be written: every
// piece with its kinds of line and texts (pages/pattern_painter.h), and the
// stock sheets as thin grey boxes, scaled to fit the widget.

#include "pattern/pattern_shape.h"

#include <QTransform>
#include <QWidget>
#include <optional>

class TPatternPreview : public QWidget {
public:
    explicit TPatternPreview(QWidget* parent);

    // The pattern to show; nothing leaves the picture empty.
    void SetPattern(std::optional<TPatternShape> shape, bool cutOnly);
    const std::optional<TPatternShape>& Pattern() const { return FShape; }

    // World millimetres (Y up) to the widget's pixels, the pattern's extent
    // centred with a margin.
    QTransform WorldToWidget() const;

    QSize sizeHint() const override { return {480, 400}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<TPatternShape> FShape;
    bool FCutOnly = false;
};
