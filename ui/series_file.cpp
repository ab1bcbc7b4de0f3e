#include "ui/series_file.hpp"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace keilfeld {

namespace {
// Why path could not be written: what the file system shows of it first (Qt does not keep
// the system's error number), else the number the failing call left.
int ReasonOf(const QString& path, int lastError)
{
    const QFileInfo target(path);
    if (target.isDir())
        return EISDIR;
    if (target.exists() && !target.isFile())
        return 0;
    // The nearest folder on the way that exists: a file there means the path runs through it.
    QFileInfo folder(target.absolutePath());
    bool missing = false;
    while (!folder.exists() && !folder.isRoot() && folder.absoluteFilePath() != folder.absolutePath()) {
        missing = true;
        folder = QFileInfo(folder.absolutePath());
    }
    if (folder.exists() && !folder.isDir())
        return ENOTDIR;
    if (missing || !folder.exists())
        return ENOENT;
    if (lastError != 0)
        return lastError;
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return EACCES;
    return EIO;
}
}  // namespace

std::optional<int> WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return ReasonOf(path, errno);
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int error = errno;
        file.cancelWriting();
        return ReasonOf(path, error);
    }
    errno = 0;
    if (!file.commit())
        return ReasonOf(path, errno);
    return std::nullopt;
}

}  // namespace keilfeld
