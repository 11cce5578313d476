// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt widget program that shows Japanese text as KarvelP does: a
// maximised window with one label in the installed IPA proportional gothic,
// the family KarvelP's texts resolve to, so that both programs load the
// fonts. Ends after its first paint, stopping for the bench first
// (first_picture.h). The yardstick for KarvelP's start-up; it links Qt
// Widgets only.

#include "first_picture.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {
class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (FSeen)
            return;
        FSeen = true;
        // The label paints after its window, in the same pass.
        QTimer::singleShot(0, qApp, [] {
            StopAtFirstPicture();
            QCoreApplication::quit();
        });
    }

private:
    bool FSeen = false;
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window window;
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(15);
    auto* label = new QLabel(QStringLiteral("円錐台の展開図"), &window);
    label->setFont(font);
    (new QVBoxLayout(&window))->addWidget(label);
    window.showMaximized();
    return app.exec();
}
