#pragma once
// Standard output of a command-line program, which must not end with success when what it
// printed never arrived (a full disk, a closed pipe).

#include <string_view>

namespace keilfeld {

class TStandardOutput {
public:
    // A closed pipe then fails the write instead of ending the program by SIGPIPE.
    TStandardOutput();

    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Write(std::string_view text);

    // Flushes. False, after one line on standard error naming the program and the first
    // error, when anything printed was lost.
    bool Finish(std::string_view program);

private:
    void Check(bool written);

    int firstError_ = 0;
};

}  // namespace keilfeld
