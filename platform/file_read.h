// Reading a whole file of bounded size, refusing what is not a regular file without waiting
// on it (a FIFO, a device) and without reading past the bound (/dev/zero, a huge file).
#pragma once

#include <cstddef>
#include <string>

namespace plat {

struct FileRead {
    std::string bytes;
    bool missing = false;  // no such file, or no such folder on its path
    std::string fault;     // why it could not be read, as "cannot be read (...)"; empty if read
};

FileRead read_regular_file(const std::string& path, std::size_t limit);

}  // namespace plat
