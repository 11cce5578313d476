// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errors.h"

#include <cstdio>
#include <cstdlib>
#include <new>

// Builds the texts of the platform's errors and turns caught or uncaught errors into messages. The
// derived constructors hand a finished text down to Exception, which keeps it as a QString and as
// UTF-8. Converting at construction gives what() a pointer that lives as long as the error, and
// lets the terminate handler print it without converting anything.
Exception::Exception(const QString& message) : FMessage(message), FUtf8(message.toUtf8()) {}

EConvertError EConvertError::NotAFloat(const QString& text)
{
    return EConvertError(QStringLiteral("'%1' は浮動小数点数ではありません").arg(text));
}

EInvalidOp::EInvalidOp() : EMathError(QStringLiteral("不正な浮動小数点数演算命令")) {}
EZeroDivide::EZeroDivide() : EMathError(QStringLiteral("0 による浮動小数点数除算")) {}
EOverflow::EOverflow() : EMathError(QStringLiteral("浮動小数点数のオーバーフロー")) {}
ERangeError::ERangeError() : Exception(QStringLiteral("範囲チェックエラー")) {}
EIntOverflow::EIntOverflow() : Exception(QStringLiteral("整数のオーバーフロー")) {}
EFCreateError::EFCreateError(const QString& fileName)
    : Exception(QStringLiteral("ファイル %1 を作成できません").arg(fileName))
{
}

// Both marks are filled in one pass, so a file name that itself contains "%2" is shown unchanged.
EFCreateError::EFCreateError(const QString& fileName, const QString& why)
    : Exception(QStringLiteral("ファイル %1 を作成できません（%2）").arg(fileName, why))
{
}

EDiskFull::EDiskFull(const QString& fileName)
    : EFCreateError(fileName, QStringLiteral("ディスクがいっぱいです。The disk is full"))
{
}

EFileTooLarge::EFileTooLarge(const QString& fileName)
    : EFCreateError(fileName, QStringLiteral("ファイルの大きさの上限を超えます。The file size limit is exceeded"))
{
}

ENameTooLong::ENameTooLong(const QString& fileName, int most)
    : EFCreateError(fileName, QStringLiteral("名前が長すぎます。名前は %1 バイトまでです。A name is too long: at most %1 bytes")
                                  .arg(most))
{
}

EStandardOutput::EStandardOutput()
    : Exception(QStringLiteral("標準出力に書き出せません。Cannot write to standard output"))
{
}

QString ErrorMessage(const std::exception& error)
{
    if (const auto* e = dynamic_cast<const Exception*>(&error))
        return e->Message();
    return QString::fromUtf8(error.what());
}

QString ErrorBoxText(const QString& message)
{
    // back() needs a character, hence the empty test first. An ending "）" (U+FF09) gets the ".",
    // an ending ")" (U+0029) doesn't.
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void EndOnUncaughtErrors()
{
    std::set_terminate([] {
        // No text is made here: the memory may be gone.
        try {
            // Rethrowing lets the catch clauses sort the error by type; bad_alloc must come before
            // its base, std::exception.
            if (const std::exception_ptr error = std::current_exception())
                std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            std::fputs("メモリが足りません。Out of memory\n", stderr);
            std::_Exit(1);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            std::_Exit(1);
        } catch (...) {
        }
        // An error not derived from std::exception also ends here, through the empty catch.
        std::abort();  // no error at all: a fault of the program's own
    });
}
