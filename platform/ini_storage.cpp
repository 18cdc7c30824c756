#include "platform/ini_storage.h"

// The file holds plain ASCII numbers: no character conversion is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace plat {

namespace {

// Reads at most limit bytes; a larger file is not ours and is left alone.
std::optional<std::string> read_small_file(const std::string& path, std::size_t limit,
                                           bool& too_big) {
    too_big = false;
    struct stat st;
    // A folder or device by that name is no file of ours: nothing to read.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    auto size = static_cast<std::size_t>(in.tellg());
    if (size > limit) {
        too_big = true;
        return std::nullopt;
    }
    in.seekg(0);
    std::string data(size, '\0');
    in.read(data.data(), static_cast<std::streamsize>(size));
    return data;
}

std::string format_number(double v) {
    if (std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 9e15) {
        return std::to_string(static_cast<long long>(std::llround(v)));
    }
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

bool write_all(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<double> parse_whole_number(std::string_view text) {
    auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    if (text.empty() || text.size() > 15) return std::nullopt;
    long long value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || value < 0) return std::nullopt;
    std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
    // "7.0" is still a whole number; "7.5", "7abc" and "-3" are not.
    if (!rest.empty()) {
        if (rest.front() != '.' || rest.size() == 1) return std::nullopt;
        for (char c : rest.substr(1))
            if (c != '0') return std::nullopt;
    }
    return static_cast<double>(value);
}

IniStorage::IniStorage(std::string folder) : folder_(std::move(folder)) {}

std::string IniStorage::path_of(const std::string& file) const {
    if (folder_.empty()) return file;
    return folder_.back() == '/' ? folder_ + file : folder_ + "/" + file;
}

const IniStorage::Document& IniStorage::load(const std::string& path) {
    if (cache_ && cache_->path == path) return *cache_;
    cache_ = Document{path, {}};
    bool too_big = false;
    auto data = read_small_file(path, max_file_bytes, too_big);
    if (too_big) {
        std::cerr << "hijaa: " << path << " is larger than 1 MiB, so it is not a high-score "
                  << "file; reading nothing from it\n";
    }
    if (!data) return *cache_;
    cache_->values = parse_ini(*data);
    return *cache_;
}

std::map<std::string, std::string> parse_ini(std::string_view data) {
    std::map<std::string, std::string> values;
    CSimpleIniA ini;
    ini.SetUnicode(false);
    if (ini.LoadData(data.data(), data.size()) < 0) return values;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& s : sections) {
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(s.pItem, keys);
        for (const auto& k : keys) {
            const char* v = ini.GetValue(s.pItem, k.pItem, "");
            values[std::string(s.pItem) + "\n" + k.pItem] = v ? v : "";
        }
    }
    return values;
}

double IniStorage::read_number(const std::string& file, const std::string& section,
                               const std::string& key, double fallback) {
    const Document& doc = load(path_of(file));
    auto found = doc.values.find(section + "\n" + key);
    if (found == doc.values.end()) return fallback;
    auto value = parse_whole_number(found->second);
    if (!value) {
        std::cerr << "hijaa: " << doc.path << ": " << key << " is not a whole number; using "
                  << format_number(fallback) << "\n";
        return fallback;
    }
    return *value;
}

bool IniStorage::write_numbers(const std::string& file, const std::string& section,
                               const std::vector<std::pair<std::string, double>>& values) {
    const std::string path = path_of(file);
    cache_.reset();
    std::string text = "[" + section + "]\n";
    for (const auto& [key, value] : values) text += key + "=" + format_number(value) + "\n";

    // Write beside the old file, flush it to disk, then rename over it: a crash leaves the
    // old list or the new one, never half of one.
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    auto fail = [&](const char* step) {
        std::cerr << "hijaa: could not save the high scores to " << path << " (" << step << ": "
                  << std::strerror(errno) << "); they are kept for this run\n";
        return false;
    };
    if (fd < 0) return fail("open");
    if (!write_all(fd, text) || ::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return fail("write");
    }
    ::close(fd);
    if (before_rename) before_rename();
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail("rename");
    }
    int dir = ::open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace plat
