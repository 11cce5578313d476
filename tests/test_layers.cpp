// SPDX-License-Identifier: GPL-3.0-or-later
// The layers call downward only: what knows QtCore alone (the platform's
// arithmetic and files, the cone, the pattern and its writers), then what
// paints with Qt Gui, then the window.

#include "child_program.h"
#include "printers.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kSource = QStringLiteral(KARVEL_SOURCE_DIR);

struct TIncludes {
    QStringList Project;  // "folder/file.h"
    QStringList System;   // <...>
};

TIncludes IncludesOf(const QString& relative)
{
    QFile file(kSource + u'/' + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"),
                                            QRegularExpression::MultilineOption);
    TIncludes found;
    for (auto it = include.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
        const auto match = it.next();
        (match.captured(1) == u"\"" ? found.Project : found.System) << match.captured(2);
    }
    return found;
}

QStringList SourcesIn(const QString& folder)
{
    QStringList files;
    for (const QString& name : QDir(kSource + u'/' + folder).entryList({"*.h", "*.cpp"}, QDir::Files))
        files << folder + u'/' + name;
    return files;
}

// Every Qt header a file reaches through the project's own headers.
QSet<QString> QtHeadersReachedFrom(const QStringList& roots)
{
    QSet<QString> seen, qt;
    QStringList pending = roots;
    while (!pending.isEmpty()) {
        const QString file = pending.takeLast();
        if (seen.contains(file))
            continue;
        seen.insert(file);
        const TIncludes includes = IncludesOf(file);
        for (const QString& header : includes.Project)
            if (QFile::exists(kSource + u'/' + header))
                pending << header;
        for (const QString& header : includes.System)
            if (header.startsWith(u'Q'))
                qt.insert(header);
    }
    return qt;
}

TEST(Layers, TheCoreLibraryNeedsOnlyQtCore)
{
    const QString core = QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtCore/");
    const QSet<QString> reached = QtHeadersReachedFrom(SourcesIn("platform") + SourcesIn("geometry") + SourcesIn("surface") + SourcesIn("pattern") +
                                                    SourcesIn("nesting") + SourcesIn("shapes") + SourcesIn("cli"));
    EXPECT_FALSE(reached.isEmpty());
    for (const QString& header : reached)
        EXPECT_TRUE(QFile::exists(core + header)) << header.toStdString() << " is not a QtCore header";
}

// The folders from the bottom up, each in its library. A folder includes
// only itself and folders below it, so that no two folders include each
// other; the build makes the libraries hold to it as well.
TEST(Layers, EachFolderIncludesOnlyWhatLiesBelowIt)
{
    const QStringList order = {
        "platform", "geometry", "surface",  // karvel-core: QtCore
        "pattern", "nesting", "shapes",
        "canvas", "pages",                  // karvel_gui: Qt Gui
        "controls", "drawing", "window",    // karvel_window: Qt Widgets
        "cli",                              // karvel_cli: karvel-net's front end on the core
        "app",                              // the programs
    };
    for (int level = 0; level < order.size(); ++level)
        for (const QString& file : SourcesIn(order[level]))
            for (const QString& header : IncludesOf(file).Project) {
                if (header.endsWith(u".moc"))  // made by moc from the file itself
                    continue;
                const qsizetype at = order.indexOf(header.section(u'/', 0, 0));
                EXPECT_TRUE(at >= 0 && at <= level) << file.toStdString() << " includes " << header.toStdString();
            }
    // Every folder of sources is in the order.
    for (const QString& folder : QDir(kSource).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!SourcesIn(folder).isEmpty() && !QStringList{"tests", "bench", "fuzz"}.contains(folder))
            EXPECT_TRUE(order.contains(folder)) << folder.toStdString() << " is in no layer";
}

// karvel-net starts as a console program: it loads no GUI library; a PDF
// loads the plugin that brings Qt Gui.
TEST(Layers, KarvelNetLoadsNoGuiLibrary)
{
    const QString dynamic = RunChild(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(KARVEL_NET_PATH)}).Out;
    EXPECT_TRUE(dynamic.contains(QStringLiteral("[libQt6Core.so.6]"))) << dynamic.toStdString();
    for (const QString& gui : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport"})
        EXPECT_FALSE(dynamic.contains(gui)) << gui.toStdString();
}

}  // namespace
