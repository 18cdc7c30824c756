/*
 * Reads a file through one descriptor: open without blocking, check type and size, then read with
 * a bound. The result is the bytes, the missing flag or a fault text. A missing file leaves fault
 * empty, so callers need to look at both.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat {

namespace {

std::string because(const char* what, int error) {
    return std::string(what) + " (" + std::strerror(error) + ")";
}

std::string size_words(std::size_t bytes) {
    // 1048576 gives "1 MiB"; 1500000 gives "1500000 bytes".
    if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Reads up to limit + 1 bytes, so that a file that grew past the limit still shows as larger.
bool read_at_most(int fd, std::size_t limit, std::string& out) {
    char buffer[1 << 16];
    // The bound is tested between reads, so out can end up to one buffer past limit.
    while (out.size() <= limit) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

FileRead read_regular_file(const std::string& path, std::size_t limit) {
    FileRead r;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        r.missing = errno == ENOENT || errno == ENOTDIR;
        if (!r.missing) r.fault = because("cannot be read", errno);
        return r;
    }
    struct stat st;
    // These checks use the open descriptor, so the file checked is the file read even if the path
    // is replaced meanwhile.
    if (::fstat(fd, &st) != 0)
        r.fault = because("cannot be read", errno);
    else if (S_ISDIR(st.st_mode))
        r.fault = "is a folder, not a file";
    else if (!S_ISREG(st.st_mode))
        r.fault = "is not a regular file";
    else if (static_cast<std::uint64_t>(st.st_size) > limit)
        r.fault = "is larger than " + size_words(limit);
    else if (!read_at_most(fd, limit, r.bytes))
        r.fault = because("cannot be read", errno);
    else if (r.bytes.size() > limit)
        r.fault = "is larger than " + size_words(limit);
    ::close(fd);
    // A read that failed midway leaves partial bytes; drop them so a fault comes with none.
    if (!r.fault.empty()) r.bytes.clear();
    return r;
}

}  // namespace plat
