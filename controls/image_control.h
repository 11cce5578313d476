// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image control: a widget showing a bitmap that is created at the first
// access to its canvas, at the control's size of that moment, and never
// resized or recreated. It is shown unscaled from the control's top-left
// corner and cut off where the control is smaller. Width and Height are the
// control's, not the bitmap's.

#include "canvas/canvas.h"
#include "controls/controls.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;
using TMouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;

class TImage : public QWidget {
public:
    explicit TImage(QWidget* owner);
    ~TImage() override;

    // Places the control on parent, where it shows with the parent, as every
    // control of the platform is visible unless hidden.
    void SetParent(QWidget* parent);

    int Width() const { return width(); }
    int Height() const { return height(); }

    TCanvas* Canvas();
    // The bitmap, or a null image before the first canvas access.
    const QImage& Bitmap();

    // Writes the picture as a Windows bitmap file, replacing a file of that
    // name only once the whole file is written (EFCreateError otherwise).
    void SaveToFile(const QString& fileName);

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage FBitmap;
    std::unique_ptr<TCanvas> FCanvas;
    // Drawing asks for one repaint, however many lines it draws before it.
    bool FRepaintPending = false;
};
