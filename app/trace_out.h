// Where a harness run's trace goes: JSON lines to a file or to standard output. A write that
// fails (a full disk, /dev/full) is remembered, so that the run fails instead of losing it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/recorder.h"

namespace app {

class TraceOut {
  public:
    TraceOut() = default;
    ~TraceOut();
    TraceOut(const TraceOut&) = delete;
    TraceOut& operator=(const TraceOut&) = delete;

    // No target: no trace. "-" is standard output.
    bool open(const std::string& target, std::string& error);
    void write(const plat::Record& r);
    // Writes the exit line unless the run wrote one, and flushes; false if any write failed.
    bool close(int code);
    bool failed() const { return error_ != 0; }
    std::string fault() const;  // one line naming the trace and what went wrong

  private:
    void put(const std::string& line);
    std::string target_;
    std::FILE* out_ = nullptr;
    std::int64_t last_frame_ = 0;
    bool exited_ = false;
    int error_ = 0;
};

}  // namespace app
