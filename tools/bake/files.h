// Small file helpers shared by the baker: stable hashing for the stamps and writes that a
// killed bake can never leave half-done.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace bake {

// FNV-1a over the parts with a separator between them, as 16 hex digits. Stable across
// machines and compilers, unlike std::hash.
std::string hash_hex(std::initializer_list<std::string_view> parts);

// Writes to a temporary name beside path, then renames over it.
void write_file_atomic(const std::filesystem::path& path, std::string_view bytes);

// Writes only when the bytes differ, so an unchanged file keeps its time stamp.
void write_if_changed(const std::filesystem::path& path, std::string_view bytes);

std::string read_file(const std::filesystem::path& path);

}  // namespace bake
