// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// karvel-net's arguments read into what they ask for, or the reason they
// are refused. Everything that is not an option is an input: the word of a
// shape (cli/subcommands.h) and its numbers, so that "-5" is a number for the
// shape's checks to reject. Each option once; the table's options by their
// flags (cli/option_flags.h), read as the window reads its fields.

#include "cli/subcommands.h"
#include "pattern/material.h"
#include "pattern/pattern_options.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// A pattern and its report, the largest cone on a sheet, or a job's parts
// nested together (karvel-net job FILE).
struct TPatternRequest {
    const TSubcommand* Shape = nullptr;  // none for a job
    QString Job;  // the job file, which holds every setting but the files asked for
    QStringList Numbers;  // as typed, read by Shape->Read
    bool Json = false;
    QString Pdf, Svg, Dxf;
    // A stock sheet to ask the largest cone of, in place of a pattern.
    std::optional<TSheetSize> LargestOn;
    // The sheets' material (--material, --density): the report weighs the pattern.
    std::optional<TMaterial> Material;
    TPatternOptions Options;
};
struct THelpRequest {};
struct TVersionRequest {};
struct TCommandRefusal {
    QString Reason;
    bool Usage;  // followed by the short usage
};
using TCommandLine = std::variant<TPatternRequest, THelpRequest, TVersionRequest, TCommandRefusal>;

TCommandLine ReadCommandLine(const QStringList& arguments);

// "-" names standard output for one of the files, instead of the
// measurements; so does a name of its descriptor, /dev/stdout.
bool IsStandardOutput(const QString& path);
