// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/image_control.h"

#include "controls/application.h"
#include "platform/errors.h"
#include "platform/save_file.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <sys/mman.h>

namespace {
constexpr int kDotsPerMeterAt96Dpi = 3780;

// A 32-bit bitmap whose pixels lie in 2 MiB-aligned memory advised for
// transparent huge pages: its first fill then takes one page fault per 2 MiB
// instead of one per 4 KiB, which is most of a fresh window's first picture.
// Without such memory, QImage's own.
QImage NewBitmap(int width, int height)
{
    constexpr std::size_t kHuge = std::size_t(2) << 20;
    const std::size_t bytesPerLine = std::size_t(width) * 4;
    const std::size_t rounded = (bytesPerLine * std::size_t(height) + kHuge - 1) / kHuge * kHuge;
    void* memory = std::aligned_alloc(kHuge, rounded);
    if (!memory)
        return QImage(width, height, QImage::Format_RGB32);
    madvise(memory, rounded, MADV_HUGEPAGE);
    return QImage(static_cast<uchar*>(memory), width, height, qsizetype(bytesPerLine), QImage::Format_RGB32,
                  [](void* m) { std::free(m); }, memory);
}

TMouseButton ButtonOf(Qt::MouseButton b)
{
    return b == Qt::RightButton ? mbRight : b == Qt::MiddleButton ? mbMiddle : mbLeft;
}
}  // namespace

// The platform's default size of a new image control.
TImage::TImage(QWidget* owner) : QWidget(owner)
{
    resize(105, 105);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TImage::~TImage() = default;

void TImage::SetParent(QWidget* parent)
{
    setParent(parent);
    setVisible(true);
}

TCanvas* TImage::Canvas()
{
    if (!FCanvas) {
        FBitmap = NewBitmap(std::max(1, width()), std::max(1, height()));
        FBitmap.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
        FBitmap.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
        FBitmap.fill(Qt::white);
        FCanvas = std::make_unique<TCanvas>(FBitmap, [this] {
            if (!FRepaintPending) {
                FRepaintPending = true;
                update();
            }
        });
    }
    return FCanvas.get();
}

const QImage& TImage::Bitmap()
{
    if (FCanvas)
        FCanvas->Flush();
    return FBitmap;
}

void TImage::SaveToFile(const QString& fileName)
{
    Canvas();
    // The platform's one message for any file it could not write.
    try {
        SaveFile(fileName, [this](QIODevice& file) { return Bitmap().save(&file, "BMP"); });
    } catch (const EFCreateError&) {
        throw EFCreateError(fileName);
    }
}

void TImage::paintEvent(QPaintEvent* event)
{
    FRepaintPending = false;
    QPainter p(this);
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    if (FCanvas)
        p.drawImage(QPoint(0, 0), Bitmap());
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) {
        const QPoint pos = event->position().toPoint();
        Application->Guarded([&] { OnMouseDown(this, ButtonOf(event->button()), event->modifiers(), pos.x(), pos.y()); });
    }
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        const QPoint pos = event->position().toPoint();
        Application->Guarded([&] { OnMouseMove(this, event->modifiers(), pos.x(), pos.y()); });
    }
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp) {
        const QPoint pos = event->position().toPoint();
        Application->Guarded([&] { OnMouseUp(this, ButtonOf(event->button()), event->modifiers(), pos.x(), pos.y()); });
    }
}
