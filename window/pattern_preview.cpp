// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_preview.h"

#include "pages/pattern_painter.h"

#include <QPainter>
#include <algorithm>

namespace {
constexpr int kMargin = 12;  // pixels round the pattern
}  // namespace

TPatternPreview::TPatternPreview(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(240, 200);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void TPatternPreview::SetPattern(std::optional<TPatternShape> shape, bool cutOnly)
{
    FShape = std::move(shape);
    FCutOnly = cutOnly;
    update();
}

QTransform TPatternPreview::WorldToWidget() const
{
    if (!FShape || !(FShape->Extent.Width() > 0 && FShape->Extent.Height() > 0))
        return {};
    const TBox& box = FShape->Extent;
    const double width = std::max(1, this->width() - 2 * kMargin), height = std::max(1, this->height() - 2 * kMargin);
    const double scale = std::min(width / box.Width(), height / box.Height());
    const double left = kMargin + (width - box.Width() * scale) / 2, top = kMargin + (height - box.Height() * scale) / 2;
    // Y up in the world, down on the screen.
    return QTransform(scale, 0, 0, -scale, left - box.Left * scale, top + box.Top * scale);
}

void TPatternPreview::paintEvent(QPaintEvent*)
{
    const QTransform toWidget = WorldToWidget();
    if (toWidget.isIdentity())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(toWidget);
    // A pen of 1 mm on paper is as wide here as a millimetre at the screen's
    // resolution, and the texts keep their size against the pattern.
    const double pixelsPerMm = logicalDpiX() / 25.4;
    const double penScale = pixelsPerMm / toWidget.m11();
    QPen sheet(QColor(0x99, 0x99, 0x99));
    sheet.setCosmetic(true);
    painter.setPen(sheet);
    for (const TBox& box : FShape->Sheets)
        painter.drawRect(QRectF(box.Left, box.Bottom, box.Width(), box.Height()));
    PaintPattern(painter, *FShape, FCutOnly, penScale);
}
