/*
 * Writes to stdout and remembers the first failure, which Finish reports after the flush. Print
 * and Write hand their result to Check, so a caller can print freely and test once at the end.
 * Constructing the object changes SIGPIPE handling for the whole process.
 */
#include "app/standard_output.hpp"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace keilfeld {

TStandardOutput::TStandardOutput() { std::signal(SIGPIPE, SIG_IGN); }

// stdio keeps only a flag once a write has failed; the reason is in errno at that moment.
void TStandardOutput::Check(bool written)
{
    // Later failures leave the first reason in place. EIO stands in when errno is 0, because 0
    // means no error here.
    if (!written && firstError_ == 0)
        firstError_ = errno ? errno : EIO;
}

void TStandardOutput::Print(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    Check(std::vprintf(format, arguments) >= 0);
    va_end(arguments);
}

void TStandardOutput::Write(std::string_view text)
{
    Check(std::fwrite(text.data(), 1, text.size(), stdout) == text.size());
}

bool TStandardOutput::Finish(std::string_view program)
{
    Check(std::fflush(stdout) == 0);
    if (firstError_ == 0 && std::ferror(stdout))
        firstError_ = EIO;
    if (firstError_ == 0)
        return true;
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", std::string(program).c_str(),
                 std::strerror(firstError_));
    return false;
}

}  // namespace keilfeld
