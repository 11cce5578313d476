// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/controls.h"

#include "controls/application.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <limits>
#include <vector>

namespace {
// Lays out child widgets by alignment and anchors, and adds bevels, captions and guarded clicks to
// Qt's widgets. Both layout settings live in dynamic properties on the child, so a plain QWidget
// can carry them. AlignControls reads them back for a parent's direct children: anchored ones
// follow the parent's change in size, then aligned ones take strips off the client rectangle. It
// runs when a panel is resized or its bevel changes, and from SetAlign.
constexpr const char* kAlignProperty = "karvelAlign";
constexpr const char* kAnchorsProperty = "karvelAnchors";

void AlignParentNow(QWidget* control)
{
    QWidget* parent = control->parentWidget();
    if (!parent)
        return;
    QRect client = parent->rect();
    if (auto* panel = dynamic_cast<TPanel*>(parent))
        client = panel->ClientRect();
    // The current size passed as the old one makes both differences 0, so anchored siblings stay
    // where they are and only aligned ones are placed.
    AlignControls(parent, client, parent->size());
}
}  // namespace

void SetAlign(QWidget* control, TAlign align)
{
    // Stored first, because the layout reads the property back.
    control->setProperty(kAlignProperty, int(align));
    AlignParentNow(control);
}

TAlign AlignOf(const QWidget* control)
{
    const QVariant v = control->property(kAlignProperty);
    return v.isValid() ? TAlign(v.toInt()) : alNone;
}

void SetAnchors(QWidget* control, TAnchors anchors) { control->setProperty(kAnchorsProperty, anchors); }

TAnchors AnchorsOf(const QWidget* control)
{
    const QVariant v = control->property(kAnchorsProperty);
    // Left and top is the anchoring that neither moves nor stretches a control.
    return v.isValid() ? v.toUInt() : (akLeft | akTop);
}

void SetBounds(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
}

void AlignControls(QWidget* parent, const QRect& clientRect, const QSize& oldSize)
{
    std::vector<QWidget*> byAlign[6];
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow())
            byAlign[AlignOf(w)].push_back(w);
    }

    // Anchored children follow the edges they are anchored to.
    if (oldSize.isValid()) {
        // A parent going from 200 to 250 wide gives dw = 50: a control anchored right only moves
        // by 50, one anchored left and right grows by 50. An invalid old size, as in a widget's
        // first resize event, skips this.
        const int dw = parent->width() - oldSize.width();
        const int dh = parent->height() - oldSize.height();
        for (QWidget* w : byAlign[alNone]) {
            const TAnchors a = AnchorsOf(w);
            QRect g = w->geometry();
            if ((a & akRight) && !(a & akLeft))
                g.translate(dw, 0);
            else if ((a & akRight) && (a & akLeft))
                g.setWidth(g.width() + dw);
            if ((a & akBottom) && !(a & akTop))
                g.translate(0, dh);
            else if ((a & akBottom) && (a & akTop))
                g.setHeight(g.height() + dh);
            w->setGeometry(g);
        }
    }

    // Aligned children keep their order along the edge they stack from.
    const auto byY = [](QWidget* a, QWidget* b) { return a->y() < b->y(); };
    const auto byX = [](QWidget* a, QWidget* b) { return a->x() < b->x(); };
    std::stable_sort(byAlign[alTop].begin(), byAlign[alTop].end(), byY);
    // Sorted by the far edge, largest first, so the control nearest the bottom is placed first and
    // stays outermost.
    std::stable_sort(byAlign[alBottom].begin(), byAlign[alBottom].end(),
                     [](QWidget* a, QWidget* b) { return a->y() + a->height() > b->y() + b->height(); });
    std::stable_sort(byAlign[alLeft].begin(), byAlign[alLeft].end(), byX);
    std::stable_sort(byAlign[alRight].begin(), byAlign[alRight].end(),
                     [](QWidget* a, QWidget* b) { return a->x() + a->width() > b->x() + b->width(); });

    int left = clientRect.left(), top = clientRect.top();
    // One past the last pixel, unlike QRect::right() and bottom(), so that differences are plain
    // widths and heights.
    int right = clientRect.left() + clientRect.width(), bottom = clientRect.top() + clientRect.height();
    // The order decides who gets the corners: top and bottom strips span the full width, left and
    // right ones the height that remains. In 100 pixels with 20 at the top and 10 at the bottom, a
    // left control starts at 20 and is 70 high.
    for (QWidget* w : byAlign[alTop]) {
        w->setGeometry(left, top, std::max(0, right - left), w->height());
        top += w->height();
    }
    for (QWidget* w : byAlign[alBottom]) {
        bottom -= w->height();
        w->setGeometry(left, bottom, std::max(0, right - left), w->height());
    }
    for (QWidget* w : byAlign[alLeft]) {
        w->setGeometry(left, top, w->width(), std::max(0, bottom - top));
        left += w->width();
    }
    for (QWidget* w : byAlign[alRight]) {
        right -= w->width();
        w->setGeometry(right, top, w->width(), std::max(0, bottom - top));
    }
    // Each of these gets the whole remainder, so several would overlap.
    for (QWidget* w : byAlign[alClient])
        w->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::SetCaption(const QString& caption)
{
    FCaption = caption;
    update();
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    FBevelOuter = bevel;
    AlignControls(this, ClientRect(), size());
    update();
}

QRect TPanel::ClientRect() const
{
    // A bevel takes one pixel per side: a panel of 100 by 40 keeps 98 by 38.
    const int inset = FBevelOuter == bvNone ? 0 : 1;
    return rect().adjusted(inset, inset, -inset, -inset);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (FBevelOuter == bvRaised) {
        const QRect r = rect();
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        // Drawn after the light edges, so the two shared corners end up dark.
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    if (!FCaption.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(ClientRect(), Qt::AlignCenter, FCaption);
    }
}

void TPanel::resizeEvent(QResizeEvent* event)
{
    AlignControls(this, ClientRect(), event->oldSize());
}

// Qt cuts a line edit's text at 32,767 characters unless told otherwise; an
// edit box takes any length.
TEdit::TEdit(QWidget* parent) : QLineEdit(parent) { setMaxLength(std::numeric_limits<int>::max()); }

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    // Otherwise a button in a dialog could become the default by taking focus; here that is left
    // to SetDefault.
    setAutoDefault(false);
    // OnClick is looked up at each click, so it may be set or replaced after construction.
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            Application->Guarded([this] { OnClick(this); });
    });
}

void TButton::SetDefault(bool value) { setDefault(value); }

void TButton::SetTabStop(bool value) { setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus); }
