/*
 * Turns script text into a list of events ordered by frame. read_script loads the file and hands
 * its text to parse_script, which splits each line into words, checks the frame, then lets the
 * verb decide which further words are needed. The first bad line ends the parse with an error and
 * no events, so a caller never gets half a script.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/file_read.h"

namespace app {

namespace {

bool to_number(const std::string& s, double& out) {
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), out);
    // A number with anything after it fails: "360px" stops at the p, short of the end.
    return err == std::errc() && end == s.data() + s.size();
}

bool to_whole(const std::string& s, std::int64_t& out) {
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), out);
    // out may already hold the refused number when this is false, as with -3, so callers have to
    // go by the result.
    return err == std::errc() && end == s.data() + s.size() && out >= 0;
}

bool to_frame(const std::string& s, std::int64_t& out) {
    return to_whole(s, out) && out <= max_frame;
}

}  // namespace

ParsedScript parse_script(std::istream& in) {
    ParsedScript out;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Skipped lines were still counted above, so the numbers in error messages match the
        // file's own lines.
        if (w.empty() || w[0][0] == '#') continue;
        auto fail = [&](const std::string& why) {
            out.error = "script line " + std::to_string(number) + ": " + why;
            out.events.clear();
            return out;
        };
        ScriptEvent e;
        e.line = number;
        if (!to_frame(w[0], e.frame))
            return fail("starts with a frame number from 0 to " + std::to_string(max_frame) +
                        ", not " + w[0]);
        if (w.size() < 2) return fail("has no event after the frame");
        const std::string& verb = w[1];
        auto with_point = [&](ScriptEvent::Type type) -> bool {
            if (w.size() != 4 || !to_number(w[2], e.x) || !to_number(w[3], e.y)) return false;
            e.type = type;
            return true;
        };
        auto with_kind = [&](ScriptEvent::Type type) -> bool {
            if (w.size() < 3 || w.size() > 4) return false;
            e.type = type;
            e.kind = w[2];
            // Without a fourth word the index stays 0.
            return w.size() == 3 || to_whole(w[3], e.index);
        };
        // For "10 tap 360 640" this adds a press at frame 10 and a release at 11 with the same
        // point and line. Callers continue afterwards, because the push at the end of the loop
        // would add the press a second time.
        auto then_release = [&](ScriptEvent::Type release) {
            out.events.push_back(e);
            ScriptEvent r = e;
            r.type = release;
            r.frame = e.frame + 1;
            out.events.push_back(r);
        };
        if (verb == "press" || verb == "release" || verb == "tap") {
            // A release is read as a press first, since both take the same words; its type is set
            // further down.
            if (!with_point(ScriptEvent::Type::press))
                return fail(verb + " needs X and Y, like: 10 " + verb + " 360 640");
            if (verb == "tap") {
                then_release(ScriptEvent::Type::release);
                continue;
            }
            if (verb == "release") e.type = ScriptEvent::Type::release;
        } else if (verb == "press-kind" || verb == "release-kind" || verb == "tap-kind") {
            if (!with_kind(ScriptEvent::Type::press_kind))
                return fail(verb + " needs a kind and an optional index, like: 10 " + verb +
                            " O_newgame 0");
            if (verb == "tap-kind") {
                then_release(ScriptEvent::Type::release_kind);
                continue;
            }
            if (verb == "release-kind") e.type = ScriptEvent::Type::release_kind;
        } else if (verb == "network") {
            if (w.size() != 3 || (w[2] != "on" && w[2] != "off"))
                return fail("network takes on or off");
            e.type = ScriptEvent::Type::network;
            e.on = w[2] == "on";
        } else if (verb == "ad-dismiss") {
            if (w.size() != 2) return fail("ad-dismiss takes nothing more");
            e.type = ScriptEvent::Type::ad_dismiss;
        } else {
            return fail("unknown event " + verb);
        }
        out.events.push_back(e);
    }
    // Needed even when the file is in frame order: a tap at 10 followed by a press at 10 gives
    // frames 10, 11, 10. The sort makes that 10, 10, 11, and being stable it keeps file order
    // within a frame.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return out;
}

ParsedScript read_script(const std::string& path) {
    ParsedScript out;
    plat::FileRead file = plat::read_regular_file(path, max_script_bytes);
    if (file.missing || !file.fault.empty()) {
        out.error = path + " " + (file.missing ? "does not exist" : file.fault);
        return out;
    }
    std::istringstream in(std::move(file.bytes));
    out = parse_script(in);
    if (!out.error.empty()) out.error = path + ": " + out.error;
    return out;
}

}  // namespace app
