// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/pattern_walk.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {
// Hands one segment to the sink as a line, a chord or a run of arc pieces; contour is the whole
// path's flag, so every segment of a path is treated alike.
void WalkSegment(const TSegment& s, bool contour, TPatternSink& sink)
{
    const TArcSplit& split = sink.Split;
    // The bulge r(1 - cos(sweep/2)) is taken as 2r sin²(sweep/4), which keeps its digits where the
    // cosine of a tiny sweep would round to 1. Radius 100 and sweep 0.02 give about 0.005 mm.
    if (!s.IsArc) {
        sink.LineTo(s);
    } else if (const double sweep = std::abs(s.EndAngle - s.StartAngle);
               sweep < split.LeastSweep || 2 * s.Radius * std::pow(std::sin(sweep / 4), 2) < split.LeastBulge) {
        sink.LineTo(TSegment::Line(s.From, s.To));
    } else {
        // A falling angle is a clockwise arc. Swapping its angles and its ends together keeps the
        // same curve: 90° to 0° becomes 0° to 90°, starting at the old To.
        const bool turn = split.Counterclockwise && !contour && s.EndAngle < s.StartAngle;
        const TSegment arc = turn ? TSegment::Arc(s.Centre, s.Radius, s.EndAngle, s.StartAngle, s.To, s.From) : s;
        for (const TSegment& piece : ArcPieces(arc, split.MostSweep))
            sink.ArcTo(piece);
    }
}

void WalkPath(TLineKind kind, std::span<const TSegment> segments, bool closed, TPatternSink& sink)
{
    // An empty path reaches the sink not at all, and front() below needs a segment.
    if (segments.empty())
        return;
    // One fitted segment makes the whole path a contour.
    const bool contour = std::any_of(segments.begin(), segments.end(), [](const TSegment& s) { return s.Fitted; });
    sink.BeginPath(kind, segments.front().From, contour);
    for (const TSegment& s : segments)
        WalkSegment(s, contour, sink);
    sink.EndPath(closed);
}
}  // namespace

void WalkPattern(const TPatternShape& shape, bool cutOnly, TPatternSink& sink)
{
    if (!cutOnly)
        for (const TBox& sheet : shape.Sheets) {
            const TPoint2D corners[] = {{sheet.Left, sheet.Bottom}, {sheet.Right, sheet.Bottom},
                                        {sheet.Right, sheet.Top}, {sheet.Left, sheet.Top}};
            std::vector<TSegment> edges;
            // The modulo brings the fourth edge back to the first corner.
            for (int i = 0; i < 4; ++i)
                edges.push_back(TSegment::Line(corners[i], corners[(i + 1) % 4]));
            WalkPath(TLineKind::Sheet, edges, true, sink);
        }
    for (const TPiece& piece : shape.Pieces) {
        if (!cutOnly) {
            // Each mark and fold a path of its own: they need not meet.
            for (const TSegment& mark : piece.Marks)
                WalkPath(TLineKind::Marks, {&mark, 1}, false, sink);
            for (const TSegment& fold : piece.Folds)
                WalkPath(TLineKind::Fold, {&fold, 1}, false, sink);
            for (const TSegment& bend : piece.Bends)
                WalkPath(TLineKind::Bend, {&bend, 1}, false, sink);
            for (const TPatternText& text : piece.Texts)
                sink.Text(text);
        }
        // With cutOnly a scribed outline is left out altogether, while its holes still follow.
        if (!piece.Scribed)
            WalkPath(TLineKind::Cut, piece.Cut, true, sink);
        else if (!cutOnly)
            WalkPath(TLineKind::Marks, piece.Cut, true, sink);
        for (const std::vector<TSegment>& hole : piece.Holes)
            WalkPath(TLineKind::Cut, hole, true, sink);
    }
}
