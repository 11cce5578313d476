// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <algorithm>

void RegisterFontSubstitutes()
{
    QFont::insertSubstitutions(kProportionalGothic, {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                                     QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")});
    QFont::insertSubstitutions(kFixedGothic, {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                                              QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("VL Gothic")});
}

namespace {
// The installed family that stands for face: the face itself where it is
// installed, else its first installed substitute; looked up once per face.
// A font of an installed family spares fontconfig the failed match and the
// fallback sort that every font of a missing face costs.
QString InstalledFamily(const QString& face)
{
    static QHash<QString, QString> resolved;
    if (const auto it = resolved.constFind(face); it != resolved.constEnd())
        return *it;
    QString family = face;
    if (!QFontDatabase::hasFamily(face)) {
        const QStringList substitutes = QFont::substitutes(face);
        const auto installed = std::find_if(substitutes.begin(), substitutes.end(), QFontDatabase::hasFamily);
        if (installed != substitutes.end())
            family = *installed;
    }
    resolved.insert(face, family);
    return family;
}
}  // namespace

QFont MakeFont(const QString& face, int pixelHeight)
{
    QFont font(InstalledFamily(face));
    font.setPixelSize(pixelHeight);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}
