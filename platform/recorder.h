// Everything the game does to the outside world, with the frame it happened in: the trace
// that tests read and the harness writes.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace plat {

struct Record {
    std::int64_t frame = 0;
    std::string event;
    nlohmann::ordered_json data;  // the event's own keys
};

class Recorder {
  public:
    explicit Recorder(std::function<std::int64_t()> frame_now) : frame_now_(std::move(frame_now)) {}

    void add(std::string event, nlohmann::ordered_json data = nlohmann::ordered_json::object());
    // Every record is handed here as it happens (the harness streams its trace).
    std::function<void(const Record&)> on_record;
    // Whether records() keeps them all as well, for tests that read them back; a run that
    // streams its trace keeps none.
    void keep_records(bool keep) { keep_ = keep; }
    const std::vector<Record>& records() const { return records_; }
    void clear() { records_.clear(); }
    std::int64_t now() const { return frame_now_(); }

  private:
    std::function<std::int64_t()> frame_now_;
    std::vector<Record> records_;
    bool keep_ = false;
};

// A number as the trace writes it: whole values without a fraction.
nlohmann::ordered_json json_number(double v);

// One JSON line of the trace: frame, event, then the event's keys.
std::string trace_line(const Record& r);

}  // namespace plat
