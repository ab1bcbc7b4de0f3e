#include "tools/png_file.hpp"

#include "app/shown_argument.hpp"
#include "tools/interrupt_removal.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keilfeld::trace {

TPngFile::~TPngFile() { Discard(); }

bool TPngFile::Fail(int errorNumber)
{
    errorNumber_ = errorNumber;
    error_ = "keilfeld-trace: cannot write " + shownPath_ + ": " +
             (errorNumber == 0 ? "it exists and is not a regular file" : std::strerror(errorNumber));
    Discard();
    return false;
}

void TPngFile::Discard()
{
    if (descriptor_ >= 0)
        close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        DisarmInterruptRemoval();
    }
    temporary_.clear();
}

bool TPngFile::Open(const std::string& path)
{
    shownPath_ = ShownArgument(path);
    target_ = path;
    // A link to a file is kept: the file it names gets the picture.
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved))
            target_ = resolved;
    }
    // Renaming over a device node or the like would replace it with a plain file.
    struct stat existing {};
    const bool exists = stat(target_.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return Fail(0);

    std::string name = target_ + ".XXXXXX";
    descriptor_ = CreateTemporaryRemovedOnInterrupt(name);
    if (descriptor_ < 0)
        return Fail(errno);
    temporary_ = name;
    // The permissions a plain new file would get, or those of the file it replaces.
    mode_t mode = existing.st_mode & 07777;
    if (!exists) {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(descriptor_, mode) != 0)
        return Fail(errno);
    return true;
}

bool TPngFile::Commit(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Fail(written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // Some file systems report a full disk or an I/O error only when the data reaches it.
    if (fsync(descriptor_) != 0)
        return Fail(errno);
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (close(descriptor) != 0)
        return Fail(errno);
    if (rename(temporary_.c_str(), target_.c_str()) != 0)
        return Fail(errno);
    DisarmInterruptRemoval();
    temporary_.clear();
    return true;
}

}  // namespace keilfeld::trace
