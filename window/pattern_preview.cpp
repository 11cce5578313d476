// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_preview.h"

#include <QGestureEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
// Draws the pattern in a widget and turns wheel, mouse, key and pinch input into a zoom, a pan and
// a sheet number. SetPattern takes the shape and makes the boxes that painting a single sheet
// reads. Each paint asks WorldToWidget for its transform, which fits the box from Shown() to the
// widget and then applies FZoom and FPan. The input handlers change that state and ask for a
// repaint instead of painting, and OnSheet tells the owner when the sheet shown or the number of
// sheets changes.
constexpr int kMargin = 12;  // pixels round the pattern
constexpr double kMostZoom = 1000, kLeastZoom = 0.05;
}  // namespace

TPatternPreview::TPatternPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("preview"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(240, 200);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    grabGesture(Qt::PinchGesture);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void TPatternPreview::SetPattern(std::optional<TPatternShape> shape, bool cutOnly)
{
    const int sheets = SheetCount();
    // The boxes belong to the shape about to be replaced, so they go first and are made again once
    // the new shape is in place in FShape.
    FBoxes.reset();
    FShape = std::move(shape);
    FCutOnly = cutOnly;
    if (FShape)
        FBoxes = std::make_unique<TPatternBoxes>(*FShape);
    // With sheet 4 shown and 3 sheets left, this gives 2. Without sheets the upper bound is 0, not
    // -1, so clamp keeps a valid range.
    FSheet = std::clamp(FSheet, 0, std::max(0, SheetCount() - 1));
    if (SheetCount() != sheets && OnSheet)
        OnSheet();
    update();
}

void TPatternPreview::SetSheet(int sheet)
{
    sheet = std::clamp(sheet, 0, std::max(0, SheetCount() - 1));
    if (sheet == FSheet)
        return;
    FSheet = sheet;
    Fit();
    if (OnSheet)
        OnSheet();
}

// Needs FShape: callers look first, since even the extent is read from it.
TBox TPatternPreview::Shown() const { return SheetCount() > 0 ? FShape->Sheets[std::size_t(FSheet)] : FShape->Extent; }

QTransform TPatternPreview::WorldToWidget() const
{
    // Written as a negated "greater than" so that NaN sizes are caught too. The empty transform is
    // the identity, which paintEvent takes as nothing to draw.
    if (!FShape || !(Shown().Width() > 0 && Shown().Height() > 0))
        return {};
    const TBox box = Shown();
    const double width = std::max(1, this->width() - 2 * kMargin), height = std::max(1, this->height() - 2 * kMargin);
    // A widget of 480 × 400 leaves 456 × 376 inside the margins; a box of 912 × 376 then fits at
    // min(0.5, 1) = 0.5.
    const double scale = std::min(width / box.Width(), height / box.Height()) * FZoom;
    // The box's centre at the widget's, moved by the pan.
    const double x = this->width() / 2.0 + FPan.x() - (box.Left + box.Right) / 2 * scale;
    const double y = this->height() / 2.0 + FPan.y() + (box.Bottom + box.Top) / 2 * scale;
    // Y up in the world, down on the screen.
    return QTransform(scale, 0, 0, -scale, x, y);
}

void TPatternPreview::ZoomAt(QPointF at, double factor)
{
    const double zoom = std::clamp(FZoom * factor, kLeastZoom, kMostZoom);
    // The factor that was really applied: at the largest zoom it becomes 1, so the pan below stays
    // put instead of drifting.
    factor = zoom / FZoom;
    FZoom = zoom;
    // The point under at stays there.
    const QPointF centre(width() / 2.0, height() / 2.0);
    // With at 100 right of the centre, a pan of 20 and a factor of 2, the pan becomes 100 - 80 * 2
    // = -60; the point, now 160 from the picture's centre, is at 100 again.
    FPan = at - centre - (at - centre - FPan) * factor;
    update();
}

void TPatternPreview::Fit()
{
    FZoom = 1;
    FPan = {};
    update();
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
    // resolution; the numbers are as tall as on paper at any zoom, the labels to scale.
    const double pixelsPerMm = logicalDpiX() / 25.4;
    // World millimetres per millimetre on paper: at 96 dpi (3.78 pixels per mm) and 0.5 pixels per
    // world mm it is 7.56.
    const double penScale = pixelsPerMm / toWidget.m11();
    const TBox shown = Shown();
    if (SheetCount() > 0 && !FCutOnly) {
        QPen sheet(QColor(0x99, 0x99, 0x99));
        sheet.setCosmetic(true);
        painter.setPen(sheet);
        painter.drawRect(QRectF(shown.Left, shown.Bottom, shown.Width(), shown.Height()));
    }
    if (SheetCount() > 0)
        PaintPattern(painter, *FBoxes, shown, FCutOnly, penScale, 1);
    else
        PaintPattern(painter, *FShape, FCutOnly, penScale, 1);
}

void TPatternPreview::wheelEvent(QWheelEvent* event)
{
    // A notch of the wheel (120) zooms by a fifth.
    ZoomAt(event->position(), std::pow(1.2, event->angleDelta().y() / 120.0));
    event->accept();
}

void TPatternPreview::mousePressEvent(QMouseEvent* event)
{
    FDragFrom = event->position();
    setFocus(Qt::MouseFocusReason);
}

void TPatternPreview::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    FPan += event->position() - FDragFrom;
    // Moves on with each event, so that the next one adds only its own step to the pan.
    FDragFrom = event->position();
    update();
}

void TPatternPreview::keyPressEvent(QKeyEvent* event)
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    case Qt::Key_0:
        Fit();
        break;
    case Qt::Key_Plus:
        ZoomAt(centre, 1.2);
        break;
    case Qt::Key_Minus:
        ZoomAt(centre, 1 / 1.2);
        break;
    case Qt::Key_PageDown:
        SetSheet(FSheet + 1);
        break;
    case Qt::Key_PageUp:
        SetSheet(FSheet - 1);
        break;
    default:
        // The base class ignores keys it has no use for, which lets them reach the dialog, such as
        // Esc to close it.
        QWidget::keyPressEvent(event);
    }
}

bool TPatternPreview::event(QEvent* event)
{
    // A touchpad's pinch (Wayland, macOS) or a touch screen's.
    if (event->type() == QEvent::NativeGesture) {
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            ZoomAt(gesture->position(), 1 + gesture->value());
            return true;
        }
    }
    if (event->type() == QEvent::Gesture)
        if (auto* pinch = static_cast<QPinchGesture*>(static_cast<QGestureEvent*>(event)->gesture(Qt::PinchGesture))) {
            ZoomAt(mapFromGlobal(pinch->centerPoint()), pinch->scaleFactor());
            return true;
        }
    return QWidget::event(event);
}
