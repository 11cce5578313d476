// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing surface made as the program makes it: filling a shown 800 x 600
// window (origin at pixel (400, 300), 60 pixels per unit), cleared white, its
// canvas recording every drawing call.

#include "printers.h"
#include "drawing/my_image.h"
#include "controls/form.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <iomanip>
#include <ostream>
#include <vector>

// A recorded drawing call reduced to its kind and pixel.
struct Step {
    TCanvasCall::TKind Kind;
    int X;
    int Y;
    friend bool operator==(const Step&, const Step&) = default;
};

inline void PrintTo(const Step& s, std::ostream* os)
{
    static const char* const kNames[] = {"MoveTo", "LineTo", "TextOut", "FloodFill"};
    *os << kNames[s.Kind] << '(' << s.X << ", " << s.Y << ')';
}

inline void PrintTo(const TPoint& p, std::ostream* os) { *os << '(' << p.X << ", " << p.Y << ')'; }

inline void PrintTo(const TPoint2D& p, std::ostream* os)
{
    *os << std::setprecision(17) << '(' << p.X << ", " << p.Y << ')';
}

class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(800, 600);
        form.show();  // a hidden window gets its resize events only when shown
        image = new TMyImage(&form);
        image->Clear();
        canvas = image->Canvas();
        canvas->SetTrace(&trace);
    }

    Step At(TCanvasCall::TKind kind, const TPoint2D& p) const
    {
        int px, py;
        image->ToDevice(p.X, p.Y, px, py);
        return {kind, px, py};
    }

    // The calls that draw the path through the world points: a move to the
    // first, lines to the others.
    std::vector<Step> Path(std::initializer_list<TPoint2D> points) const
    {
        std::vector<Step> steps;
        for (const TPoint2D& p : points)
            steps.push_back(At(steps.empty() ? TCanvasCall::MoveTo : TCanvasCall::LineTo, p));
        return steps;
    }

    std::vector<Step> Steps() const
    {
        std::vector<Step> steps;
        for (const TCanvasCall& call : trace)
            steps.push_back({call.Kind, call.X, call.Y});
        return steps;
    }

    std::vector<TCanvasCall> trace;
    TForm form;
    TMyImage* image = nullptr;  // owned by form
    TCanvas* canvas = nullptr;
};
