// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern window's picture of the part in space (pages/part_painter.h),
// beside the pattern's: turned by dragging, back to the default view by a
// double click or Home; while the pattern can't be made, a line saying so.

#include "pages/part_painter.h"

#include <QImage>
#include <QWidget>
#include <optional>

class TPartPicture : public QWidget {
public:
    explicit TPartPicture(QWidget* parent);

    // The part of the pattern made of kind's fields' texts with options;
    // no pattern shows the message.
    void SetPart(const TPreparedPattern* pattern, const TShapeKind& kind, const QMap<QString, QString>& texts,
                 const TPatternOptions& options);

    const std::optional<TPartModel>& Model() const { return FModel; }
    const TPartView& View() const { return FView; }
    const std::vector<TPartLabel>& Labels() const { return FLabels; }
    // The picture as drawn last, of the widget's size.
    const QImage& Picture() const { return FImage; }

    QSize sizeHint() const override { return {380, 400}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Redraw();

    std::optional<TPartModel> FModel;
    TPartView FView;
    QPointF FDragFrom;
    QImage FImage;
    std::vector<TPartLabel> FLabels;
};
