// SPDX-License-Identifier: GPL-3.0-or-later
// The image control and its canvas, on real bitmaps.

#include "canvas/fonts.h"
#include "controls/form.h"
#include "controls/image_control.h"
#include "screen_colors.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include <set>

namespace {

// Draws on a real bitmap through the canvas and reads the pixels back, with further tests for
// colour words and fonts. The fixture shows a 300 x 200 form and aligns the image to it before
// asking for the canvas, because the bitmap keeps the size the control has when it is made. Shown
// and ColorsIn drop the alpha, so comparing one set of colours shows both that something was drawn
// and that nothing strayed or blended.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(300, 200);
        form.show();  // a hidden widget gets its resize events only when shown
        image = new TImage(&form);
        SetAlign(image, alClient);
        canvas = image->Canvas();
    }

    ScreenRgb Shown(int x, int y) { return ShownAt(*image, x, y); }

    // Right and bottom are excluded, as in FillRect, so the same four numbers describe a filled
    // area and its check.
    std::set<ScreenRgb> ColorsIn(int left, int top, int right, int bottom)
    {
        std::set<ScreenRgb> colors;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                colors.insert(Shown(x, y));
        return colors;
    }

    TForm form;
    TImage* image = nullptr;
    TCanvas* canvas = nullptr;
};

TEST_F(CanvasTest, BitmapIsMadeOnceAtTheControlsSizeOfThatMoment)
{
    EXPECT_EQ(image->Bitmap().size(), QSize(300, 200));
    // The control follows the form to 100 x 400 while the bitmap stays 300 x 200. Pixel (299, 199)
    // is therefore still readable, though it lies beyond the control's new width.
    form.resize(100, 400);
    EXPECT_EQ(image->Width(), 100);
    EXPECT_EQ(image->Height(), 400);
    EXPECT_EQ(image->Canvas(), canvas);
    EXPECT_EQ(image->Bitmap().size(), QSize(300, 200));
    EXPECT_EQ(Shown(299, 199), kWhite);
    // Outside the bitmap a pixel read answers all bits set.
    EXPECT_EQ(canvas->Pixel(300, 0), 0xFFFFFFFFu);
    // White as a colour word is 0xFFFFFF, so this answer cannot be mistaken for a white pixel.
    EXPECT_EQ(canvas->Pixel(0, -1), 0xFFFFFFFFu);
}

TEST_F(CanvasTest, ClearBrushTakesSolidStyleWithAColourAndFillsNothing)
{
    canvas->Brush.SetStyle(bsClear);
    canvas->FillRect(canvas->ClipRect());
    EXPECT_EQ(ColorsIn(0, 0, 300, 200), std::set<ScreenRgb>{kWhite});
    // Setting a colour makes the brush solid again. Code that wants a clear brush must set the
    // style after the colour.
    canvas->Brush.SetColor(clRed);
    EXPECT_EQ(canvas->Brush.Style(), bsSolid);
    // Fills columns 10 to 29 and rows 20 to 24; the checks at (30, 20) and (10, 25) hold the
    // excluded edges.
    canvas->FillRect({10, 20, 30, 25});
    EXPECT_EQ(ColorsIn(10, 20, 30, 25), std::set<ScreenRgb>{kRed});
    EXPECT_EQ(canvas->Pixel(10, 20), 0x0000FFu) << "the colour word has red in its low byte";
    EXPECT_EQ(Shown(30, 20), kWhite);
    EXPECT_EQ(Shown(10, 25), kWhite);
    EXPECT_EQ(Shown(9, 20), kWhite);
}

TEST_F(CanvasTest, ThinLinesAreExactlyThePenColourEndsIncluded)
{
    canvas->Pen.SetColor(clBlue);
    canvas->MoveTo(10, 10);
    canvas->LineTo(50, 27);
    EXPECT_EQ(canvas->PenPos(), (TPoint{50, 27}));
    EXPECT_EQ(Shown(10, 10), kBlue);
    EXPECT_EQ(Shown(50, 27), kBlue);
    // The set holds exactly two colours, so a smoothed edge anywhere would fail.
    EXPECT_EQ(ColorsIn(0, 0, 300, 200), (std::set<ScreenRgb>{kWhite, kBlue}));
}

