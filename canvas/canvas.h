// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The canvas of an image control: pen, brush, font and a current position
// over a 32-bit bitmap. Drawing is aliased, so that a line drawn in a colour
// is exactly that colour and a border fill can find it.

#include "canvas/colors.h"
#include "canvas/flood_fill.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum TBrushStyle { bsSolid = 0, bsClear = 1 };

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// One drawing call as the canvas received it, for tests that check the exact
// order of drawing. Color is the pen colour of a line, the font colour of a
// text and the border or surface colour of a flood fill.
struct TCanvasCall {
    enum TKind { MoveTo, LineTo, TextOut, FloodFill } Kind;
    int X = 0;
    int Y = 0;
    TColor Color = clBlack;
    int PenWidth = 1;
    QString Text;
    TFillStyle Style = fsSurface;
    TColor BrushColor = clWhite;
    friend bool operator==(const TCanvasCall&, const TCanvasCall&) = default;
};

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TPen {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor c) { FColor = c; }
    int Width() const { return FWidth; }
    void SetWidth(int w) { FWidth = w; }

private:
    TColor FColor = clBlack;
    int FWidth = 1;
};

class TBrush {
public:
    TColor Color() const { return FColor; }
    // A clear brush becomes solid when it is given a colour.
    void SetColor(TColor c)
    {
        FColor = c;
        if (FStyle == bsClear)
            FStyle = bsSolid;
    }
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle s) { FStyle = s; }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

class TFont {
public:
    int Size() const { return FSize; }  // points, at 96 pixels per inch
    void SetSize(int points) { FSize = points; }
    TColor Color() const { return FColor; }
    void SetColor(TColor c) { FColor = c; }
    // The face and pixel size that Qt draws with, and their metrics,
    // resolved once for each size.
    const QFont& ToQFont() const;
    const QFontMetrics& Metrics() const;
    // The advance width of text in pixels. The last text's is kept: placing
    // a text measures it and writing it measures it again.
    int Advance(const QString& text) const;

private:
    void Resolve() const;

    int FSize = 8;
    TColor FColor = clBlack;
    mutable int FResolvedSize = -1;
    mutable QFont FQFont;
    mutable std::optional<QFontMetrics> FMetrics;
    mutable QString FMeasured;
    mutable int FMeasuredAdvance = 0;
};

class TCanvas {
public:
    explicit TCanvas(QImage& bitmap, std::function<void()> changed);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    TPoint PenPos() const { return FPenPos; }
    void MoveTo(int x, int y);
    // Draws with the pen from the current position to (x, y), which becomes
    // the current position. Wide pens have round ends.
    void LineTo(int x, int y);

    TRect ClipRect() const;
    // Fills rect with the brush colour unless the brush is clear.
    void FillRect(const TRect& rect);

    int TextWidth(const QString& text);
    int TextHeight(const QString& text);
    // Writes text with its top-left corner at (x, y) in the font colour, on
    // the brush colour when the brush is solid; the current position moves
    // to the right end of the text's top edge.
    void TextOut(int x, int y, const QString& text);

    // The colour of a pixel; clInvalidPixel outside the bitmap.
    TColor Pixel(int x, int y);
    void FloodFill(int x, int y, TColor color, TFillStyle style);

    // Records every later call in trace (nullptr stops recording).
    void SetTrace(std::vector<TCanvasCall>* trace) { FTrace = trace; }

    // Finishes pending painting so that the bitmap's bytes are current.
    void Flush();

private:
    QPainter& Painter();
    void Changed() { FChanged(); }

    QImage& FBitmap;
    std::function<void()> FChanged;
    std::unique_ptr<QPainter> FPainter;
    void Record(TCanvasCall call)
    {
        if (FTrace)
            FTrace->push_back(std::move(call));
    }

    TPoint FPenPos;
    std::vector<TCanvasCall>* FTrace = nullptr;
};
