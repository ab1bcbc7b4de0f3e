#pragma once
// A file written all or nothing: the bytes land under their name only once all of them are
// written; on failure nothing is left behind and a file already there stays as it was.

#include <QByteArray>
#include <QString>

#include <optional>

namespace keilfeld {

// None when written; else why not, as an errno (0: the name is taken by something other than
// a file), for FileErrorText.
std::optional<int> WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace keilfeld
