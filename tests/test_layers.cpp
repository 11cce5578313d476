// The layers call downward only: platform, then the cone and the drawing
// surface, then the figures and the window; the pattern writers take their
// numbers from the cone, and only the window's picture reaches the window.

#include "printers.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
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

TEST(Layers, TheConeNeedsOnlyQtCore)
{
    const QString core = QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtCore/");
    const QSet<QString> reached = QtHeadersReachedFrom(SourcesIn("cone"));
    EXPECT_FALSE(reached.isEmpty());
    for (const QString& header : reached)
        EXPECT_TRUE(QFile::exists(core + header)) << header.toStdString() << " is not a QtCore header";
}

TEST(Layers, EachFolderIncludesOnlyWhatLiesBelowIt)
{
    struct Rule {
        QString Folder;
        QStringList Allowed;  // folders, or single headers
    };
    const std::vector<Rule> rules = {
        {"platform", {"platform"}},
        {"cone", {"platform", "cone", "drawing/point2d.h"}},
        {"drawing", {"platform", "drawing"}},
        {"figures", {"platform", "cone", "drawing", "figures", "app/form_main.h"}},
        {"app", {"platform", "cone", "drawing", "figures", "app", "pattern"}},
        {"pattern", {"platform", "cone", "drawing/point2d.h", "pattern"}},
    };
    // The window's own picture is drawn by the window.
    const QSet<QString> windowPicture = {"pattern/window_draw.cpp"};
    for (const Rule& rule : rules)
        for (const QString& file : SourcesIn(rule.Folder)) {
            if (windowPicture.contains(file))
                continue;
            for (const QString& header : IncludesOf(file).Project) {
                const bool allowed = std::any_of(rule.Allowed.begin(), rule.Allowed.end(), [&](const QString& a) {
                    return header == a || header.startsWith(a + u'/');
                });
                EXPECT_TRUE(allowed) << file.toStdString() << " includes " << header.toStdString();
            }
        }
}

// karvel-net starts as a console program: it loads no GUI library, and
// hands a PDF or a picture to karvel-net-gui.
TEST(Layers, KarvelNetLoadsNoGuiLibrary)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(KARVEL_NET_PATH)});
    ASSERT_TRUE(readelf.waitForFinished(30000));
    const QString dynamic = QString::fromUtf8(readelf.readAllStandardOutput());
    EXPECT_TRUE(dynamic.contains(QStringLiteral("[libQt6Core.so.6]"))) << dynamic.toStdString();
    for (const QString& gui : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport"})
        EXPECT_FALSE(dynamic.contains(gui)) << gui.toStdString();
}

}  // namespace
