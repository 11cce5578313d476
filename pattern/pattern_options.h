// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of one pattern, and how a refusal is told. A refusal says what
// is wrong and what would work in the pattern's own words (のりしろ, 板厚,
// 片の数); it names the option it is about by its key, and each front end adds
// its own name for it: the command line its --option, the window the field's
// label.

#include "surface/wall.h"
#include "pattern/choices.h"
#include "platform/errors.h"

#include <QMap>
#include <QString>
#include <optional>

// A stock sheet the parts are laid out on: a paper (mm) or a size in the
// pattern's unit, however the options ran.
struct TSheetSize {
    QString Paper;  // empty for a size typed
    double Width = 0, Height = 0;
    bool InUnit = true;
};

// How a piece's seams are joined (--join), in the order of the option's choices.
enum class TJoinKind {
    Tab,     // a glue tab on the right straight edge, folded along the edge
    Lap,     // a straight strip on the right straight edge, the other edge laid to a mark on the edge
    Lock,    // a grooved lock seam: a strip 1.5 widths wide on each straight edge, folded a width from its free edge
    Flange,  // a strip outward along the bottom edge, folded along the edge
};

// What a piece is cut with besides its own outline, the lengths in the
// pattern's unit: the join's allowance and the V notches at its match marks.
struct TJoin {
    TJoinKind Kind = TJoinKind::Tab;
    double Width = 0;  // 0 for none
    double NotchDepth = 0;  // 0 for none
    QString WidthKey = QStringLiteral("seam");  // the option a refusal of the width is about
};

// How a branch pipe sits on its main pipe: standing on its outside, or
// passed through to its inside.
enum class TBranchFit { On, In };

struct TPatternOptions {
    TLengthUnit Unit = LengthUnits().front();
    QString Paper = Papers().front().Name;
    double TabWidth = 0;  // the glue tab's width in Unit, 0 for none
    TJoinKind Join = TJoinKind::Tab;
    std::optional<double> JoinWidth;  // in Unit; none for TabWidth
    double NotchDepth = 0;            // the V notches' depth in Unit, 0 for none
    bool CutOnly = false;
    double Thickness = 0;  // the sheet's, in Unit; 0 lays the pattern on the typed surface
    TMeasuredSurface Measured = TMeasuredSurface::Mean;
    int Pieces = 1;
    // The top's centre off the bottom's along +x, in Unit: an eccentric
    // cone; a duct's top also along y, either way.
    double Offset = 0, OffsetY = 0;
    double TopSlope = 0, BottomSlope = 0;  // degrees: each end's plane, rising towards +x
    // Where the seam goes: the first or the second of the shape's places
    // (--seam-at): a cone's shortest or longest generator, an elbow's throat
    // or heel.
    int SeamPlace = 0;
    bool SeamAtSecond() const { return SeamPlace == 1; }
    QString SeamAt = QStringLiteral("short");  // the place as named, for a shape of more than two
    // A duct's side the seam is on: +x, +y, -x, -y, counterclockwise.
    int SeamSide = 0;
    int BendLines = 0;
    TBranchFit Fit = TBranchFit::On;  // a branch pipe's on its main pipe
    std::optional<TSheetSize> Sheet;  // none: the pieces as asked, side by side
    std::optional<double> Gap;        // in Unit; none for kDefaultGap mm
    QString Title;                    // the drawing's name in its title block; empty for the shape's
    TLanguage Language = TLanguage::Both;  // of the drawing's words
    bool PreferPieces = false;        // on a sheet, the fewest pieces before the fewest sheets
    TLie Lie;                         // how the parts may lie on the sheets
    bool TurnedOver = false;          // a duct's round below its rectangle: the same part upside down
    int NestSeconds = 1;              // the nesting's search, in seconds at its nominal rate

    // The join as asked: its width the join width's, or the tab's where none is given.
    TJoin JoinOf() const;
    // The sheet and the gap in millimetres.
    double SheetWidthMm() const;
    double SheetHeightMm() const;
    double GapMm() const;
};

// The pattern can't be made as asked.
class EPatternRejected : public Exception {
public:
    explicit EPatternRejected(const QString& message, const QString& option = {})
        : Exception(message), FOption(option)
    {
    }
    // The key of the option the refusal is about (PatternOptionTable()), or
    // empty when it is about the cone or the pattern as a whole.
    const QString& Option() const noexcept { return FOption; }

private:
    QString FOption;
};

// Sets the option of that key from the text a user gave it: a name of its
// choices, a length read as the inputs are, a whole number, "true" or
// "false". Raises EPatternRejected naming the option for any other text.
void SetPatternOption(TPatternOptions& options, const QString& key, const QString& text);

// The options from texts by key; a key not given keeps its default.
TPatternOptions PatternOptionsFrom(const QMap<QString, QString>& texts);
