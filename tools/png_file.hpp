#pragma once
// The file that keilfeld-trace writes its picture (or a series' CSV) to. The bytes go to a
// temporary file beside the target and are renamed over it only once all of them are on disk,
// so that a failed write (a full disk, an I/O error) leaves nothing at the path and an old
// file whole; so does an interruption (Ctrl+C, SIGTERM, SIGHUP), which removes the temporary
// file. The path's bytes are used as given, whatever their encoding.

#include <string>
#include <string_view>

namespace keilfeld::trace {

class TPngFile {
public:
    TPngFile() = default;
    ~TPngFile();  // a temporary file that was never renamed is removed
    TPngFile(const TPngFile&) = delete;
    TPngFile& operator=(const TPngFile&) = delete;

    // Refuses a target that exists and is not a regular file (a device, a directory, a pipe),
    // and creates the temporary file. False, with Error() set, when either fails.
    bool Open(const std::string& path);

    // Writes, syncs and renames into place. False, with Error() set and the temporary file
    // removed, when any of it fails.
    bool Commit(std::string_view bytes);

    // One line: the program, the path as an error message shows it, the reason.
    const std::string& Error() const { return error_; }
    // The reason as errno gave it; 0 where the target is not a regular file.
    int ErrorNumber() const { return errorNumber_; }

private:
    bool Fail(int errorNumber);
    void Discard();

    std::string target_;     // where the picture goes: the path, or the file a link there names
    std::string temporary_;  // empty once renamed or removed
    int descriptor_ = -1;
    std::string shownPath_;
    std::string error_;
    int errorNumber_ = 0;
};

}  // namespace keilfeld::trace
