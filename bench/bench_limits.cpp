// SPDX-License-Identifier: GPL-3.0-or-later
// karvel-net at the edges of what it accepts: the most pieces, gores, bend
// lines, pages and sheets, alone and together, in every format. Each
// command runs once as its own process under /usr/bin/time, which gives its
// wall time and its peak resident memory; the bound for every row is 10 s
// and 500 MB on the machine it runs on. Prints one Markdown table.

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {
constexpr double kMostSeconds = 10;
constexpr double kMostMegabytes = 500;

struct TRow {
    const char* Name;
    QStringList Arguments;  // karvel-net's, the output named last, without its file
};

struct TCost {
    double Seconds = 0, Megabytes = 0;
    int Status = -1;
};

TCost Run(const QStringList& arguments, const QTemporaryDir& dir)
{
    const QString report = dir.filePath(QStringLiteral("time.txt"));
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("/usr/bin/time"),
                  QStringList{QStringLiteral("-f"), QStringLiteral("%e %M"), QStringLiteral("-o"), report,
                              QStringLiteral(KARVEL_NET_PATH)} +
                      arguments);
    process.waitForFinished(-1);
    TCost cost;
    cost.Status = process.exitCode();
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly))
        return cost;
    // The last line: a failing command's status comes on a line before it.
    const QList<QByteArray> fields = file.readAll().trimmed().split('\n').last().split(' ');
    if (fields.size() == 2) {
        cost.Seconds = fields[0].toDouble();
        cost.Megabytes = fields[1].toDouble() * 1024 / 1e6;
    }
    return cost;
}
}  // namespace

int main()
{
    const QStringList elbow = {"elbow", "100", "150", "180", "360", "--bend-lines", "360"};
    const QStringList pieces = {"300", "2400", "1500", "--pieces", "360", "--bend-lines", "360"};
    const QStringList oneSheetEach = elbow + QStringList{"--seam", "5", "--sheet", "330x10"};
    const std::vector<TRow> rows = {
        {"360 pieces, 360 bend lines (300/2400/1500), JSON", pieces + QStringList{"--json"}},
        {"360 pieces, 360 bend lines (300/2400/1500), SVG", pieces + QStringList{"--svg"}},
        {"360 pieces, 360 bend lines (300/2400/1500), DXF", pieces + QStringList{"--dxf"}},
        {"360 pieces, 360 bend lines (300/2400/1500), 489 pages, PDF", pieces + QStringList{"--pdf"}},
        {"360 gores, 360 bend lines each (elbow 100/150/180), JSON", elbow + QStringList{"--json"}},
        {"360 gores, 360 bend lines each (elbow 100/150/180), SVG", elbow + QStringList{"--svg"}},
        {"360 gores, 360 bend lines each (elbow 100/150/180), DXF", elbow + QStringList{"--dxf"}},
        {"360 gores, 360 bend lines each, 440 pages, PDF", elbow + QStringList{"--pdf"}},
        {"360 gores, 360 bend lines each, 482 pages, the overview on two (elbow 110/150/180), PDF",
         {"elbow", "110", "150", "180", "360", "--bend-lines", "360", "--pdf"}},
        {"One piece on 480 pages (0/18000/5000), PDF", {"0", "18000", "5000", "--pdf"}},
        {"360 gores, 360 bend lines, tab 5, on one 1000x1000 sheet, gap 0, DXF",
         elbow + QStringList{"--seam", "5", "--sheet", "1000x1000", "--gap", "0", "--dxf"}},
        {"360 gores, 360 bend lines, on one 100000x100000 sheet, gap 0, DXF",
         elbow + QStringList{"--sheet", "100000x100000", "--gap", "0", "--dxf"}},
        {"360 gores, 360 bend lines, tab 5, on A4 sheets, PDF", elbow + QStringList{"--seam", "5", "--sheet", "A4", "--pdf"}},
        {"360 gores, 360 bend lines, tab 5, on 360 sheets 330x10, JSON", oneSheetEach + QStringList{"--json"}},
        {"360 gores, 360 bend lines, tab 5, on 360 sheets 330x10, SVG", oneSheetEach + QStringList{"--svg"}},
        {"360 gores, 360 bend lines, tab 5, on 360 sheets 330x10, DXF", oneSheetEach + QStringList{"--dxf"}},
        {"360 gores, 360 bend lines, tab 5, on 360 sheets 330x10, 845 pages, PDF", oneSheetEach + QStringList{"--pdf"}},
        {"360 pieces, 360 bend lines, on 1220x2440 plates, PDF", pieces + QStringList{"--sheet", "1220x2440", "--pdf"}},
        // The most pieces whose choices run to the limit: five nestings of 356 to 360.
        {"356 to 360 pieces weighed, 360 bend lines, on 1220x2440 plates, PDF",
         {"300", "2400", "1500", "--pieces", "356", "--bend-lines", "360", "--sheet", "1220x2440", "--pdf"}},
    };
    QTemporaryDir dir;
    std::printf("| Worst case | s | MB at peak | verdict (%g s, %g MB) |\n", kMostSeconds, kMostMegabytes);
    std::printf("|---|---|---|---|\n");
    int met = 0;
    for (const TRow& row : rows) {
        QStringList arguments = row.Arguments;
        if (const QString format = arguments.last().mid(2); format != u"json")
            arguments << dir.filePath(QStringLiteral("pattern.") + format);
        const TCost cost = Run(arguments, dir);
        const bool good = cost.Status == 0 && cost.Seconds < kMostSeconds && cost.Megabytes < kMostMegabytes;
        met += good;
        std::printf("| %s | %.2f | %.0f | %s |\n", row.Name, cost.Seconds, cost.Megabytes,
                    cost.Status != 0 ? "failed" : good ? "met" : "not met");
        std::fflush(stdout);
    }
    std::printf("\nWithin the bound: %d of %zu rows.\n", met, rows.size());
    return 0;
}
