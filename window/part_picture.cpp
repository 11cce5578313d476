// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/part_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Keeps the part as a finished image, so that a repaint only copies pixels. A new part, a new size
// or a turned view goes through Redraw, which draws the model or the message into FImage and then
// asks for the repaint. Dragging, a double click and Home change FView alone. SetPart leaves FView
// as it is, so the part keeps its turn while the numbers change.
const QString kNoPart = QStringLiteral("型紙を作れないあいだは、形の図もありません。");
}  // namespace

TPartPicture::TPartPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("part-picture"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(240, 200);
    // A click gives it the keys, for Home; Tab passes it by.
    setFocusPolicy(Qt::ClickFocus);
    setToolTip(QStringLiteral("ドラッグで回転、ダブルクリックか Home で元の向き"));
    // Qt doesn't clear the background first, so paintEvent has to cover its whole area; it can
    // because Redraw keeps FImage at the widget's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPartPicture::SetPart(const TPreparedPattern* pattern, const TShapeKind& kind,
                           const QMap<QString, QString>& texts, const TPatternOptions& options)
{
    // Emptied first, so that without a pattern the old part is gone and Redraw takes the message's
    // branch.
    FModel.reset();
    if (pattern)
        FModel = PartModel(kind, texts, *pattern, options);
    Redraw();
}

void TPartPicture::Redraw()
{
    if (FImage.size() != size())
        FImage = QImage(size(), QImage::Format_RGB32);
    if (FModel)
        FLabels = PaintPart(FImage, *FModel, FView);
    else {
        FLabels.clear();
        PaintPartMessage(FImage, kNoPart);
    }
    update();
}

void TPartPicture::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), FImage, event->rect());
}

void TPartPicture::resizeEvent(QResizeEvent*) { Redraw(); }

void TPartPicture::mousePressEvent(QMouseEvent* event) { FDragFrom = event->position(); }

void TPartPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Drag gets the step since the last event, so FDragFrom has to follow: pressed at x 100 and
    // moved to 110, then 125, it gets 10 and 15.
    FView.Drag(event->position() - FDragFrom);
    FDragFrom = event->position();
    Redraw();
}

void TPartPicture::mouseDoubleClickEvent(QMouseEvent*)
{
    FView.Reset();
    Redraw();
}

void TPartPicture::keyPressEvent(QKeyEvent* event)
{
    // Other keys go to QWidget, which passes them on to the parent.
    if (event->key() != Qt::Key_Home)
        return QWidget::keyPressEvent(event);
    FView.Reset();
    Redraw();
}
