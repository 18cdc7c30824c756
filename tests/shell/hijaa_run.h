// Runs the real hijaa with exactly the arguments given, in a folder of its own, and keeps
// its exit status, standard output and standard error.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace shell_test {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Ran {
    int code = -1;
    std::string out, err;

    // Standard output as trace lines (the run was given --trace -).
    std::vector<nlohmann::json> trace() const {
        // A line that is not JSON makes parse throw, so stray output fails the calling test.
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::vector<nlohmann::json> events(const std::string& event) const {
        std::vector<nlohmann::json> out_lines;
        for (auto& line : trace())
            if (line["event"] == event) out_lines.push_back(line);
        return out_lines;
    }
    // Gives the first state line for that frame, or a JSON null if there is none.
    nlohmann::json state_at(std::int64_t frame) const {
        for (auto& line : events("state"))
            if (line["frame"] == frame) return line;
        return nullptr;
    }
    // Counts line ends, so a last line without one is not included: "a\nb" gives 1.
    int stderr_lines() const {
        int n = 0;
        for (char c : err) n += c == '\n';
        return n;
    }
};

// env: "NAME=VALUE" sets a variable for the run, a bare "NAME" takes it away. The per-user
// data folder is in cwd, so a run without --data-dir never meets the user's high scores.
inline Ran run_hijaa(const std::vector<std::string>& args, const fs::path& cwd,
                     const std::vector<std::string>& env = {}) {
    const fs::path out_file = cwd / ".stdout", err_file = cwd / ".stderr";
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (::chdir(cwd.c_str()) != 0) ::_exit(126);
        int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) ::_exit(126);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::setenv("XDG_DATA_HOME", (cwd / ".data").c_str(), 1);
        for (const std::string& e : env) {
            auto eq = e.find('=');
            if (eq == std::string::npos)
                ::unsetenv(e.c_str());
            else
                ::setenv(e.substr(0, eq).c_str(), e.c_str() + eq + 1, 1);
        }
        std::vector<std::string> all = {HIJAA_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(HIJAA_BINARY, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Ran ran;
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.out = read_file(out_file.string());
    ran.err = read_file(err_file.string());
    fs::remove(out_file);
    fs::remove(err_file);
    return ran;
}

}  // namespace shell_test
