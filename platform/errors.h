// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform's error family. Every error carries the exact message the
// user sees in the application's error box (without the trailing "." the box
// adds).

#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(const QString& message);
    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// A text that is no number in the platform's grammar.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    static EConvertError NotAFloat(const QString& text);
};

class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};

class EOverflow : public EMathError {
public:
    EOverflow();
};

class ERangeError : public Exception {
public:
    ERangeError();
};

class EIntOverflow : public Exception {
public:
    EIntOverflow();
};

class EFCreateError : public Exception {
public:
    explicit EFCreateError(const QString& fileName);

protected:
    EFCreateError(const QString& fileName, const QString& why);
};

// The file could not be written whole because its disk is full.
class EDiskFull : public EFCreateError {
public:
    explicit EDiskFull(const QString& fileName);
};

// The file could not be written whole because it would pass the size limit
// the program runs under (ulimit -f).
class EFileTooLarge : public EFCreateError {
public:
    explicit EFileTooLarge(const QString& fileName);
};

// A name, or a folder's in its path, longer than its file system takes.
class ENameTooLong : public EFCreateError {
public:
    ENameTooLong(const QString& fileName, int most);
};

// Standard output took less than it was given: a full disk, a closed pipe.
class EStandardOutput : public Exception {
public:
    EStandardOutput();
};

// The message of any error: the platform's own, or the library's text.
QString ErrorMessage(const std::exception& error);

// The text of the error box for an error's message: the message with "."
// appended when its last character sorts after ".".
QString ErrorBoxText(const QString& message);

// From here on an error that nothing catches, or one that meets a library
// that can't pass it on (Qt's painter ending its page as memory runs out),
// ends the program with its message and status 1 instead of an abort.
void EndOnUncaughtErrors();
