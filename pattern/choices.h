// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every choice a user makes about a pattern, in one table: the units, the
// papers, the surfaces a diameter is measured on, the kinds of line and the
// options with their limits. karvel-net's parser and --help, the pattern
// window's fields, its saved settings and every writer read them from here,
// so that a new unit or paper is one more row.

#include "surface/wall.h"
#include "pattern/length_unit.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

const std::vector<TLengthUnit>& LengthUnits();  // mm first, the default
// Nothing for a name that is no unit's.
std::optional<TLengthUnit> LengthUnitNamed(const QString& name);

// A paper the PDF is tiled on, standing upright.
struct TPaper {
    QString Name;
    double Width, Height;  // mm
};
const std::vector<TPaper>& Papers();  // A4 first, the default
std::optional<TPaper> PaperNamed(const QString& name);

struct TSurfaceName {
    TMeasuredSurface Surface;
    QString Name;   // on the command line and in the settings
    QString Label;  // in the window
};
const std::vector<TSurfaceName>& SurfaceNames();  // the middle surface first, the default
std::optional<TMeasuredSurface> MeasuredSurfaceNamed(const QString& name);
const TSurfaceName& SurfaceNameOf(TMeasuredSurface surface);

// The kinds of line, drawn the same in every format.
enum class TLineKind { Cut, Fold, Marks, Bend, Text, Sheet, Title };
struct TLineStyle {
    TLineKind Kind;
    QString Name;           // the SVG layer's; the DXF layer is its upper case
    double Width;           // mm; a DXF lineweight, so one of its standard values
    unsigned Colour;        // 0xRRGGBB
    int DxfColour;          // the AutoCAD colour index of Colour
    double Dash = 0, Gap = 0;  // mm; 0 for a solid line
    int DxfLineWeight() const;  // hundredths of a millimetre
};
const std::vector<TLineStyle>& LineStyles();  // in the order of TLineKind
const TLineStyle& LineStyleOf(TLineKind kind);

// The language of the drawing's words: its tables and the labels on its parts.
enum class TLanguage {
    Japanese,
    English,
    Both,  // Japanese, then English
};
// ja and en as the language has them, "ja en" for both.
QString InLanguage(TLanguage language, const QString& ja, const QString& en);

// How a part may lie on the sheet. A coated or brushed sheet has a face
// and a grain: mirroring turns a part inside out, a quarter turn crosses
// the grain.
enum class TPartTurns {
    Any,   // any turn
    Half,  // as drawn or half a turn round, which keeps the grain
    None,  // as drawn
};
struct TLie {
    TPartTurns Turns = TPartTurns::Any;
    bool Mirror = true;
};

// What the user may ask for.
inline constexpr int kMaxPieces = 360;     // pieces of one pattern
inline constexpr int kMaxBendLines = 360;  // bend lines of one pattern
inline constexpr int kMaxSlope = 80;       // degrees of an end's plane either way, not reached
inline constexpr int kMaxPages = 500;      // pages of one PDF
inline constexpr int kMaxPictureSide = 10000;  // pixels of the window's picture, per side
inline constexpr double kDefaultGap = 3;       // mm kept between parts on a sheet and from its edges
inline constexpr double kMaxSheetSide = 100000;  // mm of a stock sheet's side, and of the gap
inline constexpr int kMaxNestSeconds = 600;      // seconds of the nesting's search
// mm from the drawing's origin to any line of a pattern: a double still holds
// a thousandth of a millimetre there, and every writer's numbers stay exact.
inline constexpr double kMaxReach = 1e12;

// The options of a pattern, as the command line names them (--Key) and the
// window labels them.
enum class TOptionKind {
    Choice,  // one of Choices
    Length,  // a length of at least 0 in the pattern's unit, read as the inputs are
    Count,   // a whole number from Least to Most
    Flag,    // "false" or "true"
    Angle,   // degrees, strictly between Least and Most
    Sheet,   // a stock sheet: empty for none, a paper's name, or "WxH" in the pattern's unit
    Text,    // a line of text, at most kMaxTextLength characters, no control characters
};
inline constexpr int kMaxTextLength = 120;
struct TPatternOption {
    QString Key;    // the settings' key, the dialog's object name, the command line's option name
    QString Label;    // in the window and in the refusals' words
    QString English;  // in the refusals' English words
    TOptionKind Kind;
    QStringList Choices;       // of a Choice: the names
    QStringList ChoiceLabels;  // of a Choice: what the window shows, if not the names
    QString Default;
    int Least = 0, Most = 0;   // of a Count or an Angle
    // A measure of the shape rather than a setting of its pattern: the
    // window asks for it with the shape, not among the kept settings.
    bool ShapeMeasure = false;
};
const std::vector<TPatternOption>& PatternOptionTable();
const TPatternOption& PatternOption(const QString& key);
