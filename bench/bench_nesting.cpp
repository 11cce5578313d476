// SPDX-License-Identifier: GPL-3.0-or-later
// The nesting of parts on stock sheets over a fixed table of cones and
// sheets, with the fewest pieces first and with the fewest sheets first
// (the default), in one run: the sheets each uses against the parts' area
// over one sheet's (rounded up, no nesting can do better; with the share
// of those sheets the parts would fill) and against one part a sheet, the
// sheets and time without the search of orders and turns (--nest-seconds
// 0), and the default's time against making the same pattern without a
// sheet. Prints one Markdown table; the goal is the area bound on every
// row, never more sheets than the fewest pieces take, within the second
// the search is given.

#include "median_seconds.h"
#include "shapes/prepare.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
struct TRow {
    const char* Name;
    QStringList Inputs;  // a cone's three numbers, or "elbow" and its four
    QStringList Options;  // key, text, key, text ...
};

// The pattern on the row's sheet, or without it in pieces pieces.
TPreparedPattern Prepare(const TRow& row, bool withSheet, int pieces = 1)
{
    TPatternOptions options;
    for (int i = 0; i + 1 < row.Options.size(); i += 2)
        if (withSheet || row.Options[i] != u"sheet")
            SetPatternOption(options, row.Options[i], row.Options[i + 1]);
    if (row.Inputs.front() == u"elbow")
        return PrepareElbow({row.Inputs[1].toDouble(), row.Inputs[2].toDouble(), row.Inputs[3].toDouble(),
                             row.Inputs[4].toInt()},
                            options);
    TFrustum cone;
    cone.ReadInputs(row.Inputs[0], row.Inputs[1], row.Inputs[2]);
    if (!withSheet)
        options.Pieces = pieces;
    return PreparePattern(cone, options);
}

// The median of 7 runs, seconds.
double Seconds(const std::function<void()>& work) { return MedianSeconds(work, 7); }
}  // namespace

int main()
{
    const std::vector<TRow> rows = {
        {"Lampshade 140/280/160, tab 8, A4", {"140", "280", "160"}, {"sheet", "A4", "seam", "8"}},
        {"Lampshade 140/280/160, tab 8, A3", {"140", "280", "160"}, {"sheet", "A3", "seam", "8"}},
        {"Hopper 300/2400/1500, 1220x2440", {"300", "2400", "1500"}, {"sheet", "1220x2440"}},
        {"Hopper 300/2400/1500, 1500x3000", {"300", "2400", "1500"}, {"sheet", "1500x3000"}},
        {"Hopper 300/2400/1500, tab 10, 1220x2440", {"300", "2400", "1500"}, {"sheet", "1220x2440", "seam", "10"}},
        {"Tall cone 200/400/600, 1000x2000", {"200", "400", "600"}, {"sheet", "1000x2000"}},
        {"Cone 71.8/224.1/53.8 in 8, A4", {"71.8", "224.1", "53.8"}, {"sheet", "A4", "pieces", "8"}},
        {"Cone 40/80/50 in 12, A4", {"40", "80", "50"}, {"sheet", "A4", "pieces", "12"}},
        {"Point 0/400/100, 300x150", {"0", "400", "100"}, {"sheet", "300x150"}},
        {"Eccentric 100/200/100 E 50, A3", {"100", "200", "100"}, {"sheet", "A3", "offset", "50"}},
        {"Eccentric 100/200/100 E 50 in 6, A4", {"100", "200", "100"}, {"sheet", "A4", "offset", "50", "pieces", "6"}},
        {"Elbow 100, R 150, 90 in 5, A3", {"elbow", "100", "150", "90", "5"}, {"sheet", "A3"}},
        {"Elbow 200, R 300, 90 in 4, 1000x2000", {"elbow", "200", "300", "90", "4"}, {"sheet", "1000x2000"}},
    };
    std::printf("| Cone and sheet | pieces first: pieces | sheets | bound | sheets first: pieces | sheets | bound | "
                "bound's fill | one a sheet | verdict | no search: sheets | ms | ms | / without sheet |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    int metBefore = 0, met = 0, within = 0, fewer = 0, more = 0;
    // The parts' area over one sheet's, rounded up: no nesting does better.
    const auto bound = [](const TSheetUse& use) {
        return int(std::ceil(use.PartsArea / (use.Width * use.Height) - 1e-9));
    };
    const QStringList piecesFirst = {"prefer", "pieces"};
    for (const TRow& row : rows) {
        const TRow before{row.Name, row.Inputs, row.Options + piecesFirst};
        const TSheetUse old = *Prepare(before, true).Sheets;
        const TPreparedPattern fitted = Prepare(row, true);
        const TSheetUse& use = *fitted.Sheets;
        metBefore += old.Sheets == bound(old);
        met += use.Sheets == bound(use);
        within += use.Sheets <= bound(use) + 1;
        fewer += use.Sheets < old.Sheets;
        more += use.Sheets > old.Sheets;
        const TRow unsearched{row.Name, row.Inputs, row.Options + QStringList{"nest-seconds", "0"}};
        const TSheetUse quick = *Prepare(unsearched, true).Sheets;
        const double with = Seconds([&] { Prepare(row, true); });
        const double quickly = Seconds([&] { Prepare(unsearched, true); });
        const double without = Seconds([&] { Prepare(row, false, use.Pieces); });
        std::printf("| %s | %d | %d | %d | %d | %d | %d | %.0f %% | %zu | %s | %d | %.0f | %.0f | %.1f |\n", row.Name,
                    old.Pieces, old.Sheets, bound(old), use.Pieces, use.Sheets, bound(use),
                    100 * use.PartsArea / (bound(use) * use.Width * use.Height), use.Parts.size(),
                    use.Sheets == bound(use) ? "at the bound" : use.Sheets <= bound(use) + 1 ? "one more" : "not met",
                    quick.Sheets, quickly * 1000, with * 1000, with / without);
    }
    std::printf("\nRows at the area bound: %d of %zu with the fewest pieces first, %d of %zu with the fewest sheets "
                "first (%d within one sheet more); fewer sheets on %d rows, more on %d.\n",
                metBefore, rows.size(), met, rows.size(), within, fewer, more);
    return 0;
}
