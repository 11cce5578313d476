#pragma once
// The papers the PDF is tiled on, by the names the command line and the
// window's options use; the PDF writer knows their sizes (PaperNamed).

#include <QStringList>

inline const QStringList& PaperNames()
{
    static const QStringList names{QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("Letter")};
    return names;
}
