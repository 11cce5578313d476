// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog that asks where to save the pattern and as which type: Qt's
// own, the same on every desktop, offering the folder and type of the last
// save.

#include "window/pattern_export.h"
#include "window/pattern_settings.h"
#include "controls/notice.h"

#include <QFileDialog>

class TPatternFileDialog : public QFileDialog {
public:
    // Offers stem with the last type's extension.
    TPatternFileDialog(QWidget* parent, const TLastPatternFile& last, const QString& stem);

    // The file to write, with its type's extension, and its type.
    QString FileName() const;
    const TPatternFileType& FileType() const;

    // Gives the name its type's extension (PatternFileName) before Qt looks
    // whether the file exists, so that the question to replace a file names
    // the one that will be written.
    void accept() override;
};

// Asks for the file in the dialog, offering stem (PatternFileStem), saves the pattern there (SavePattern),
// remembers the folder and type and tells in notice what was saved (saved,
// 「保存しました」 unless the pattern needs saying) and the file's name;
// nothing when the dialog was cancelled.
void SavePatternAs(QWidget* parent, const TPreparedPattern& pattern, const TPatternOptions& options, TNotice& notice,
                   const QString& saved, const QString& stem);
