// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_export.h"

#include "platform/errors.h"
#include "platform/save_file.h"

#include <QLocale>

const std::vector<TPatternFileType>& PatternFileTypes()
{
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
    for (const TPatternFileType& type : PatternFileTypes())
        if (fileName.endsWith(u'.' + type.Suffix, Qt::CaseInsensitive))
            return &type;
    return nullptr;
}
}  // namespace

const TPatternFileType& PatternFileTypeFor(const QString& fileName, const QString& chosenFilter)
{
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
    return fileName + u'.' + PatternFileTypeFor({}, chosenFilter).Suffix;
}

QString PrintJobName(const TFrustum& cone, const TLengthUnit& unit)
{
    const auto number = [](double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
    return QStringLiteral("円錐台 %1 × %2 × %3").arg(number(cone.AD), number(cone.BC), unit.Given(cone.MN));
}

void SavePattern(const TPreparedPattern& pattern, const TPatternOptions& options, const QString& fileName,
                 const TPatternFileType& type)
{
    SaveFiles({{fileName, type.Bytes(pattern, options)}});
}

TPdfContent PatternPages(const TFrustum& cone, const TPatternOptions& options)
{
    return PdfContent(PreparePattern(cone, options), options);
}

void SetUpPrinter(QPrinter& printer, const TPdfContent& pages)
{
    printer.setFullPage(true);
    printer.setPageLayout(PdfPageLayout(pages));
}

void PrintPattern(QPrinter& printer, const TPdfContent& pages)
{
    SetUpPrinter(printer, pages);
    if (!PaintPdfPages(printer, pages))
        throw Exception(QStringLiteral("型紙を印刷できません"));
}
