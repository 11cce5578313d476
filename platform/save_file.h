// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing output files whole or not at all.
//
// A regular file, or a name that does not exist yet, gets a temporary file
// beside it that replaces it only when every byte is written: a kill at any
// moment leaves the old file or the new one. The new file keeps the old one's
// permission bits, and its owner and group where the caller may set them (root
// may). A target with other names (hard links) is replaced under this name
// alone: the other names keep the old content.
//
// A character device or a FIFO (/dev/null, a pipe) is written in place;
// opening a FIFO waits for its reader. A name of a descriptor the program
// holds (/dev/stdout, see DescriptorNamed) is written to that descriptor. A
// directory, or any other kind of file, is refused.
//
// A symbolic link is followed and the file it leads to is replaced, the link
// kept, under the rule the kernel's protected-symlinks guard applies: a link in
// a sticky folder anyone may write to (as /tmp) is followed only when it
// belongs to the caller or to the folder's owner. A link that leads nowhere is
// refused.
//
// Failures, and a directory, raise EFCreateError; refusals whose reason
// matters (a link not followed, a link leading nowhere, a socket or a block
// device, two names for one file) raise an Exception that says why.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// write returns false when it could not produce the data. The data is
// gathered in memory and saved as by SaveFiles.
void SaveFile(const QString& fileName, const std::function<bool(QIODevice&)>& write);

// Sets the program up for saving, once at its start: a write past the file
// size limit (ulimit -f) or into a pipe whose reader has gone fails as an
// error rather than ending the program, and SIGINT, SIGTERM and SIGHUP
// remove the temporary files of a save under way before they end it.
void HandleSavingSignals();

// Several files together: every target is checked first (it can be written
// or replaced, no two names lead to one file), then every new file is
// written beside its target and every device or FIFO is written, and only
// then are the targets replaced. A file that can't be written or replaced (a
// missing folder, a full disk, a folder or file the caller may not change, a
// file another is mounted on) leaves every regular target as it was. Only a
// failure of the final renames themselves, which the checks cannot foresee,
// can leave earlier targets replaced.
void SaveFiles(const std::vector<std::pair<QString, QByteArray>>& files);

// The descriptor a name stands for: 0, 1 and 2 for /dev/stdin, /dev/stdout
// and /dev/stderr, N for /dev/fd/N and /proc/self/fd/N. Such a target is
// written to the descriptor itself, at its place and as it was opened (after
// >> at the end), never replaced, whatever it is.
std::optional<int> DescriptorNamed(const QString& name);

// Every byte to standard output, as it is (a file, a pipe, a terminal);
// EStandardOutput when it takes less.
void WriteStandardOutput(const QByteArray& data);

// Whether two names lead to one file: the same folder and name once links are
// followed, or the same existing file (two hard links of it, one pipe as
// /dev/stdout and /dev/stderr). Names that can't be followed (a missing
// folder) compare as absolute paths.
bool SameTarget(const QString& a, const QString& b);

// File names as the system holds them, bytes, to text and back without loss:
// valid UTF-8 is decoded as such, and every byte that is not part of valid
// UTF-8 becomes a lone surrogate U+DC80 + byte, which no text holds.
// (QFile::decodeName and QString::fromLocal8Bit turn such a byte into U+FFFD,
// which names another file.) Names from the command line need DecodeFileName.
QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);
