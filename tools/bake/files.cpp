/*
 * Builds hashes from lists of strings and replaces files whole. An update runs from a size check
 * through read_file to write_file_atomic, stopping early when nothing differs.
 */
#include "files.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/content_hash.h"

namespace bake {

std::string hash_hex(std::initializer_list<std::string_view> parts) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 0x100000001b3ull;
    };
    // An empty part still mixes in its separator, so {"a"} and {"a", ""} feed different bytes to
    // the hash.
    for (std::string_view part : parts) {
        for (char c : part) mix(static_cast<unsigned char>(c));
        mix(0x1f);  // unit separator: "ab"+"c" must differ from "a"+"bc"
    }
    return plat::hex16(h);
}

void write_file_atomic(const std::filesystem::path& path, std::string_view bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so a failed write shows in the stream state before the
        // rename replaces the old file.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, path);
}

void write_if_changed(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    // A missing file sets ec instead of throwing, and so gets written; contents are read only when
    // sizes match.
    if (std::filesystem::file_size(path, ec) == bytes.size() && !ec && read_file(path) == bytes)
        return;
    write_file_atomic(path, bytes);
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace bake
