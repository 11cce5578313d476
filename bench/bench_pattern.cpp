// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a pattern's DXF, the eccentric cone's against the right cone's of
// the same diameters and height: its edges are integrated and fitted by
// arcs where the right cone's are two arcs.

#include "shapes/prepare.h"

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
}  // namespace

BENCHMARK_MAIN();