TEST_F(CanvasTest, WidePensCoverTheirWidthWithoutBlending)
{
    canvas->Pen.SetColor(clRed);
    canvas->Pen.SetWidth(3);
    canvas->MoveTo(100, 100);
    canvas->LineTo(140, 100);
    // A width of 3 around row 100 covers rows 99 to 101.
    for (int y : {99, 100, 101})
        EXPECT_EQ(Shown(120, y), kRed) << y;
    EXPECT_EQ(Shown(120, 98), kWhite);
    EXPECT_EQ(Shown(120, 102), kWhite);
    EXPECT_EQ(Shown(100, 100), kRed);
    EXPECT_EQ(Shown(140, 100), kRed);
    // The pen may reach about 1.5 pixels past the end at 140, but not 3.
    EXPECT_EQ(Shown(143, 100), kWhite);
    EXPECT_EQ(ColorsIn(0, 0, 300, 200), (std::set<ScreenRgb>{kWhite, kRed}));
}

TEST_F(CanvasTest, TextSitsBelowAndRightOfItsPointOnTheBrushWhenSolid)
{
    canvas->Font.SetSize(10);
    canvas->Font.SetColor(clRed);
    canvas->Brush.SetColor(clYellow);
    const QString text = QStringLiteral("294.0゜");
    // Measured after the font size is set, since the size decides both numbers. They bound the
    // rectangle checked below.
    const int w = canvas->TextWidth(text), h = canvas->TextHeight(text);
    ASSERT_GT(w, 20);
    ASSERT_GE(h, 12);
    canvas->TextOut(40, 60, text);
    // The pen moves to the right end of the text and stays at its top, not at the baseline.
    EXPECT_EQ(canvas->PenPos(), (TPoint{40 + w, 60}));
    // Asks that both colours occur, not that no others do; the three checks after these confine
    // the drawing to the measured rectangle.
    const std::set<ScreenRgb> inside = ColorsIn(40, 60, 40 + w, 60 + h);
    EXPECT_TRUE(inside.count(kYellow)) << "background";
    EXPECT_TRUE(inside.count(kRed)) << "glyphs";
    EXPECT_EQ(ColorsIn(0, 0, 300, 60), std::set<ScreenRgb>{kWhite});
    EXPECT_EQ(ColorsIn(0, 60 + h, 300, 200), std::set<ScreenRgb>{kWhite});
    EXPECT_EQ(ColorsIn(40 + w, 0, 300, 200), std::set<ScreenRgb>{kWhite});

    // Comes after SetColor, which would make the brush solid again.
    canvas->Brush.SetStyle(bsClear);
    canvas->TextOut(40, 120, text);
    EXPECT_FALSE(ColorsIn(40, 120, 40 + w, 120 + h).count(kYellow)) << "a clear brush leaves the background";
}

TEST_F(CanvasTest, TextSizeIsInPointsAt96PixelsPerInch)
{
    canvas->Font.SetSize(10);
    // 10 points are 10 * 96 / 72 = 13.33 pixels, rounded to 13; 12 points are exactly 16.
    EXPECT_EQ(canvas->Font.ToQFont().pixelSize(), 13);
    canvas->Font.SetSize(12);
    EXPECT_EQ(canvas->Font.ToQFont().pixelSize(), 16);
}

// The width of the last text measured is kept; a new size or a new text is
// measured anew.
TEST_F(CanvasTest, TextWidthFollowsTheFontSizeAndTheText)
{
    const QString text = QStringLiteral("8888.8");
    canvas->Font.SetSize(10);
    const int small = canvas->TextWidth(text);
    canvas->Font.SetSize(20);
    const int large = canvas->TextWidth(text);
    // Twice the size should give nearly twice the width; asking for more than one and a half
    // leaves room for rounding to whole pixels.
    EXPECT_GT(large, small * 3 / 2);
    EXPECT_EQ(canvas->TextWidth(text), large);
    // One digit out of six characters is well under a quarter of the width, so a stale width kept
    // from the longer text would fail.
    EXPECT_LT(canvas->TextWidth(QStringLiteral("8")), large / 4);
    canvas->Font.SetSize(10);
    // Back at the first size, the width kept for size 20 must not be reused.
    EXPECT_EQ(canvas->TextWidth(text), small);
}

// The platform's colour word is $00BBGGRR, a pixel 0xAARRGGBB.
TEST(Colors, WordsAndPixelsHoldRedAndBlueAtOppositeEnds)
{
    const struct {
        TColor word;
        QRgb pixel;
    } cases[] = {
        {0x563412, 0xFF123456},
        {0x0000FF, 0xFFFF0000},
        {0x000000, 0xFF000000},
        {0xFFFFFF, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToRgb(c.word), c.pixel) << std::hex << c.word;
        EXPECT_EQ(RgbToColor(c.pixel), c.word) << std::hex << c.pixel;
    }
    EXPECT_EQ(RgbToColor(0x00123456), 0x563412u) << "the alpha is dropped";
}

