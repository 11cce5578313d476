// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A short message in the window that needs no answer, such as that a file
// was saved: it shows at once, stays a few seconds and fades out.

#include <QLabel>

class QGraphicsOpacityEffect;
class QSequentialAnimationGroup;

class TNotice : public QLabel {
public:
    explicit TNotice(QWidget* parent);

    // Each line cut in the middle to the notice's width; the whole text is
    // its tool tip.
    void Show(const QString& text);

    static constexpr int kShownMilliseconds = 6000;
    static constexpr int kFadeMilliseconds = 1500;

private:
    QGraphicsOpacityEffect* FOpacity;
    QSequentialAnimationGroup* FShowing;
};
