#pragma once
// Writing output files whole or not at all: the data goes to a temporary
// file beside each target, which replaces the target only when every byte
// is written. Anything less raises EFCreateError and leaves the target as it
// was.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

// write returns false when it could not produce the data.
void SaveFile(const QString& fileName, const std::function<bool(QIODevice&)>& write);

// Several files together: no target is replaced until all of them are
// written beside their targets, so a file that can't be written (a missing
// folder, a full disk) leaves every target as it was. Only a failure to
// rename a finished file over its target, after all were written, can
// leave the earlier ones replaced.
void SaveFiles(const std::vector<std::pair<QString, QByteArray>>& files);
