/*
 * Writes records as lines and keeps the first write error, after which put() does nothing. Call
 * open(), write() per record, then close(), whose result covers the whole run; fault() describes
 * the error.
 */
#include "app/trace_out.h"

#include <cerrno>
#include <cstring>

namespace app {

TraceOut::~TraceOut() {
    if (out_ && out_ != stdout) std::fclose(out_);
}

bool TraceOut::open(const std::string& target, std::string& error) {
    target_ = target;
    if (target.empty()) return true;
    out_ = target == "-" ? stdout : std::fopen(target.c_str(), "w");
    if (!out_) error = "cannot write the trace to " + target + " (" + std::strerror(errno) + ")";
    return out_ != nullptr;
}

void TraceOut::put(const std::string& line) {
    if (!out_ || error_) return;
    if (std::fputs(line.c_str(), out_) == EOF || std::fputc('\n', out_) == EOF)
        error_ = errno ? errno : EIO;
}

void TraceOut::write(const plat::Record& r) {
    last_frame_ = r.frame;
    exited_ = exited_ || r.event == "exit";
    put(plat::trace_line(r));
}

bool TraceOut::close(int code) {
    if (!out_) return true;
    if (!exited_) write({last_frame_, "exit", {{"code", code}}});
    // Output is buffered, so a full disk may show up only at this flush.
    if (std::fflush(out_) != 0 && !error_) error_ = errno ? errno : EIO;
    // fclose stands before the error_ test so that the file is closed even after an earlier
    // failure, whose error is kept.
    if (out_ != stdout && std::fclose(out_) != 0 && !error_) error_ = errno ? errno : EIO;
    if (out_ != stdout) out_ = nullptr;
    return error_ == 0;
}

std::string TraceOut::fault() const {
    return "cannot write the trace to " +
           (target_ == "-" ? std::string("standard output") : target_) + " (" +
           std::strerror(error_) + ")";
}

}  // namespace app
