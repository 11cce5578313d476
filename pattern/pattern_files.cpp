// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/pattern_files.h"

#include "pattern/dxf_writer.h"
#include "pattern/svg_writer.h"

// Hands a prepared pattern's shape, rows and facts, with the chosen unit, cut-only flag and
// language, to the SVG or DXF writer and returns the file's bytes.
QByteArray PatternSvg(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    return SvgDocument(pattern.Shape, pattern.Rows, options.Unit, pattern.Facts(), options.CutOnly, options.Language).toUtf8();
}

QByteArray PatternDxf(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    return DxfDocument(pattern.Shape, pattern.Rows, options.Unit, pattern.Facts(), options.CutOnly, options.Language);
}
