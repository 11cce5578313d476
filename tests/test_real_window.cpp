// SPDX-License-Identifier: GPL-3.0-or-later
// The real program in a real X window: looks at what the screen shows and
// closes the program both ways a user can.

#include "real_window_fixture.h"
#include "screen_colors.h"

namespace {

TEST_F(RealWindowTest, FillsTheScreenWithBothFiguresAndThePanelAtTheRightEdge)
{
    const QImage shot = StartProgram();
    ASSERT_EQ(shot.size(), QSize(kScreenWidth, kScreenHeight));
    const QRect window = WindowGeometry();
    // Maximised: as wide as the screen, as high as it less the title bar.
    EXPECT_EQ(window.width(), kScreenWidth);
    EXPECT_EQ(window.left(), 0);
    EXPECT_GT(window.height(), kScreenHeight * 9 / 10);
    EXPECT_EQ(window.bottom(), kScreenHeight - 1);

    // The panel: a plain, non-white strip of 185 pixels at the right edge.
    const int panelLeft = kScreenWidth - kPanelWidth;
    const QRgb panelColor = shot.pixel(kScreenWidth - 20, window.top() + 300);
    EXPECT_NE(panelColor, kWhite.Pixel());
    EXPECT_GT(Count(shot, QRect(panelLeft + 5, window.top() + 200, kPanelWidth - 10, 150), panelColor),
              (kPanelWidth - 10) * 150 * 9 / 10);
    EXPECT_EQ(Count(shot, QRect(panelLeft, window.top(), kPanelWidth, window.height()), kYellow.Pixel()), 0);

    // The surface: white, with the side view in its left half and the
    // development in its right half, both filled yellow.
    const QRect surface(0, window.top(), panelLeft, window.height());
    EXPECT_GT(Count(shot, surface, kWhite.Pixel()), surface.width() * surface.height() / 2);
    const QRect leftHalf(0, window.top(), panelLeft / 2, window.height());
    const QRect rightHalf(panelLeft / 2, window.top(), panelLeft / 2, window.height());
    EXPECT_GT(Count(shot, leftHalf, kYellow.Pixel()), 1000);
    EXPECT_GT(Count(shot, rightHalf, kYellow.Pixel()), 10000);
    for (ScreenRgb ink : {kBlack, kRed})
        EXPECT_GT(Count(shot, leftHalf, ink.Pixel()), 20) << "side view: " << ink;
    for (ScreenRgb ink : {kBlack, kRed, kLime, kBlue})
        EXPECT_GT(Count(shot, rightHalf, ink.Pixel()), 20) << "development: " << ink;
    shot.save(QDir::temp().filePath(QStringLiteral("karvelp-real-window.png")));
}

TEST_F(RealWindowTest, CloseButtonEndsTheProgram)
{
    StartProgram();
    const QRect window = WindowGeometry();
    // 終了 sits 56 + 32 pixels into the panel, 117 - 77 - 12 pixels above the
    // bottom of the client area (less the panel's bevel).
    const int x = window.right() + 1 - kPanelWidth + 1 + 56 + 32;
    const int y = window.bottom() - 1 - 117 + 1 + 77 + 12;
    Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                    QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(ProgramEndsCleanly());
}

TEST_F(RealWindowTest, WindowCloseBoxEndsTheProgram)
{
    StartProgram();
    // The window manager's close command, as its close box sends it.
    Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("円錐台の展開図"),
                                    QStringLiteral("windowactivate"), QStringLiteral("--sync"), QStringLiteral("key"),
                                    QStringLiteral("alt+F4")});
    EXPECT_TRUE(ProgramEndsCleanly());
}

}  // namespace
