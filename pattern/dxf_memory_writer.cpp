// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/dxf_memory_writer.h"

#include <charconv>
#include <limits>

namespace {
constexpr int kDecimals = 16;
}  // namespace

// An empty name opens no file: everything goes to the text.
TDxfMemoryWriter::TDxfMemoryWriter() : DL_WriterA("", DL_Codes::AC1015) {}

void TDxfMemoryWriter::GroupCode(int gc) const
{
    // Right-aligned in three columns.
    FText += gc < 10 ? "  " : gc < 100 ? " " : "";
    FText += QByteArray::number(gc);
    FText += '\n';
}

void TDxfMemoryWriter::dxfReal(int gc, double value) const
{
    // Room for the largest double written out whole, its sign, point and decimals.
    std::string text(std::numeric_limits<double>::max_exponent10 + kDecimals + 4, '\0');
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed,
                                            kDecimals);
    text.resize(error == std::errc() ? std::size_t(end - text.data()) : 0);
    // The trailing zeros go, but for one after the point.
    if (const auto point = text.find('.'); point != std::string::npos)
        text.erase(std::max(point + 2, text.find_last_not_of('0') + 1));
    dxfString(gc, text);
}

void TDxfMemoryWriter::dxfInt(int gc, int value) const
{
    GroupCode(gc);
    FText += QByteArray::number(value);
    FText += '\n';
}

void TDxfMemoryWriter::dxfHex(int gc, int value) const
{
    dxfString(gc, QByteArray::number(unsigned(value), 16).toUpper().toStdString());
}

void TDxfMemoryWriter::dxfString(int gc, const char* value) const
{
    GroupCode(gc);
    FText += value;
    FText += '\n';
}

void TDxfMemoryWriter::dxfString(int gc, const std::string& value) const { dxfString(gc, value.c_str()); }
