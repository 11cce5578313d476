// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pattern of the window as files and on a printer, made by the same
// writers as karvel-net's and written the same way.

#include "shapes/shape_registry.h"
#include "pages/pdf_pages.h"

#include <QByteArray>
#include <QPrinter>
#include <QString>
#include <functional>
#include <vector>

struct TPatternFileType {
    QString Filter;  // as the file dialog lists it, "PDF (*.pdf)"
    QString Suffix;  // without the dot
    // Raises EPatternRejected when the pattern can't be made as asked, an
    // error when the writer failed.
    std::function<QByteArray(const TPreparedPattern&, const TPatternOptions&)> Bytes;
};

const std::vector<TPatternFileType>& PatternFileTypes();

// The type of fileName: the one its extension names (in any case), else the
// one whose filter was chosen, else the first.
const TPatternFileType& PatternFileTypeFor(const QString& fileName, const QString& chosenFilter);

// fileName as it is saved: kept when it ends in one of the types' extensions,
// else with the chosen type's added ("cone 1.5mm" becomes "cone 1.5mm.svg",
// "net7.txt" "net7.txt.pdf").
QString PatternFileName(const QString& fileName, const QString& chosenFilter);

// Writes the pattern whole or not at all: EPatternRejected for a pattern that
// can't be made as asked in that type (too many pages), EFCreateError for a
// file that can't be written, an error for a PDF that can't be made.
void SavePattern(const TPreparedPattern& pattern, const TPatternOptions& options, const QString& fileName,
                 const TPatternFileType& type);

// Sets the printer to the pages' paper and orientation with no margins.
void SetUpPrinter(QPrinter& printer, const TPdfContent& pages);

// Prints the pages as the PDF has them, at 100 %. Raises an error when the
// printer refuses a page.
void PrintPattern(QPrinter& printer, const TPdfContent& pages);

// Asks for the printer in Qt's print dialog of that title, the job named
// jobName, and prints the pages there.
void PrintPatternWithDialog(QWidget* parent, const TPdfContent& pages, const QString& jobName, const QString& title);
