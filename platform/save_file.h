#pragma once
// Writing an output file whole or not at all: the data goes to a temporary
// file beside the target, which replaces the target only when every byte is
// written. Anything less raises EFCreateError and leaves the target as it was.

#include <QIODevice>
#include <QString>
#include <functional>

// write returns false when it could not produce the data.
void SaveFile(const QString& fileName, const std::function<bool(QIODevice&)>& write);
