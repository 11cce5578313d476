// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading back the SVG karvel-net writes: a layer's content, and its paths
// as lines and arcs in the SVG's own coordinates (Y down).

#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <vector>

// Cuts a layer out of SVG text by its id and turns path data into line and arc pieces that tests
// can compare. Group returns the tag's attributes, a newline and the content, which SvgPaths can
// search directly. SvgPaths carries the current point from command to command, so each piece knows
// where it starts.
inline QString Group(const QString& svg, const QString& id)
{
    // The content ends at the first closing tag, so a layer must not contain nested groups. The id
    // enters the pattern unescaped. A missing layer gives a null string.
    const auto match = QRegularExpression(QStringLiteral("<g id=\"%1\"([^>]*)>(.*?)</g>").arg(id),
                                          QRegularExpression::DotMatchesEverythingOption)
                           .match(svg);
    return match.hasMatch() ? match.captured(1) + u'\n' + match.captured(2) : QString();
}

// One path's pieces in the SVG's own coordinates (Y down).
struct TSvgSegment {
    QPointF From, To;
    bool IsArc = false;
    double Radius = 0;
    int Large = 0, Sweep = 0;
};

inline std::vector<std::vector<TSvgSegment>> SvgPaths(const QString& group)
{
    std::vector<std::vector<TSvgSegment>> paths;
    static const QRegularExpression element(QStringLiteral("<path d=\"([^\"]*)\""));
    for (auto it = element.globalMatch(group); it.hasNext();) {
        const QStringList tokens = it.next().captured(1).split(u' ', Qt::SkipEmptyParts);
        std::vector<TSvgSegment> path;
        QPointF at;
        for (int i = 0; i < tokens.size();) {
            const QString op = tokens[i++];
            // Each call consumes a token, so the calls must follow the order of the fields.
            const auto number = [&] { return tokens[i++].toDouble(); };
            if (op == u"M") {
                at = {number(), number()};
            } else if (op == u"L") {
                const QPointF to{number(), number()};  // braces: in order
                path.push_back({at, to});
                at = to;
            } else if (op == u"A") {
                // For "A 5 5 0 1 0 3 4" the fields are both radii, rotation, large flag, sweep
                // flag and end: Radius 5, Large 1, Sweep 0, To (3, 4). Unequal radii or a rotation
                // fail the test.
                TSvgSegment arc{at, {}, true, number()};
                EXPECT_EQ(number(), arc.Radius);
                EXPECT_EQ(number(), 0);
                arc.Large = int(number());
                arc.Sweep = int(number());
                arc.To = {number(), number()};
                path.push_back(arc);
                at = arc.To;
            } else {
                // A closing Z adds no segment; another letter is reported as a failure.
                EXPECT_EQ(op, QStringLiteral("Z"));
            }
        }
        paths.push_back(path);
    }
    return paths;
}

inline bool operator==(const TSvgSegment& a, const TSvgSegment& b)
{
    return a.From == b.From && a.To == b.To && a.IsArc == b.IsArc && a.Radius == b.Radius && a.Sweep == b.Sweep;
}
