// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The labels a part carries, so that its pieces say what they are once cut
// out: its number, its ends and seams, its offset's side or an elbow gore's
// throat and heel, its outside face. Each stands inside its piece's cut
// outline, kLabelClear from it, off the piece's lines and other texts, sized
// to the piece between kLeastLabelHeight and kLargestLabelHeight; one that
// fits nowhere at the least size is left out. The places are found with
// Boost.Geometry's polygons.

#include "pattern/pattern_shape.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

inline constexpr double kLeastLabelHeight = 2.5;  // mm, a label's least height
inline constexpr double kLargestLabelHeight = 10;  // mm, its largest
inline constexpr double kLabelClear = 1;           // mm from a label's box to the cut line

// A label's words, Japanese and English.
struct TLabelWords {
    QString Japanese, English;
};
TLabelWords LabelWords(TPieceLabel label);

// The label's words in both languages, as TPatternText holds them.
QString BothWords(TPieceLabel label);

// The widest words the label may show: its own or, for an end or a face,
// the other end's or face's, which a cone turned over or a mirrored piece
// shows in its place.
QString WidestWords(TPieceLabel label);

// The text as the drawing shows it: a label in the language, its ends
// swapped where the part is the cone turned over; any other text as it is.
QString ShownText(const TPatternText& text, TLanguage language, bool turnedOver);

// The shape with its labels' texts as the drawing shows them (ShownText),
// each still saying which label it is; every other line and text as it is.
TPatternShape InWords(TPatternShape shape, TLanguage language, bool turnedOver);

// The room a piece leaves for more texts: inside its cut outline, clear of
// its lines and the texts it has and that it is given.
class TLabelRoom {
public:
    // bends: keep off the bend lines too.
    TLabelRoom(const TPiece& piece, bool bends = true);
    ~TLabelRoom();

    // The sizes a label of the piece is tried at, largest first: about a
    // twelfth of the piece's smaller side, between the least and the largest.
    std::vector<double> Sizes() const;

    // The text at the first spot where it fits, at the largest of sizes
    // that fits anywhere; spots gives the centres to try for a size, best
    // first. Taken, it is room no later text gets.
    std::optional<TPatternText> Take(TPatternText text, const std::vector<double>& sizes,
                                     const std::function<std::vector<TPoint2D>(double size)>& spots);

    // Whether the text fits as it stands.
    bool Fits(const TPatternText& text) const;

private:
    struct TGeometry;
    std::unique_ptr<TGeometry> F;
};

// Centres about at, reach millimetres round it at most, step apart, the
// nearest first.
std::vector<TPoint2D> SpotsAround(TPoint2D at, double reach, double step);

// Adds the label to the piece at the first spot of spots it fits, its
// baseline at angle; false, the piece unchanged, where it fits nowhere.
bool AddLabel(TPiece& piece, TLabelRoom& room, TPieceLabel label, double angle,
              const std::function<std::vector<TPoint2D>(double size)>& spots);
