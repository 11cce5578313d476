// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern window of the real program in a real X window: beside the
// pattern, the picture of the part, painted in its shades of blue-grey and
// its dimensions, and turned by the mouse as a person drags it.

#include "real_window_fixture.h"

#include <QDir>

namespace {

class RealWindowPictureTest : public RealWindowTest {
protected:
    void Xdotool(const QStringList& arguments) { Run(QStringLiteral("xdotool"), arguments); }

    // The part's faces: blue-grey, bluer than red by a shade, never grey or white.
    static int Faces(const QImage& shot, QRect area)
    {
        int n = 0;
        area &= shot.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = shot.pixel(x, y);
                n += qBlue(c) - qRed(c) >= 15 && qBlue(c) - qRed(c) <= 40 && qGreen(c) > qRed(c) && qRed(c) > 90;
            }
        return n;
    }
};

TEST_F(RealWindowPictureTest, ThePatternWindowShowsThePartBesideThePattern)
{
    StartProgram();
    Xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("円錐台の展開図"),
             QStringLiteral("windowactivate"), QStringLiteral("--sync")});
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+k")});
    QRect window;
    ASSERT_TRUE(WaitUntil(
        [&] {
            window = WindowGeometry(QStringLiteral("型紙"));
            return window.width() > 600;
        },
        10000))
        << program.readAll().toStdString();
    // The picture takes the right of the two pictures above the table:
    // the window's right quarter, its upper half.
    const QRect picture(window.left() + window.width() * 3 / 4, window.top() + 20, window.width() / 4 - 20,
                        window.height() / 2 - 40);
    QImage shot;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Screenshot();
            return Faces(shot, picture) > 2000;
        },
        10000))
        << Faces(shot, picture) << " pixels of the part's faces";
    shot.copy(window).save(QDir::temp().filePath(QStringLiteral("karvelp-real-window-picture.png")));
    // The dimensions' texts in the pattern's blue.
    int blue = 0;
    for (int y = picture.top(); y <= picture.bottom(); ++y)
        for (int x = picture.left(); x <= picture.right(); ++x)
            blue += qBlue(shot.pixel(x, y)) > 150 && qRed(shot.pixel(x, y)) < 80;
    EXPECT_GT(blue, 100);

    // Dragged across, the part turns; double-clicked, it is back as it was.
    const QPoint middle = picture.center();
    Xdotool({QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
             QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
             QString::number(middle.x() + 60), QString::number(middle.y()), QStringLiteral("mousemove"),
             QString::number(middle.x() + 120), QString::number(middle.y() + 10), QStringLiteral("mouseup"),
             QStringLiteral("1")});
    QThread::msleep(300);
    const QImage turned = Screenshot().copy(picture);
    EXPECT_NE(turned, shot.copy(picture));
    Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    EXPECT_TRUE(WaitUntil([&] { return Screenshot().copy(picture) == shot.copy(picture); }, 5000));
}
}  // namespace
