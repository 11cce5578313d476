// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// dxflib's writer, keeping the drawing in memory: every group code and value
// as DL_WriterA writes them, byte for byte, but no file is opened and a real
// is formatted into text of its own length. dxflib's own writer formats
// reals into a fixed 256-byte buffer, which a coordinate of about 1e237
// overruns, and writes through a scratch file that a full disk can cut short.

#include <dl_writer_ascii.h>

#include <QByteArray>

class TDxfMemoryWriter final : public DL_WriterA {
public:
    TDxfMemoryWriter();

    // Sixteen decimals less the trailing zeros, as dxflib writes them; any
    // double, its sign kept.
    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;

    const QByteArray& Text() const { return FText; }

private:
    void GroupCode(int gc) const;

    mutable QByteArray FText;
};
