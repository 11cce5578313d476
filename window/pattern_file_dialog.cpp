// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

// Asks where to save a pattern, starting from the folder and type used last, and makes sure the
// name shown, the name written and the type agree. SavePatternAs loads the last choice, runs the
// dialog, writes the file, and only then stores the new choice and shows the notice.
TPatternFileDialog::TPatternFileDialog(QWidget* parent, const TLastPatternFile& last, const QString& stem)
    : QFileDialog(parent, QStringLiteral("型紙を保存"))
{
    // accept() looks for the name box by its object name, and only Qt's own dialog has that box.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const TPatternFileType& type : PatternFileTypes())
        filters << type.Filter;
    setNameFilters(filters);
    // With an empty name the filter alone decides; one that matches no type gives the first type.
    const TPatternFileType& lastType = PatternFileTypeFor({}, last.Filter);
    selectNameFilter(lastType.Filter);
    setDirectory(last.Folder.isEmpty() ? QDir::currentPath() : last.Folder);
    selectFile(stem + u'.' + lastType.Suffix);
}

QString TPatternFileDialog::FileName() const { return PatternFileName(selectedFiles().front(), selectedNameFilter()); }

const TPatternFileType& TPatternFileDialog::FileType() const
{
    // FileName() ends in a known extension, so that decides: "cone.svg" typed under the PDF filter
    // is written as SVG.
    return PatternFileTypeFor(FileName(), selectedNameFilter());
}

void TPatternFileDialog::accept()
{
    const QString typed = selectedFiles().front();
    // Qt reads the name from its name box, which selectFile() leaves alone
    // while the box has the focus.
    if (!QFileInfo(typed).isDir() && FileName() != typed)
        findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(directory().relativeFilePath(FileName()));
    QFileDialog::accept();
}

void SavePatternAs(QWidget* parent, const TPreparedPattern& pattern, const TPatternOptions& options, TNotice& notice,
                   const QString& saved, const QString& stem)
{
    TPatternFileDialog dialog(parent, LoadLastPatternFile(), stem);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString fileName = dialog.FileName();
    const TPatternFileType& type = dialog.FileType();
    // If this throws, the last folder and type stay as they were and no notice appears.
    SavePattern(pattern, options, fileName, type);
    StoreLastPatternFile({QFileInfo(fileName).absolutePath(), type.Filter});
    notice.Show(QStringLiteral("%1:\n%2").arg(saved, QFileInfo(fileName).fileName()));
}
