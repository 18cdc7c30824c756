// What the manifest records of every baked file, its size and content hash, so that the game
// can tell at start-up a damaged or truncated file from the one the bake made, and the next
// bake remakes such a file.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bake {

// {"name": {"bytes": N, "xxh3": "..."}} for the files, named relative to out.
nlohmann::json file_checks(const std::filesystem::path& out, const std::vector<std::string>& files);

// Whether each file named in checks is still what was recorded of it.
bool checks_hold(const std::filesystem::path& out, const nlohmann::json& checks);

}  // namespace bake
