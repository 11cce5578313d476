// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/canvas.h"

#include "platform/extended.h"
#include "canvas/fonts.h"
#include "canvas/line_raster.h"

#include <QFontMetrics>

void TFont::Resolve() const
{
    // Only a changed size rebuilds the font; a size of 11 gives (1056 + 36) / 72 = 15 pixels.
    if (FResolvedSize == FSize)
        return;
    // Points at 96 pixels per inch, rounded as the platform's MulDiv does.
    FQFont = MakeFont(kProportionalGothic, (FSize * 96 + 36) / 72);
    FMetrics.emplace(FQFont);
    // The kept width belongs to the old font. Empty text with width 0 is a true pair, so the cache
    // needs no separate flag for being empty.
    FMeasured = QString();
    FMeasuredAdvance = 0;
    FResolvedSize = FSize;
}

const QFont& TFont::ToQFont() const
{
    Resolve();
    return FQFont;
}

const QFontMetrics& TFont::Metrics() const
{
    Resolve();
    return *FMetrics;
}

int TFont::Advance(const QString& text) const
{
    Resolve();
    // Remembers one text, so that asking for a width and then drawing the same text measures it
    // once.
    if (text != FMeasured) {
        FMeasuredAdvance = FMetrics->horizontalAdvance(text);
        FMeasured = text;
    }
    return FMeasuredAdvance;
}

TCanvas::TCanvas(QImage& bitmap, std::function<void()> changed)
    : FBitmap(bitmap), FChanged(std::move(changed))
{
}

TCanvas::~TCanvas() = default;

QPainter& TCanvas::Painter()
{
    if (!FPainter) {
        FPainter = std::make_unique<QPainter>(&FBitmap);
        FPainter->setRenderHint(QPainter::Antialiasing, false);
    }
    return *FPainter;
}

// Ends the painter before code that works on the bitmap directly; the next Painter() call makes a
// new one. Its font and pen go with it, which is why TextOut sets both each time.
void TCanvas::Flush() { FPainter.reset(); }

void TCanvas::MoveTo(int x, int y)
{
    Record({TCanvasCall::MoveTo, x, y, Pen.Color(), Pen.Width(), {}, fsSurface, Brush.Color()});
    FPenPos = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
    Record({TCanvasCall::LineTo, x, y, Pen.Color(), Pen.Width(), {}, fsSurface, Brush.Color()});
    // The painter, kept for texts, writes straight into the same pixels, so
    // lines need not wait for it.
    DrawLine(FBitmap, FPenPos.X, FPenPos.Y, x, y, ColorToRgb(Pen.Color()), Pen.Width());
    FPenPos = {x, y};
    Changed();
}

TRect TCanvas::ClipRect() const { return {0, 0, FBitmap.width(), FBitmap.height()}; }

void TCanvas::FillRect(const TRect& rect)
{
    if (Brush.Style() == bsClear)
        return;
    const QRgb rgb = ColorToRgb(Brush.Color());
    // A rectangle covering the whole bitmap takes the direct fill, without a painter.
    if (rect.Left <= 0 && rect.Top <= 0 && rect.Right >= FBitmap.width() && rect.Bottom >= FBitmap.height()) {
        Flush();
        FBitmap.fill(rgb);
    } else {
        // Right and Bottom lie just outside the rectangle, but QRect includes both its corners:
        // Left 10 and Right 20 paint columns 10 to 19.
        Painter().fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)),
                           QColor::fromRgb(rgb));
    }
    Changed();
}

int TCanvas::TextWidth(const QString& text) { return Font.Advance(text); }

int TCanvas::TextHeight(const QString& text)
{
    Q_UNUSED(text);
    return Font.Metrics().height();
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    Record({TCanvasCall::TextOut, x, y, Font.Color(), Pen.Width(), text, fsSurface, Brush.Color()});
    const QFont& font = Font.ToQFont();
    const QFontMetrics& metrics = Font.Metrics();
    const int w = Font.Advance(text);
    QPainter& p = Painter();
    if (Brush.Style() == bsSolid)
        p.fillRect(x, y, w, metrics.height(), QColor::fromRgb(ColorToRgb(Brush.Color())));
    p.setFont(font);
    p.setPen(QColor::fromRgb(ColorToRgb(Font.Color())));
    // y is the top of the text, while drawText wants the baseline, hence the ascent.
    p.drawText(x, y + metrics.ascent(), text);
    Changed();
    // The pen ends at the text's right edge: x 50 and width 30 leave it at 80, where a following
    // LineTo starts.
    FPenPos = {CheckedAdd(x, w), y};
}

TColor TCanvas::Pixel(int x, int y)
{
    if (x < 0 || y < 0 || x >= FBitmap.width() || y >= FBitmap.height())
        return clInvalidPixel;
    Flush();
    return RgbToColor(FBitmap.pixel(x, y));
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style)
{
    Record({TCanvasCall::FloodFill, x, y, color, Pen.Width(), QString(), style, Brush.Color()});
    // The fill works on the image itself, so the painter has to end first. The colour it paints is
    // the brush's; the color argument is passed on with the style.
    Flush();
    FloodFillImage(FBitmap, x, y, color, style, Brush.Color());
    Changed();
}
