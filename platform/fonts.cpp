/*
 * Registers fallback families for the two Gothic faces in Qt's font table and builds fonts from a
 * face and a pixel height.
 */
#include "platform/fonts.h"

#include <QStringList>

void RegisterFontSubstitutes()
{
    QFont::insertSubstitutions(kProportionalGothic, {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                                     QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")});
    QFont::insertSubstitutions(kFixedGothic, {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                                              QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("VL Gothic")});
}

QFont MakeFont(const QString& face, int pixelHeight)
{
    QFont font(face);
    // Pixels, not points, keep the text height independent of the screen's resolution.
    font.setPixelSize(pixelHeight);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}
