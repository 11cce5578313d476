// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A top-level window with the platform's alignment, default button, design
// bounds, position and window state.

#include "controls/controls.h"

#include <QWidget>
#include <functional>
#include <vector>

class TButton;

enum TPosition { poDesigned, poScreenCenter };
enum TWindowState { wsNormal, wsMaximized };

class TForm : public QWidget {
public:
    TForm();

    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // The outer size of the restored window, frame and title bar included,
    // as the form was designed on a desktop whose frames are 8 pixels wide
    // and whose title bar is 30 pixels high.
    void SetDesignBounds(int left, int top, int width, int height);
    void SetPosition(TPosition position) { FPosition = position; }
    void SetWindowState(TWindowState state) { FWindowState = state; }
    TWindowState WindowState() const { return FWindowState; }

    // Enter anywhere in the window clicks this button.
    void SetDefaultButton(TButton* button) { FDefaultButton = button; }
    // The controls Tab cycles through, the first taking the focus when the
    // window becomes active.
    void SetTabOrder(const std::vector<QWidget*>& order);

    // Shows the window as its window state and position say.
    void ShowByWindowState();
    void Close() { close(); }

    // Called after each paint of the window (the message-loop timer waits
    // for it).
    void AddPaintListener(std::function<void()> listener) { FPaintListeners.push_back(std::move(listener)); }

    static constexpr int kFrameWidth = 8;
    static constexpr int kCaptionHeight = 30;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRect FDesignBounds;
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    TButton* FDefaultButton = nullptr;
    std::vector<std::function<void()>> FPaintListeners;
};
