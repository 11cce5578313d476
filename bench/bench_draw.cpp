// SPDX-License-Identifier: GPL-3.0-or-later
// The draw command against the cost of touching the bitmap once.
//
// The draw command and the texts report `x_fill`: their median time divided by
// the median time of one fill of the whole bitmap, measured in turns with
// them on the same bitmap, so that the figure does not depend on how fast
// this machine is.

#include "window/offscreen_window.h"
#include "surface/development.h"
#include "controls/application.h"
#include "platform/format_float.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<TFormMain> form;

// The main window with its surface at the given size, drawn once.
TFormMain* WindowWithSurface(int width, int height)
{
    form.reset();
    form = std::make_unique<TFormMain>();
    FormMain = form.get();
    if (!ShowWithSurface(*form, QSize(width, height)) || form->Image->Bitmap().size() != QSize(width, height))
        qFatal("the surface did not come up at %dx%d", width, height);
    return form.get();
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Times body against a fill of the whole bitmap, the two taking turns, so
// that a machine that slows down or speeds up during the run moves both.
template <class Body>
void RunAgainstFill(benchmark::State& state, TMyImage* image, Body body)
{
    image->FillWith(clWhite);  // the bitmap's first touch is not what we compare with
    std::vector<double> fills, bodies;
    bool yellow = false;
    for (auto _ : state) {
        yellow = !yellow;
        auto start = std::chrono::steady_clock::now();
        image->FillWith(yellow ? clYellow : clWhite);
        benchmark::ClobberMemory();
        fills.push_back(Seconds(start));
        start = std::chrono::steady_clock::now();
        body();
        benchmark::ClobberMemory();
        bodies.push_back(Seconds(start));
        state.SetIterationTime(bodies.back());
    }
    state.counters["fill_us"] = Median(fills) * 1e6;
    state.counters["x_fill"] = Median(bodies) / Median(fills);
}

void BM_DrawCommand(benchmark::State& state)
{
    TFormMain* form = WindowWithSurface(int(state.range(0)), int(state.range(1)));
    RunAgainstFill(state, form->Image, [&] { form->ButtonDrawClick(form->ButtonDraw); });
}
BENCHMARK(BM_DrawCommand)->Args({1735, 1000})->Args({3840, 2160})->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FloodFillOfTheBand(benchmark::State& state)
{
    TFormMain* form = WindowWithSurface(int(state.range(0)), int(state.range(1)));
    TMyImage* image = form->Image;

    // The band's thick black outline alone, in the development's frame as the
    // draw command leaves it, so that the fill meets no line drawn after it.
    form->ButtonDrawClick(form->ButtonDraw);
    image->Clear();
    const double h = form->HalfSector, od = form->OD, oc = form->OC;
    const TDevelopmentGeometry g = DevelopmentGeometry(od, oc, h);
    image->SetPenColor(clBlack);
    image->SetPenWidth(3);
    image->Segment(g.D1, g.C1);
    image->Segment(g.C2, g.D2);
    const double start = StoreDouble(kMinusHalfPi - h), end = StoreDouble(kMinusHalfPi + h);
    image->Arc(g.O, oc, start, end);
    image->Arc(g.O, od, start, end);
    const TPoint2D seed = image->MidPoint(g.OuterMid, g.InnerMid);

    bool yellow = false;
    for (auto _ : state) {
        yellow = !yellow;
        image->SetBrushColor(yellow ? clYellow : clWhite);
        image->FloodFillAt(seed, fsBorder);
    }
    image->SetBrushColor(clYellow);
    image->FloodFillAt(seed, fsBorder);
    const QImage& b = image->Bitmap();
    long long painted = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            painted += b.pixel(x, y) == ColorToRgb(clYellow);
    if (painted > b.width() * b.height() / 4)
        state.SkipWithError("the fill did not stay inside the band");
    state.counters["pixels"] = double(painted);
    state.counters["px_per_s"] = benchmark::Counter(double(painted), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FloodFillOfTheBand)->Args({1735, 1000})->Unit(benchmark::kMicrosecond);

void BM_FigureTexts(benchmark::State& state)
{
    TFormMain* form = WindowWithSurface(1735, 1000);
    TMyImage* image = form->Image;
    const QString texts[] = {
        Format(QStringLiteral("%0.1f"), form->ArcBC), Format(QStringLiteral("%0.1f"), form->ArcAD),
        Format(QStringLiteral("%0.1f゜"), 294.02), Format(QStringLiteral("S=%0.2f"), 43336.74),
    };
    RunAgainstFill(state, image, [&] {
        for (int i = 0; i < 4; ++i)
            for (const QString& t : texts)
                image->TextAt(0, 0, 1, -1, t);
    });
}
BENCHMARK(BM_FigureTexts)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form.reset();
    return 0;
}
