/*
 * Backs headless runs with voices timed by catalogue lengths and the run's clock, and with numbers
 * kept in a map.
 */
#include "platform/headless/headless.h"

namespace plat {

void HeadlessAudio::play(eng::SoundId sound, int priority, bool loop) {
    pool_.allocate(sound, priority, loop, assets_.sound_info(sound).ms, clock_.ms());
}

double MemoryStorage::read_number(const std::string& file, const std::string& section,
                                  const std::string& key, double fallback) {
    auto found = values.find(file + "/" + section + "/" + key);
    return found == values.end() ? fallback : found->second;
}

bool MemoryStorage::write_numbers(const std::string& file, const std::string& section,
                                  const std::vector<std::pair<std::string, double>>& list) {
    // A simulated failure leaves both the counter and the stored values unchanged.
    if (fail_writes) return false;
    ++writes;
    // Keys absent from list keep their earlier values.
    for (const auto& [k, v] : list) values[file + "/" + section + "/" + k] = v;
    return true;
}

}  // namespace plat
