#include "platform/save_file.h"

#include "platform/errors.h"

#include <QSaveFile>
#include <memory>

void SaveFile(const QString& fileName, const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit())
        throw EFCreateError(fileName);
}

void SaveFiles(const std::vector<std::pair<QString, QByteArray>>& files)
{
    // A QSaveFile that is not committed removes its temporary file.
    std::vector<std::unique_ptr<QSaveFile>> written;
    for (const auto& [name, data] : files) {
        auto file = std::make_unique<QSaveFile>(name);
        if (!file->open(QIODevice::WriteOnly) || file->write(data) != data.size() || !file->flush())
            throw EFCreateError(name);
        written.push_back(std::move(file));
    }
    for (std::size_t i = 0; i < written.size(); ++i)
        if (!written[i]->commit())
            throw EFCreateError(files[i].first);
}