TEST(Fonts, JapaneseFacesResolveToInstalledGothics)
{
    // QFontInfo reports the font actually found, where the font object would repeat the family
    // asked for.
    const QString proportional = QFontInfo(MakeFont(kProportionalGothic, 12)).family();
    const QString fixed = QFontInfo(MakeFont(kFixedGothic, 16)).family();
    EXPECT_TRUE(proportional.contains(QStringLiteral("IPA"))) << proportional.toStdString();
    EXPECT_TRUE(fixed.contains(QStringLiteral("IPA"))) << fixed.toStdString();
    // Equal names would mean that both requests fell back to the same face.
    EXPECT_NE(proportional, fixed);
    // U+309C and the window's words have glyphs (no boxes).
    EXPECT_TRUE(QFontMetrics(MakeFont(kProportionalGothic, 12)).inFontUcs4(0x309C));
    for (QChar c : QStringLiteral("円錐台の展開図上面直径下高さ＝描画終了不適切なデータ"))
        EXPECT_TRUE(QFontMetrics(MakeFont(kFixedGothic, 16)).inFont(c)) << int(c.unicode());
}

TEST_F(CanvasTest, TraceRecordsTheCallsInOrder)
{
    std::vector<TCanvasCall> trace;
    canvas->SetTrace(&trace);
    // A pen change is not a recorded call; it appears as the colour of the line that follows.
    canvas->Pen.SetColor(clLime);
    canvas->MoveTo(1, 2);
    canvas->LineTo(3, 4);
    canvas->TextOut(5, 6, QStringLiteral("x"));
    canvas->FloodFill(7, 8, clBlack, fsBorder);
    // Detaches the local vector, which the canvas outlives. The line drawn next is not recorded,
    // so the count stays at 4.
    canvas->SetTrace(nullptr);
    canvas->LineTo(9, 9);
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_EQ(trace[0].Kind, TCanvasCall::MoveTo);
    EXPECT_EQ(trace[1].Kind, TCanvasCall::LineTo);
    EXPECT_EQ(trace[1].Color, clLime);
    EXPECT_EQ((TPoint{trace[1].X, trace[1].Y}), (TPoint{3, 4}));
    EXPECT_EQ(trace[2].Text, QStringLiteral("x"));
    EXPECT_EQ(trace[3].Style, fsBorder);
}

}  // namespace

namespace {

TEST_F(CanvasTest, LinesFarOutsideAreClippedNotWalked)
{
    canvas->Pen.SetColor(clBlue);
    // The ends lie 4,000,000,000 pixels apart, more than a 32-bit int holds and far too many to
    // step through.
    canvas->MoveTo(-2'000'000'000, 50);
    canvas->LineTo(2'000'000'000, 50);
    for (int x = 0; x < 300; ++x)
        ASSERT_EQ(Shown(x, 50), kBlue) << x;
    // Clipping affects what is drawn, not the pen position, which keeps the end as given.
    EXPECT_EQ(canvas->PenPos(), (TPoint{2'000'000'000, 50}));
    EXPECT_EQ(ColorsIn(0, 0, 300, 50), std::set<ScreenRgb>{kWhite});

    // Wholly outside: nothing, whatever the width.
    canvas->Pen.SetWidth(3);
    // At row -5 a pen of width 3 reaches down to about -3.5 and misses the bitmap; column 400 is
    // far right of the last column, 299.
    canvas->MoveTo(-2'000'000'000, -5);
    canvas->LineTo(2'000'000'000, -5);
    canvas->MoveTo(400, 10);
    canvas->LineTo(400, 190);
    EXPECT_EQ(ColorsIn(0, 0, 300, 50), std::set<ScreenRgb>{kWhite});

    // A wide pen just outside still reaches in by its radius.
    canvas->MoveTo(-1, 120);
    canvas->LineTo(-1, 130);
    // Around column -1 the pen covers -2 to 0, so column 0 is painted and column 1 is not.
    EXPECT_EQ(Shown(0, 125), kBlue);
    EXPECT_EQ(Shown(1, 125), kWhite);
}

TEST_F(CanvasTest, AWidePenIsRoundAndSymmetric)
{
    canvas->Pen.SetColor(clBlack);
    canvas->Pen.SetWidth(5);
    canvas->MoveTo(100, 100);
    // A line of no length leaves the shape of the pen itself.
    canvas->LineTo(100, 100);
    // The pixels within 2.5 of the centre: a 5 x 5 square less its corners.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            // 6.25 is 2.5 squared. Offset (2, 1) gives 5 and is painted, (2, 2) gives 8 and is a
            // missing corner, (3, 0) gives 9 and lies outside.
            const bool inPen = dx * dx + dy * dy <= 6.25;
            EXPECT_EQ(Shown(100 + dx, 100 + dy), inPen ? kBlack : kWhite) << dx << ", " << dy;
        }
}

}  // namespace
