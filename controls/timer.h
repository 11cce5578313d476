// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A message-loop timer. Its events are delivered only once its window has
// been shown and painted at its final size: like timer messages, which come
// after paint messages, it waits for a paint of the window and starts
// counting again after every resize.

#include "controls/controls.h"

#include <QTimer>

class TForm;

class TTimer : public QObject {
public:
    explicit TTimer(TForm* owner);

    int Interval() const { return FInterval; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);

    // Runs under the application's error handling.
    TNotifyEvent OnTimer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Arm();

    QTimer FTimer;
    int FInterval = 1000;
    bool FEnabled = true;
    bool FWindowPainted = false;
};
