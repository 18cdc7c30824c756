#include "platform/ini_storage.h"

// The file holds plain ASCII numbers: no character conversion is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>

#include "platform/file_read.h"

namespace plat {

namespace {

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

bool is_temp_suffix(std::string_view rest) {
    return rest.size() == 6 && std::all_of(rest.begin(), rest.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0;
           });
}

// Renames from to to unless to exists; false with errno set otherwise.
bool rename_no_replace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL) return false;
    // A file system without no-replace renames: look first.
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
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

std::string why_not_a_list(std::string_view data) {
    // Text has no control characters but tabs and line ends; UTF-8 comments are still text.
    for (unsigned char c : data)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f)
            return "holds binary data, not a list of numbers";
    return "";
}

IniStorage::IniStorage(std::string folder, double largest)
    : folder_(std::move(folder)), largest_(largest) {}

std::string IniStorage::path_of(const std::string& file) const {
    if (folder_.empty()) return file;
    return folder_.back() == '/' ? folder_ + file : folder_ + "/" + file;
}

IniStorage::Document IniStorage::read_document(const std::string& path) const {
    Document doc{path, {}, {}};
    FileRead file = read_regular_file(path, max_file_bytes);
    if (read_error_for_tests && !file.missing)
        file.fault = std::string("cannot be read (") + std::strerror(read_error_for_tests) + ")";
    // No file, or no folder yet, is an empty list, as on the first run.
    doc.unusable = file.fault.empty() ? why_not_a_list(file.bytes) : file.fault;
    if (doc.unusable.empty()) doc.values = parse_ini(file.bytes);
    return doc;
}

const IniStorage::Document& IniStorage::load(const std::string& path) {
    if (cache_ && cache_->path == path) return *cache_;
    cache_ = read_document(path);
    if (!cache_->unusable.empty())
        std::cerr << "hijaa: " << path << " " << cache_->unusable
                  << ", so the high scores start at 0; it is kept aside, not overwritten, when "
                     "new ones are saved\n";
    return *cache_;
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
    if (*value > largest_) {
        std::cerr << "hijaa: " << doc.path << ": " << key << " = " << format_number(*value)
                  << " is more than any level reached (at most " << format_number(largest_)
                  << "); using " << format_number(fallback) << "\n";
        return fallback;
    }
    return *value;
}

// Moves the file aside under the first free name "<file>.bad", "<file>.bad-2", ...
bool IniStorage::keep_aside(const Document& doc) {
    for (int n = 1; n < 100; ++n) {
        // Built in place: g++ 12 warns falsely on the chained additions.
        std::string aside = doc.path;
        aside += ".bad";
        if (n > 1) {
            aside += '-';
            aside += std::to_string(n);
        }
        if (rename_no_replace(doc.path, aside)) {
            std::cerr << "hijaa: kept the old " << doc.path << " as " << aside << "\n";
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// Only names of our own pattern, only regular files, and only old ones: a save in progress
// (this game's or another copy's) is never touched.
void IniStorage::clear_stale_temps(const std::string& file) const {
    DIR* dir = ::opendir(folder_.empty() ? "." : folder_.c_str());
    if (!dir) return;
    const std::string prefix = file + ".tmp-";
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name.rfind(prefix, 0) != 0 || !is_temp_suffix(name.substr(prefix.size()))) continue;
        struct stat st;
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && now - st.st_mtime >= stale_temp_seconds)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

bool IniStorage::write_numbers(const std::string& file, const std::string& section,
                               const std::vector<std::pair<std::string, double>>& values) {
    const std::string path = path_of(file);
    cache_.reset();
    auto fail = [&](const char* step) {
        std::cerr << "hijaa: could not save the high scores to " << path << " (" << step << ": "
                  << std::strerror(errno) << "); they are kept for this run\n";
        return false;
    };
    // Looked at again now: another copy of the game may have saved since start-up.
    const Document current = read_document(path);
    if (!current.unusable.empty() && !keep_aside(current)) return fail("keep the old file aside");
    clear_stale_temps(file);

    std::string text = "[" + section + "]\n";
    for (const auto& [key, value] : values) text += key + "=" + format_number(value) + "\n";

    // Write a fresh, uniquely named file beside the old one (never following a link planted
    // there), flush it to disk, then rename over the old: a crash leaves the old list or the
    // new one, never half of one.
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("create");
    if (!write_all(fd, text) || ::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return fail("write");
    }
    ::close(fd);
    if (before_rename) before_rename(temp);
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
