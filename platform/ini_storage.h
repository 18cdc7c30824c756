// The high-score file on disk: an INI file under one folder, read leniently (anything that is
// not a whole number counts as missing) and replaced atomically on every write.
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

class IniStorage final : public Storage {
  public:
    explicit IniStorage(std::string folder);

    double read_number(const std::string& file, const std::string& section, const std::string& key,
                       double fallback) override;
    bool write_numbers(const std::string& file, const std::string& section,
                       const std::vector<std::pair<std::string, double>>& values) override;

    // Runs between writing the temporary file and renaming it over the old one; tests use
    // it to cut a write short.
    std::function<void()> before_rename;

    static constexpr std::size_t max_file_bytes = 1 << 20;

  private:
    struct Document {
        std::string path;
        std::map<std::string, std::string> values;  // "section\nkey" -> raw text
    };
    const Document& load(const std::string& path);
    std::string path_of(const std::string& file) const;
    std::string folder_;
    std::optional<Document> cache_;
};

}  // namespace plat
