/*
 * Records the size and content hash of files already on disk and later tests the files against
 * that record, with names relative to the output folder.
 */
#include "checks.h"

#include <system_error>

#include "files.h"
#include "platform/content_hash.h"

namespace bake {

namespace fs = std::filesystem;

nlohmann::json file_checks(const fs::path& out, const std::vector<std::string>& files) {
    nlohmann::json checks = nlohmann::json::object();
    for (const std::string& name : files) {
        const std::string bytes = read_file(out / name);
        checks[name] = {{"bytes", bytes.size()}, {"xxh3", plat::content_hash(bytes)}};
    }
    return checks;
}

bool checks_hold(const fs::path& out, const nlohmann::json& checks) {
    // An empty record proves nothing, so it does not hold and the asset is made again.
    if (!checks.is_object() || checks.empty()) return false;
    for (const auto& [name, check] : checks.items()) {
        // With an error code a missing file gives false instead of an exception.
        std::error_code ec;
        // The size first: it costs no read.
        if (!check.is_object() || fs::file_size(out / name, ec) != check.value("bytes", 0u) || ec)
            return false;
        if (plat::content_hash(read_file(out / name)) != check.value("xxh3", "")) return false;
    }
    return true;
}

}  // namespace bake
