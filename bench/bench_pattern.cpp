// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a pattern's DXF, the eccentric cone's against the right cone's of
// the same diameters and height: its edges are integrated and fitted by
// arcs where the right cone's are two arcs. And a transition's development,
// 600 x 400 to a round of 300, 500 high, its fans' top edges fitted by arcs,
// against an eccentric cone's of about its size, 600 to 300, 500 high,
// offset 100, its bottom edge fitted (the top is that scaled). And a pipe
// branch's DXF, 100 across at 45 degrees on a main pipe 200 across, its cut
// edge and its hole fitted by arcs, against the eccentric cone's above.

#include "geometry/fitted_arcs.h"
#include "shapes/prepare.h"
#include "shapes/shape_registry.h"
#include "surface/eccentric.h"
#include "surface/transition.h"

#include <benchmark/benchmark.h>

namespace {
void BM_PatternDxf(benchmark::State& state)
{
    TFrustum cone;
    cone.ReadInputs(QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("100"));
    TPatternOptions options;
    options.Offset = double(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(PatternDxf(PreparePattern(cone, options), options));
}
BENCHMARK(BM_PatternDxf)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_BranchDxf(benchmark::State& state)
{
    const TShapeKind& kind = *ShapeKindNamed(QStringLiteral("branch"));
    const QMap<QString, QString> typed{{QStringLiteral("main"), QStringLiteral("200")},
                                       {QStringLiteral("branch"), QStringLiteral("100")},
                                       {QStringLiteral("branch-angle"), QStringLiteral("45")},
                                       {QStringLiteral("branch-length"), QStringLiteral("300")},
                                       {QStringLiteral("offset"), QStringLiteral("0")},
                                       {QStringLiteral("fit"), QStringLiteral("on")}};
    TPatternOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize(PatternDxf(PrepareShape(kind, typed, options), options));
}
BENCHMARK(BM_BranchDxf)->Unit(benchmark::kMicrosecond);

constexpr double kFit = 0.0005;  // mm, as the patterns fit their edges

void BM_EccentricDevelopment(benchmark::State& state)
{
    for (auto _ : state) {
        const TEccentricCone cone(300, 600, 500, 100);
        benchmark::DoNotOptimize(FittedArcs([&](double p) { return cone.Point(p, false); },
                                            [&](double p) { return cone.Tangent(p, false); }, 0, 2 * std::numbers::pi,
                                            kFit));
    }
}
BENCHMARK(BM_EccentricDevelopment)->Unit(benchmark::kMicrosecond);

void BM_TransitionDevelopment(benchmark::State& state)
{
    const TSeamLine seam{0, TSeamLine::Middle};
    for (auto _ : state) {
        const TTransition t = std::get<TTransition>(TTransition::Round(600, 400, 300, 500, 0, 0));
        const TDevelopedRun run = t.Develop(seam, seam, 8);
        for (const TFanPlacement& fan : run.Fans)
            benchmark::DoNotOptimize(FittedArcs([&](double p) { return t.TopPoint(fan, p); },
                                                [&](double p) { return t.TopTangent(fan, p); }, fan.From, fan.To,
                                                kFit));
    }
}
BENCHMARK(BM_TransitionDevelopment)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
