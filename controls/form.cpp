// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/form.h"

#include "controls/application.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

// Turns design-time geometry into a shown window and handles its keys, resizes, paints and
// closing. Design bounds and position must be set before ShowByWindowState, which reads them once.
// Closing only hides the form, since deletion on close is off; closing the main form also ends the
// application.
TForm::TForm() { setAttribute(Qt::WA_DeleteOnClose, false); }

void TForm::SetDesignBounds(int left, int top, int width, int height)
{
    FDesignBounds = QRect(left, top, width, height);
    // resize() takes the size without the frame, so an outer 816 x 638 gives 816 - 16 = 800 by 638
    // - 30 - 8 = 600.
    resize(width - 2 * kFrameWidth, height - kCaptionHeight - kFrameWidth);
}

void TForm::SetTabOrder(const std::vector<QWidget*>& order)
{
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty order.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    if (!order.empty())
        order.front()->setFocus();
}

void TForm::ShowByWindowState()
{
    QPoint topLeft = FDesignBounds.topLeft();
    if (FPosition == poScreenCenter) {
        const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
        topLeft = screen.topLeft() + QPoint((screen.width() - FDesignBounds.width()) / 2,
                                            (screen.height() - FDesignBounds.height()) / 2);
    }
    move(topLeft);
    if (FWindowState == wsMaximized)
        showMaximized();
    else
        show();
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // Key presses get here only when the focused child has left them unhandled.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && FDefaultButton &&
        FDefaultButton->isVisible() && FDefaultButton->isEnabled()) {
        FDefaultButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event) { AlignControls(this, rect(), event->oldSize()); }

void TForm::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    for (const auto& listener : FPaintListeners)
        listener();
}

void TForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}
