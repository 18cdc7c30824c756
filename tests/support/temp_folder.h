// A folder of one test's own: made fresh by mkdtemp in the system's temporary folder and
// removed, with everything in it, when the object goes. Tests that ctest runs side by side,
// or two runs of the suite at once, never meet in one.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace test {

class TempFolder {
  public:
    explicit TempFolder(const std::string& name = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("hijaa_" + name + "_XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder like " + pattern);
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!kept_) std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path / name).string(); }
    // Writes a file of these bytes in the folder; returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return (path / name).string();
    }
    // Leaves the folder behind, for a failure's files to be looked at.
    void keep() { kept_ = true; }

    std::filesystem::path path;

  private:
    bool kept_ = false;
};

}  // namespace test
