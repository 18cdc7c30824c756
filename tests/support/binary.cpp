/*
 * Builds one shell command line for the game binary, runs it in a temporary folder and gathers
 * exit code, stderr text and trace lines into a BinaryRun. The command is layered: env sets the
 * data folder, setpriv may drop the user, then come the binary and its options. Everything is read
 * back before the folder is removed on return, and the query methods then search the trace in
 * memory.
 */
#include "tests/support/binary.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace test {

std::vector<nlohmann::json> BinaryRun::events(const std::string& event) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : trace)
        if (line["event"] == event) out.push_back(line);
    return out;
}

nlohmann::json BinaryRun::state_at(std::int64_t frame) const {
    for (const auto& line : trace)
        if (line["event"] == "state" && line["frame"] == frame) return line;
    // The failure is non-fatal, so the test goes on with an empty object.
    ADD_FAILURE() << "no state line at frame " << frame;
    return nlohmann::json::object();
}

namespace {
// Appends s as one shell word (built in place: g++ 12 warns falsely on string additions).
void add_word(std::string& cmd, const std::string& s) {
    // A quote inside closes the word, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    cmd += " '";
    for (char c : s) {
        if (c == '\'')
            cmd += "'\\''";
        else
            cmd += c;
    }
    cmd += '\'';
}
}  // namespace

BinaryRun run_hijaa(const std::vector<std::string>& args, const std::string& script, RunAs as) {
    const TempFolder folder("run");
    const std::string dir = folder.path.string();
    std::string data_home = "XDG_DATA_HOME=";
    data_home += dir;
    data_home += "/data";
    std::string cmd = "env";
    add_word(cmd, data_home);
    if (as == RunAs::not_the_owner && ::geteuid() == 0) {
        std::filesystem::permissions(dir, std::filesystem::perms::all);  // the trace goes here
        // setpriv has to stand before the binary's path, since it runs whatever follows its own
        // options.
        cmd += " setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    add_word(cmd, HIJAA_BINARY);
    add_word(cmd, "--assets");
    add_word(cmd, HIJAA_ASSETS_DIR);
    add_word(cmd, "--trace");
    add_word(cmd, dir + "/trace.jsonl");
    if (!script.empty()) {
        std::ofstream(dir + "/script.txt") << script;
        add_word(cmd, "--script");
        add_word(cmd, dir + "/script.txt");
    }
    for (const auto& a : args) add_word(cmd, a);
    cmd += " 2>";
    add_word(cmd, dir + "/stderr.txt");
    BinaryRun run;
    int status = std::system(cmd.c_str());
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(dir + "/stderr.txt");
    std::stringstream text;
    text << err.rdbuf();
    run.stderr_text = text.str();
    std::ifstream trace(dir + "/trace.jsonl");
    // A missing trace file gives no lines; a malformed line makes parse throw.
    for (std::string line; std::getline(trace, line);)
        if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line));
    return run;
}

}  // namespace test
