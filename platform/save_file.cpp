#include "platform/save_file.h"

#include "platform/errors.h"

#include <QSaveFile>

void SaveFile(const QString& fileName, const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit())
        throw EFCreateError(fileName);
}
