// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windowed controls with the platform's alignment and anchors.
//
// A container lays out its children by their Align property: alTop children
// stack from the top of its client area, alBottom from the bottom, alLeft and
// alRight from the sides, and an alClient child takes what is left. Children
// with alNone keep their bounds, moved or stretched by their anchors when the
// container changes size. Panels with a bevel inset their client area by it.

#include "canvas/colors.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

class QObject;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

using TNotifyEvent = std::function<void(QObject* Sender)>;

enum TBevelCut { bvNone, bvRaised };

// The alignment properties of any child widget.
void SetAlign(QWidget* control, TAlign align);
TAlign AlignOf(const QWidget* control);
void SetAnchors(QWidget* control, TAnchors anchors);
TAnchors AnchorsOf(const QWidget* control);

// Left, top, width and height relative to the parent's client area.
void SetBounds(QWidget* control, int left, int top, int width, int height);

// Lays out the aligned children of parent inside clientRect and moves the
// anchored ones by the change from oldSize to the parent's size.
void AlignControls(QWidget* parent, const QRect& clientRect, const QSize& oldSize);

class TPanel : public QWidget {
public:
    explicit TPanel(QWidget* parent);
    void SetCaption(const QString& caption);
    QString Caption() const { return FCaption; }
    void SetBevelOuter(TBevelCut bevel);
    QRect ClientRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString FCaption;
    TBevelCut FBevelOuter = bvRaised;
};

class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget* parent);
    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
};

class TButton : public QPushButton {
public:
    explicit TButton(QWidget* parent);
    void SetCaption(const QString& caption) { setText(caption); }
    // The default button is clicked by Enter anywhere in its window.
    void SetDefault(bool value);
    void SetTabStop(bool value);
    // Runs under the application's error handling.
    TNotifyEvent OnClick;
};
