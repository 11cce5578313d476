// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/pattern_files.h"

#include "pattern/dxf_writer.h"
#include "pattern/svg_writer.h"

TPartKind TPreparedPattern::Kind() const
{
    // An offset makes the part eccentric (a pipe oblique) whatever its ends;
    // ends cut at a slope alone make a sloped cone or a mitred pipe.
    if (Elbow)
        return TPartKind::Elbow;
    if (Offset)
        return Cylinder ? TPartKind::ObliqueCylinder : TPartKind::Eccentric;
    if (Sloped)
        return Cylinder ? TPartKind::MitredCylinder : TPartKind::SlopedFrustum;
    return Cylinder ? TPartKind::Cylinder : TPartKind::Frustum;
}

TReportFacts TPreparedPattern::Facts() const
{
    return {Kind(), Cylinder, TurnedOver, Eccentric, Offset, Sloped, Elbow, SeamPoint, TypedTop, TypedBottom, TitleBlock, BendLines, Sheets};
}

QByteArray PatternSvg(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    return SvgDocument(pattern.Shape, pattern.Rows, options.Unit, pattern.Facts(), options.CutOnly).toUtf8();
}

QByteArray PatternDxf(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    return DxfDocument(pattern.Shape, pattern.Rows, options.Unit, pattern.Facts(), options.CutOnly);
}
