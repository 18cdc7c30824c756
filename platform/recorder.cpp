/*
 * Stamps an event with the current frame, passes it to the callback, stores it if asked, and
 * renders records as JSON lines.
 */
#include "platform/recorder.h"

#include <cmath>

namespace plat {

nlohmann::ordered_json json_number(double v) {
    if (!std::isfinite(v)) return nullptr;
    // Sums of steps carry rounding noise (0.7000000000000001); the trace shows the value.
    if (std::fabs(v) < 1e6) v = std::round(v * 1e9) / 1e9;
    // Below 2^53 the cast is exact: 3.0 is written as 3.
    if (std::fabs(v) < 9.0e15 && v == std::floor(v)) return static_cast<std::int64_t>(v);
    return v;
}

void Recorder::add(std::string event, nlohmann::ordered_json data) {
    Record r{frame_now_(), std::move(event), std::move(data)};
    // The callback must run before the move below empties r.
    if (on_record) on_record(r);
    if (keep_) records_.push_back(std::move(r));
}

std::string trace_line(const Record& r) {
    nlohmann::ordered_json line;
    line["frame"] = r.frame;
    line["event"] = r.event;
    if (r.data.is_object())
        for (const auto& [k, v] : r.data.items()) line[k] = v;
    return line.dump();
}

}  // namespace plat
