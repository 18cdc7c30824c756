/*
 * Turns the argument list into Options in one pass, checking values as it goes. Plain switches are
 * handled first; for other flags the next argument is taken as the value before the flag's name is
 * matched. The first bad argument ends the pass with a message in error, and the options gathered
 * so far stay in the result, so a caller has to look at error first. A repeated single-value
 * option keeps its last value, while dumps and captures add up.
 */
#include "app/cli.h"

#include <charconv>
#include <limits>

#include "app/script.h"

namespace app {

const char* const usage_text =
    "usage: hijaa [options]\n"
    "  --headless            no window and no sound card; frames run as fast as they can\n"
    "  --frames N            stop after frame N\n"
    "  --seed N              seed the random generator with N\n"
    "  --script FILE         input events, one a line\n"
    "  --trace FILE          write the trace (JSON lines) to FILE, - for standard output\n"
    "  --stats FILE          window: one line a frame (frame, start and work in us, drawn)\n"
    "  --full-redraw         draw every frame whole, even one in which nothing changed\n"
    "  --dump F[,F...]       add a full state line to the trace at the end of each frame F\n"
    "  --capture F:PATH      save what frame F draws as a PNG (may be repeated)\n"
    "  --data-dir DIR        the folder that holds ozu.ini\n"
    "  --assets DIR          the baked assets\n"
    "  --platform windows|android|ios|linux\n"
    "  --network on|off      the network's state at start\n"
    "  --ad-load-ms N        how long a simulated interstitial load takes (default 1500)\n"
    "  --ad-dismiss-ms N     headless: a shown interstitial closes itself after N ms (default 0)\n";

namespace {

// Accepts the text only if the number uses up all of it: for "12x" from_chars stops at the x, so
// end falls short and the result is nullopt. Empty text, a leading space or plus sign, and a value
// too large for T are refused too.
template <class T>
std::optional<T> parse_whole(const std::string& text) {
    T value{};
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> parse_frame(const std::string& text) {
    auto n = parse_whole<std::int64_t>(text);
    if (!n || *n < 0 || *n > max_frame) return std::nullopt;
    return n;
}

const std::string frame_range = "0 to " + std::to_string(max_frame);

}  // namespace

ParsedOptions parse_command_line(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    auto fail = [&](std::string message) {
        out.error = std::move(message);
        return out;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            // Moving i here makes the loop's own ++i step over the value. The argument is taken
            // whatever it looks like, which lets a lone - through for --trace.
            return args[++i];
        };
        if (flag == "--headless") {
            o.headless = true;
            continue;
        }
        if (flag == "--full-redraw") {
            o.full_redraw = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            continue;
        }
        auto v = value();
        // True only when the flag is the last argument. Its name has not been matched yet, so a
        // known option without its value and an unknown one look the same here; hence the double
        // wording.
        if (!v)
            return fail(flag.rfind("--", 0) == 0 && flag.size() > 2
                            ? "option " + flag + " needs a value or is unknown"
                            : "unknown argument " + flag);
        if (flag == "--frames") {
            auto n = parse_frame(*v);
            if (!n)
                return fail("--frames needs a frame number from " + frame_range + ", not " + *v);
            o.frames = n;
        } else if (flag == "--seed") {
            auto n = parse_whole<std::uint64_t>(*v);
            if (!n) return fail("--seed needs a whole number of 0 or more, not " + *v);
            o.seed = n;
        } else if (flag == "--script") {
            o.script_file = *v;
        } else if (flag == "--trace") {
            o.trace_file = *v;
        } else if (flag == "--stats") {
            o.stats_file = *v;
        } else if (flag == "--dump") {
            std::size_t start = 0;
            // For "66,73" the first round takes "66" and sets start to 3; the second finds no
            // comma, takes "73" and stops. The <= matters for "66,": start then equals the size,
            // and the empty part after the comma is refused instead of passed over.
            while (start <= v->size()) {
                std::size_t comma = v->find(',', start);
                std::string part = v->substr(
                    start, comma == std::string::npos ? std::string::npos : comma - start);
                auto n = parse_frame(part);
                if (!n)
                    return fail("--dump needs frame numbers from " + frame_range +
                                " like 66,73,172, not " + *v);
                o.dumps.push_back(*n);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (flag == "--capture") {
            std::size_t colon = v->find(':');
            auto n = colon == std::string::npos ? std::nullopt : parse_frame(v->substr(0, colon));
            // The first colon splits, so the path may hold more of them. Without a colon n is
            // empty, and the test ends before colon + 1 could wrap round from npos.
            if (!n || colon + 1 >= v->size())
                return fail("--capture needs FRAME:PATH with a frame from " + frame_range +
                            ", not " + *v);
            o.captures.push_back({*n, v->substr(colon + 1)});
        } else if (flag == "--data-dir") {
            o.data_dir = *v;
        } else if (flag == "--assets") {
            o.assets_dir = *v;
        } else if (flag == "--platform") {
            auto kind = plat::parse_platform(*v);
            if (!kind) return fail("--platform takes windows, android, ios or linux, not " + *v);
            o.platform = kind;
        } else if (flag == "--network") {
            if (*v != "on" && *v != "off") return fail("--network takes on or off, not " + *v);
            o.network = *v == "on";
        } else if (flag == "--ad-load-ms" || flag == "--ad-dismiss-ms") {
            auto n = parse_whole<int>(*v);
            if (!n || *n < 0) return fail(flag + " needs a whole number of 0 or more, not " + *v);
            if (flag == "--ad-load-ms")
                o.ad_load_ms = *n;
            else
                o.ad_dismiss_ms = *n;
        } else {
            return fail("unknown option " + flag);
        }
    }
    // Checked after the loop so that the two options may come in either order. The test is for
    // presence, so an explicit 0 counts as well.
    if (o.ad_dismiss_ms && !o.headless)
        return fail("--ad-dismiss-ms is for headless runs; in a window the player closes the ad");
    return out;
}

}  // namespace app
