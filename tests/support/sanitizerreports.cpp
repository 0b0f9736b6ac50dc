// Linked into every program of a sanitized build (QUORVEL_SANITIZE), so that
// no report of a program a test starts goes unseen. ASan writes its reports
// where ASAN_OPTIONS' log_path says. GCC 12's UBSan, linked beside ASan,
// writes its own to standard error whatever UBSAN_OPTIONS says, and a program
// started by a test may have its standard error read by no one: UBSan calls
// this on each report before it halts, and the report is written to
// "<log_path of UBSAN_OPTIONS>.<pid>" as UBSan alone would have written it.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

extern "C" void __ubsan_get_current_report_data(const char **kind, const char **message,
                                                const char **file, unsigned *line, unsigned *column,
                                                char **address);

namespace {

// The value of `log_path` in UBSAN_OPTIONS ("name=value" separated by ':'), into `path`.
bool reportPath(char *path, size_t size)
{
    const char *options = std::getenv("UBSAN_OPTIONS");
    if (!options)
        return false;
    for (const char *at = options; *at;) {
        const char *end = std::strchr(at, ':');
        const size_t length = end ? size_t(end - at) : std::strlen(at);
        constexpr size_t Key = sizeof "log_path=" - 1;
        if (length > Key && std::strncmp(at, "log_path=", Key) == 0) {
            const int written =
                std::snprintf(path, size, "%.*s.%d", int(length - Key), at + Key, int(::getpid()));
            return written > 0 && size_t(written) < size;
        }
        if (!end)
            break;
        at = end + 1;
    }
    return false;
}

} // namespace

extern "C" void __ubsan_on_report()
{
    char path[4096];
    if (!reportPath(path, sizeof path))
        return;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const char *kind = "";
    const char *message = "";
    const char *file = "";
    unsigned line = 0;
    unsigned column = 0;
    char *address = nullptr;
    __ubsan_get_current_report_data(&kind, &message, &file, &line, &column, &address);
    char program[1024] = {};
    if (::readlink("/proc/self/exe", program, sizeof program - 1) < 0)
        program[0] = '\0';
    dprintf(fd, "%s:%u:%u: runtime error: %s\n    (%s, in %s, pid %d)\n", file, line, column,
            message, kind, program, int(::getpid()));
    void *frames[64];
    const int count = ::backtrace(frames, 64);
    // The stack from the faulty code down: this function and UBSan's frames left out.
    char frame[1024];
    int first = 0;
    for (int i = 0; i < count; ++i) {
        __sanitizer_symbolize_pc(frames[i], "%F %L", frame, sizeof frame);
        if (std::strstr(frame, "ubsan"))
            first = i + 1;
    }
    for (int i = first; i < count; ++i) {
        __sanitizer_symbolize_pc(frames[i], "%p %F %L", frame, sizeof frame);
        dprintf(fd, "    #%d %s\n", i - first, frame);
    }
    ::close(fd);
}
