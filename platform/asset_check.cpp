#include "platform/asset_check.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "platform/content_hash.h"
#include "platform/file_read.h"
#include "platform/manifest.h"

namespace plat {

namespace {

// Why the file is not the one the bake made, or nothing when it is.
std::optional<std::string> fault_of(const CheckedFile& f) {
    const std::string made = std::to_string(f.check.bytes) + " bytes";
    FileRead file = read_regular_file(f.path, f.check.bytes);
    if (file.missing) return "missing";
    if (file.fault.rfind("is larger than", 0) == 0)
        return "the wrong size (larger than the " + made + " the bake made)";
    // The message reads "asset PATH is ...".
    if (file.fault.rfind("is ", 0) == 0) return file.fault.substr(3);
    const std::string_view cannot = "cannot be read";
    if (file.fault.rfind(cannot, 0) == 0) return "unreadable" + file.fault.substr(cannot.size());
    if (!file.fault.empty()) return file.fault;
    if (file.bytes.size() != f.check.bytes)
        return "truncated (" + std::to_string(file.bytes.size()) + " bytes of the " + made +
               " the bake made)";
    if (content_hash(file.bytes) != f.check.xxh3) return "damaged (not the bytes the bake made)";
    return std::nullopt;
}

}  // namespace

void verify_files(const std::vector<CheckedFile>& files) {
    std::vector<std::optional<std::string>> faults(files.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < files.size();) faults[i] = fault_of(files[i]);
    };
    // Four readers take the check from about 20 ms to about 6 ms on a warm cache.
    const unsigned helpers = std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < files.size(); ++i)
        if (faults[i]) throw AssetError(files[i].path, *faults[i]);
}

}  // namespace plat
