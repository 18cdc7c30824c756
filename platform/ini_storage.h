// The high-score file on disk: an INI file under one folder, read leniently (anything that is
// not a whole number counts as missing) and replaced atomically on every write. A file in its
// place that is no high-score file at all (unreadable, binary, huge, not a regular file) is
// reported once and moved aside before the first write, never written over.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/services.h"

namespace plat {

// The whole numbers a stored text may hold; anything else is unreadable.
std::optional<double> parse_whole_number(std::string_view text);

// Every value of an INI text by "section\nkey"; text that is not INI gives what it can.
std::map<std::string, std::string> parse_ini(std::string_view data);

// Why these bytes cannot be a high-score file, or empty when they can.
std::string why_not_a_list(std::string_view data);

class IniStorage final : public Storage {
  public:
    // A stored number above largest counts as unreadable.
    explicit IniStorage(std::string folder, double largest = 999999999999999.0);

    double read_number(const std::string& file, const std::string& section, const std::string& key,
                       double fallback) override;
    bool write_numbers(const std::string& file, const std::string& section,
                       const std::vector<std::pair<std::string, double>>& values) override;

    // Runs between writing the temporary file (named in its argument) and renaming it over
    // the old one; tests use it to cut a write short.
    std::function<void(const std::string& temp)> before_rename;
    // Tests: every read fails with this errno, as a file of another user's does (root can
    // read any file, so a mode-000 file proves nothing when the tests run as root).
    int read_error_for_tests = 0;

    static constexpr std::size_t max_file_bytes = 1 << 20;
    // Temporary files are "<file>.tmp-XXXXXX"; one older than this was left by a save that
    // never finished.
    static constexpr int stale_temp_seconds = 60;

  private:
    struct Document {
        std::string path;
        std::map<std::string, std::string> values;  // "section\nkey" -> raw text
        std::string unusable;  // why the thing at path is no high-score file; empty if it is
    };
    Document read_document(const std::string& path) const;
    const Document& load(const std::string& path);
    bool keep_aside(const Document& doc);
    void clear_stale_temps(const std::string& file) const;
    std::string path_of(const std::string& file) const;
    std::string folder_;
    double largest_;
    std::optional<Document> cache_;
};

}  // namespace plat
