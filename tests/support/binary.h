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

// A fresh temporary folder for one test.
std::string temp_folder(const std::string& name);

enum class RunAs {
    me,
    // Another user than the owner of the test's files: root reads any file, so a root test
    // run drops to "nobody" for this; anyone else is already denied a mode-000 file.
    not_the_owner,
};

// Runs hijaa with these arguments (the trace goes to a temporary file the run reads back).
BinaryRun run_hijaa(const std::vector<std::string>& args, const std::string& script = "",
                    RunAs as = RunAs::me);

}  // namespace test
