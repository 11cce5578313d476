// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as the program starts it: created, shown maximised, and
// left to its start-up timer. Boxes are recorded instead of shown.

#include "printers.h"
#include "screen_colors.h"
#include "window/form_main.h"
#include "controls/message_box.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetBoxObserver([this](const TShownBox& box) { boxes.push_back(box); });
        FormMain = new TFormMain;
        form = FormMain;
        form->ShowByWindowState();
        ASSERT_TRUE(WaitFor([&] { return form->Image != nullptr && !form->TimerCreate->Enabled(); }))
            << "the start-up timer never fired";
    }

    void TearDown() override
    {
        delete form;
        FormMain = nullptr;
        SetBoxObserver({});
    }

    template <class Condition>
    static bool WaitFor(Condition condition, int milliseconds = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > milliseconds)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // Types the three inputs and gives the draw command as a click does.
    void Draw(const QString& ad, const QString& bc, const QString& mn)
    {
        form->EditAD->SetText(ad);
        form->EditBC->SetText(bc);
        form->EditMN->SetText(mn);
        form->ButtonDraw->click();
    }

    // Puts a mark on the picture that only a redraw or an erase removes.
    void Mark()
    {
        TCanvas* canvas = form->Image->Canvas();
        const TColor color = canvas->Brush.Color();
        const TBrushStyle style = canvas->Brush.Style();
        canvas->Brush.SetColor(clRed);
        canvas->FillRect({0, 0, 3, 3});
        canvas->Brush.SetColor(color);
        canvas->Brush.SetStyle(style);
    }
    bool Marked() { return ShownAt(*form->Image, 1, 1) == kRed; }

    TFormMain* form = nullptr;
    std::vector<TShownBox> boxes;
};
