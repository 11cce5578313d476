// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/notice.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QTextDocument>

// A label driven by one animation sequence: a pause at full opacity, then a fade, whose end hides
// the label. Show restarts that sequence for each message.
TNotice::TNotice(QWidget* parent)
    : QLabel(parent), FOpacity(new QGraphicsOpacityEffect(this)), FShowing(new QSequentialAnimationGroup(this))
{
    setTextFormat(Qt::PlainText);  // a file name may hold tags
    setAlignment(Qt::AlignCenter);
    setGraphicsEffect(FOpacity);
    FShowing->addPause(kShownMilliseconds);
    auto* fade = new QPropertyAnimation(FOpacity, "opacity", FShowing);
    fade->setDuration(kFadeMilliseconds);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    FShowing->addAnimation(fade);
    connect(FShowing, &QAbstractAnimation::finished, this, &QWidget::hide);
    hide();
}

void TNotice::Show(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = fontMetrics().elidedText(line, Qt::ElideMiddle, contentsRect().width());
    setText(lines.join(u'\n'));
    // Tool tips detect rich text by themselves, so the plain text is converted to keep tags
    // literal.
    setToolTip(Qt::convertFromPlainText(text));
    // Starting a running sequence does nothing; stopping it first gives a new message its full
    // time.
    FShowing->stop();
    FOpacity->setOpacity(1);
    show();
    FShowing->start();
}
