// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_flags.h"

#include <algorithm>

// Ties option keys to their command-line spelling in both directions, and puts that spelling
// before a refusal that concerns an option: key "gap" gives "--gap: " and the message.
QString OptionFlag(const QString& key) { return QStringLiteral("--") + key; }

const TPatternOption* OptionOfFlag(const QString& word)
{
    const auto& table = PatternOptionTable();
    const auto option =
        std::find_if(table.begin(), table.end(), [&](const TPatternOption& o) { return OptionFlag(o.Key) == word; });
    // Points into the table itself, so the caller doesn't own it.
    return option == table.end() ? nullptr : &*option;
}

QString RefusalText(const EPatternRejected& rejected)
{
    return rejected.Option().isEmpty() ? rejected.Message()
                                       : OptionFlag(rejected.Option()) + QStringLiteral(": ") + rejected.Message();
}
