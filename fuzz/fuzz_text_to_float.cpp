// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, read as the text of an edit box: the conversion either accepts
// them with a finite value that formats and stores as the program does, or
// raises its conversion error. Nothing else may happen.

#include "platform/errors.h"
#include "platform/format_float.h"
#include "platform/text_to_float.h"

#include <QString>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Extended value;
    try {
        value = StrToFloat(text);
    } catch (const EConvertError& e) {
        if (!e.Message().contains(text))
            std::abort();  // the message names the whole text
        return 0;
    }
    if (!std::isfinite(value.Value()))
        std::abort();
    try {
        const double stored = StoreDouble(value);
        if (!std::isfinite(stored))
            std::abort();
    } catch (const EOverflow&) {
        if (std::fabs(value.Value()) <= 1.7976931348623157e308L)
            std::abort();
    }
    if (Format(QStringLiteral("%0.1f"), value).isEmpty())
        std::abort();
    return 0;
}
