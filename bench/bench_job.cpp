// SPDX-License-Identifier: GPL-3.0-or-later
// A job's parts nested together on shared stock sheets against each part
// nested alone (all its copies on its own sheets, Σ over the parts) and each
// copy alone (a pattern a command, as before jobs), and against the area
// bound (the pieces' area over one sheet's, rounded up: no nesting does
// better), with the job's time (median of five) also against nesting the
// parts alone, in one run. Prints one Markdown table; the goal is fewer
// sheets than the parts alone, at most 2 s a job.

#include "median_seconds.h"
#include "nesting/sheet_fitting.h"
#include "shapes/job.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
struct TRow {
    const char* Name;
    int Times;  // every part's quantity times this
};

// A transition, two eccentric reducers, three elbows of 5 gores and a tee,
// 1.2 mm steel on 1250 x 2500 plate, the nesting given 3 s at its nominal rate.
QByteArray DuctRun(int times)
{
    return QStringLiteral(R"({"version": 1, "unit": "mm", "gap": 5, "options": {"nest-seconds": 3},
        "material": {"name": "steel", "thickness": 1.2, "pricePerSheet": 9800},
        "sheet": {"width": 2500, "height": 1250},
        "parts": [
          {"name": "T", "shape": "transition", "width": 600, "length": 400, "rise": 400, "round": 350, "quantity": %1},
          {"name": "R1", "shape": "cone", "top": 250, "bottom": 350, "height": 300, "options": {"offset": 50}, "quantity": %1},
          {"name": "R2", "shape": "cone", "top": 200, "bottom": 250, "height": 250, "options": {"offset": 25}, "quantity": %1},
          {"name": "E", "shape": "elbow", "diameter": 200, "radius": 300, "angle": 90, "gores": 5, "quantity": %2},
          {"name": "B", "shape": "branch", "main": 350, "branch": 200, "branch-angle": 90, "branch-length": 300, "quantity": %1}]})")
        .arg(times)
        .arg(3 * times)
        .toUtf8();
}

// The median of 5 runs, seconds.
double Seconds(const std::function<void()>& work) { return MedianSeconds(work, 5); }

int Sheets(const std::vector<TPiece>& pieces, const TPatternOptions& options)
{
    TSheetUse use;
    NestPieces(pieces, options, use);
    return use.Sheets;
}
}  // namespace

int main()
{
    const std::vector<TRow> rows = {{"Duct run: T, 2 eccentric R, 3 elbows x 5 gores, a branch", 1},
                                    {"The same x 3", 3},
                                    {"The same x 6", 6}};
    std::printf("| Job on 1250x2500 | pieces | area bound | sheets together | each part alone | each copy alone | "
                "saved on parts alone | material used | ms | / parts alone |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (const TRow& row : rows) {
        const TJob job = ReadJob(DuctRun(row.Times));
        const TPreparedJob prepared = PrepareJob(job);
        const TSheetUse& use = *prepared.Drawing.Sheets;
        const int bound = int(std::ceil(use.PartsArea / (use.Width * use.Height) - 1e-9));
        int partsAlone = 0, copiesAlone = 0;
        std::vector<std::vector<TPiece>> parts;
        for (std::size_t i = 0; i < job.Parts.size(); ++i) {
            parts.push_back(JobPartPieces(job, i));
            const std::size_t copy = parts.back().size() / std::size_t(job.Parts[i].Quantity);
            partsAlone += Sheets(parts.back(), job.Options);
            copiesAlone += job.Parts[i].Quantity *
                           Sheets({parts.back().begin(), parts.back().begin() + std::ptrdiff_t(copy)}, job.Options);
        }
        const double together = Seconds([&] { PrepareJob(job); });
        const double alone = Seconds([&] {
            for (const auto& pieces : parts)
                Sheets(pieces, job.Options);
        });
        std::printf("| %s | %d | %d | %d | %d | %d | %d (%.0f %%) | %.1f %% | %.0f | %.2f |\n", row.Name, use.Pieces, bound,
                    use.Sheets, partsAlone, copiesAlone, partsAlone - use.Sheets,
                    100.0 * (partsAlone - use.Sheets) / partsAlone, use.Used(), together * 1000, together / alone);
    }
    return 0;
}
