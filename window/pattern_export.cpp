// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_export.h"

#include "platform/errors.h"
#include "platform/save_file.h"

#include <QLocale>
#include <QPrintDialog>

// One table gives each file type its filter, its extension and its writer, and both the naming and
// the saving go by it. A type is found by the name's extension, then by the filter, then as the
// table's first entry. Saving makes the bytes before it touches the file; printing sets the page
// layout before and after the print dialog.
const std::vector<TPatternFileType>& PatternFileTypes()
{
    // Built once and kept for the program's life, so the references and pointers handed out below
    // stay valid. The first entry is the fallback, so the order matters.
    static const std::vector<TPatternFileType> types = {
        {QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"),
         [](const TPreparedPattern& pattern, const TPatternOptions& options) {
             return PatternPdf(pattern, options);
         }},
        {QStringLiteral("SVG (*.svg)"), QStringLiteral("svg"), PatternSvg},
        {QStringLiteral("DXF (*.dxf)"), QStringLiteral("dxf"), PatternDxf},
    };
    return types;
}

namespace {
const TPatternFileType* TypeByExtension(const QString& fileName)
{
    // The dot is part of the match: "CONE.PDF" is a PDF, "conepdf" has no type.
    for (const TPatternFileType& type : PatternFileTypes())
        if (fileName.endsWith(u'.' + type.Suffix, Qt::CaseInsensitive))
            return &type;
    return nullptr;
}
}  // namespace

const TPatternFileType& PatternFileTypeFor(const QString& fileName, const QString& chosenFilter)
{
    // The extension beats the filter: "cone.svg" under the DXF filter is SVG.
    if (const TPatternFileType* type = TypeByExtension(fileName))
        return *type;
    const auto& types = PatternFileTypes();
    for (const TPatternFileType& type : types)
        if (type.Filter == chosenFilter)
            return type;
    return types.front();
}

QString PatternFileName(const QString& fileName, const QString& chosenFilter)
{
    if (TypeByExtension(fileName))
        return fileName;
    // The empty name matches no extension, so the filter alone decides here.
    return fileName + u'.' + PatternFileTypeFor({}, chosenFilter).Suffix;
}

void SavePattern(const TPreparedPattern& pattern, const TPatternOptions& options, const QString& fileName,
                 const TPatternFileType& type)
{
    // The bytes are made before SaveFiles is called, so a pattern the writer refuses leaves the
    // disk untouched.
    SaveFiles({{fileName, type.Bytes(pattern, options)}});
}

void SetUpPrinter(QPrinter& printer, const TPdfContent& pages)
{
    printer.setFullPage(true);
    printer.setPageLayout(PdfPageLayout(pages));
}

void PrintPattern(QPrinter& printer, const TPdfContent& pages)
{
    // Set again, since the print dialog may have changed the paper or the orientation.
    SetUpPrinter(printer, pages);
    if (!PaintPdfPages(printer, pages))
        throw Exception(QStringLiteral("型紙を印刷できません"));
}

void PrintPatternWithDialog(QWidget* parent, const TPdfContent& pages, const QString& jobName, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    // Set before the dialog is made, so that it opens with the pattern's paper.
    SetUpPrinter(printer, pages);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // Every page belongs to the pattern.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() == QDialog::Accepted)
        PrintPattern(printer, pages);
}
