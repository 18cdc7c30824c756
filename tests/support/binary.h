// Runs the real hijaa binary headless and reads its trace.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test {

struct BinaryRun {
    int exit_code = -1;
    std::string stderr_text;
    std::vector<nlohmann::json> trace;

    std::vector<nlohmann::json> events(const std::string& event) const;
    // The state line dumped at the end of a frame.
    nlohmann::json state_at(std::int64_t frame) const;
};

enum class RunAs {
    me,
    // Another user than the owner of the test's files: root reads any file, so a root test
    // run drops to "nobody" for this; anyone else is already denied a mode-000 file.
    not_the_owner,
};

// Runs hijaa with these arguments, in a folder of the run's own that goes with it: the trace
// is read back from there, and the per-user data folder is there too, so a run without
// --data-dir never reads or writes the user's high scores.
BinaryRun run_hijaa(const std::vector<std::string>& args, const std::string& script = "",
                    RunAs as = RunAs::me);

}  // namespace test
