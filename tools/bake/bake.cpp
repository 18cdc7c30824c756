/*
 * Plans the files to bake as assets, each with a key hashed from its inputs, skips those whose
 * recorded key and file checks still hold, and makes the rest on worker threads. Results gather in
 * the stamps, from which the manifest is written before stale files are removed. The workers share
 * the stamps and the failure text under one lock and take work from an atomic counter. Fonts must
 * be loaded before planning, and the speech helpers started before the threads. A separate path
 * reads the finished manifest back and draws one picture's frames on a sheet.
 */
#include "bake.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <vector>

#include "checks.h"
#include "draw.h"
#include "files.h"
#include "pictures.h"
#include "pronunciations.h"
#include "sounds.h"
#include "speech.h"
#include "words.h"

namespace bake {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {

// Bump to re-bake every picture, e.g. after a palette change in draw.h.
constexpr const char* style_version = "style-3";
// Bump to re-speak every word, e.g. after a change to the trimming.
constexpr const char* speech_version = "speech-5";
// Not hashed into a word's key, so change it together with speech_version, or words already baked
// keep their old encoding.
constexpr float speech_quality = 0.2f;

// Shared by the workers and only read by them. run_bake owns the speech engine; the pointer is
// null when nothing has to be spoken.
struct context {
    fs::path out;
    speech_engine* speech = nullptr;  // started only when a word needs speaking
};

// One unit of baking: its files are made together and go out of date together. The id finds its
// stamp from run to run, so a renamed asset counts as a new one.
struct asset {
    std::string id;
    // A hash of what the output depends on; a key that differs from the stamped one means a new
    // bake.
    std::string key;
    std::vector<std::string> files;            // relative to the output folder
    std::function<json(const context&)> make;  // writes the files; returns facts for the manifest
    // Set for pronunciations; run_bake counts these to size the speech engine.
    bool speaks = false;
};

struct font_use {
    const char* name;
    face file;
    int size;
};
// All four name the same face, so the plan copies one file while the manifest lists four fonts.
constexpr font_use font_uses[] = {
    {"font_level", face::sans, 52},
    {"font_levelz", face::sans, 64},
    {"font_highscores", face::sans, 72},
    {"font_words", face::sans, 44},
};

// Relative to the output folder. picture_entry writes the same pattern with %d for the frame, so
// the two change together.
std::string frame_file(const std::string& picture, int frame) {
    return "pictures/" + picture + "/" + std::to_string(frame) + ".png";
}

// Eight hex digits make 32 bits. They come from the name alone, so a sound keeps its serial from
// bake to bake.
std::uint32_t serial_of(const std::string& name) {
    return static_cast<std::uint32_t>(std::stoull(hash_hex({name}).substr(0, 8), nullptr, 16));
}

// The length is kept in the stamp so that the manifest can state it for a sound that was not
// remade in this run.
json sound_facts(const sound& s) {
    return {{"ms", s.length_ms()}};
}

// Lists the assets in the order the workers take them. Nothing is written here: each make function
// runs later, on a worker thread, and holds copies of its inputs, apart from the picture recipes,
// which it refers to.
std::vector<asset> plan(const std::vector<word>& words, const std::map<int, std::string>& phones,
                        const std::vector<picture_recipe>& pictures) {
    std::vector<asset> assets;
    const int count = static_cast<int>(words.size());

    // Pronunciations first: a handful of speech helpers bound them, so start them early.
    for (const word& w : words) {
        const std::string text = spoken_text(w);
        // A word without an entry gets an empty string. It is hashed as well, so adding or
        // dropping an override changes that word's key.
        const auto override = phones.find(w.index);
        const std::string said = override == phones.end() ? "" : override->second;
        const std::string name = cat::sound_name(w.index);
        assets.push_back({"sound/" + name,
                          hash_hex({speech_version, speech_voice, text, said}),
                          {"sounds/" + name + ".ogg"},
                          [text, said, name](const context& c) {
                              const sound s = c.speech->pronounce(text, said);
                              write_file_atomic(c.out / "sounds" / (name + ".ogg"),
                                                encode_vorbis(s, speech_quality, serial_of(name)));
                              return sound_facts(s);
                          },
                          true});
    }
    for (const sound_recipe& r : sound_recipes()) {
        // The samples themselves are not hashed: a changed effect is noticed by its version or its
        // quality.
        assets.push_back({"sound/" + r.name,
                          hash_hex({"effect", r.version, std::to_string(r.quality)}),
                          {"sounds/" + r.name + ".ogg"},
                          [r](const context& c) {
                              const sound s = r.make();
                              write_file_atomic(c.out / "sounds" / (r.name + ".ogg"),
                                                encode_vorbis(s, r.quality, serial_of(r.name)));
                              return sound_facts(s);
                          }});
    }
    for (const picture_recipe& r : pictures) {
        std::vector<std::string> files;
        for (int f = 0; f < r.frames; ++f) files.push_back(frame_file(r.name, f));
        // With the size in the key, a resized picture is redrawn without a new version: 3 frames
        // of 64 by 32 give "3x64x32".
        const std::string geometry = std::to_string(r.frames) + "x" + std::to_string(r.width) +
                                     "x" + std::to_string(r.height);
        // r is held by reference, so the caller must keep the pictures vector alive and unchanged
        // until the workers are done.
        assets.push_back({"picture/" + r.name, hash_hex({style_version, r.version, geometry}),
                          files, [&r](const context& c) {
                              for (int f = 0; f < r.frames; ++f)
                                  write_file_atomic(c.out / frame_file(r.name, f),
                                                    render_frame(r, f));
                              return json::object();
                          }});
    }
    // One asset per card, so a changed word re-draws only its own frame.
    for (const word& w : words) {
        // manifest_text walks the same numbers from 0 to count - 1, so a word's index has to lie
        // in that range for its card to be listed.
        const std::string strip = cat::picture_strip(w.index, count);
        const int frame = w.index % cat::strip_size;
        const std::string file = frame_file(strip, frame);
        assets.push_back(
            {"card/" + strip + "/" + std::to_string(frame),
             hash_hex({style_version, card_version, w.arabic}),
             {file},
             [file, arabic = w.arabic](const context& c) {
                 // Built inside the function because its draw lambda refers to the captured
                 // string; the recipe is used up before that string can go.
                 picture_recipe card{
                     "card",      1,  card_width,
                     card_height, 0,  0,
                     {},          "", [&arabic](cairo_t* cr, int) { draw_word_card(cr, arabic); }};
                 write_file_atomic(c.out / file, render_frame(card, 0));
                 return json::object();
             }});
    }
    for (const font_use& f : font_uses) {
        const fs::path source = font_file(f.file);
        const std::string name = source.filename().string();
        // A second use of the same file adds nothing: ids index the stamps, so they must be
        // unique.
        if (std::any_of(assets.begin(), assets.end(),
                        [&](const asset& a) { return a.id == "font/" + name; }))
            continue;
        // The bytes that are hashed are also the ones written later, so the key and the copy
        // cannot disagree.
        const std::string bytes = read_file(source);
        assets.push_back({"font/" + name,
                          hash_hex({"font", bytes}),
                          {"fonts/" + name},
                          [bytes, name](const context& c) {
                              write_file_atomic(c.out / "fonts" / name, bytes);
                              return json::object();
                          }});
    }
    return assets;
}

ordered_json picture_entry(int frames, int w, int h, int xorig, int yorig,
                           const std::array<int, 4>& bbox, const std::string& name) {
    return {{"frames", frames},
            {"width", w},
            {"height", h},
            {"xorig", xorig},
            {"yorig", yorig},
            {"bbox", {bbox[0], bbox[1], bbox[2], bbox[3]}},
            {"files", "pictures/" + name + "/%d.png"}};
}

// Describes the assets made now and those kept alike. Each needs an entry in stamps, and at()
// throws where one is missing.
std::string manifest_text(const std::vector<word>& words,
                          const std::vector<picture_recipe>& pictures,
                          const std::vector<asset>& assets, const json& stamps) {
    ordered_json m;
    m["format"] = 1;
    m["room"] = {{"width", 720}, {"height", 1280}};
    ordered_json pics = ordered_json::object();
    for (const picture_recipe& r : pictures)
        pics[r.name] = picture_entry(r.frames, r.width, r.height, r.xorig, r.yorig, r.bbox, r.name);
    const int count = static_cast<int>(words.size());
    // The last strip may be short: 25 words in strips of 10 start at 0, 10 and 20, and the last
    // has 5 frames.
    for (int first = 0; first < count; first += cat::strip_size) {
        const std::string strip = cat::picture_strip(first, count);
        pics[strip] =
            picture_entry(std::min(cat::strip_size, count - first), card_width, card_height,
                          card_width / 2, card_height / 2, {0, 0, card_width, card_height}, strip);
    }
    m["pictures"] = pics;

    ordered_json snds = ordered_json::object();
    // The effects and the music are wanted early; a pronunciation when its word comes up.
    auto add_sound = [&](const std::string& name, bool early) {
        snds[name] = {{"file", "sounds/" + name + ".ogg"},
                      {"ms", stamps.at("sound/" + name).at("ms")},
                      {"early", early}};
    };
    for (const sound_recipe& r : sound_recipes()) add_sound(r.name, true);
    for (const word& w : words) add_sound(cat::sound_name(w.index), false);
    m["sounds"] = snds;

    ordered_json fnts = ordered_json::object();
    for (const font_use& f : font_uses)
        fnts[f.name] = {{"file", "fonts/" + font_file(f.file).filename().string()},
                        {"size", f.size}};
    m["fonts"] = fnts;

    // Merges the checks of the separate assets into one flat map keyed by file path.
    json checks = json::object();
    for (const asset& a : assets) checks.update(stamps.at(a.id).at("checks"));
    m["files"] = checks;
    return m.dump(2) + "\n";
}

// A file that is absent, does not parse or has another shape gives an empty object, which puts
// every asset out of date.
json read_stamps(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return json::object();
    try {
        json j = json::parse(read_file(file));
        if (j.is_object() && j.value("format", 0) == 1 && j.contains("assets") &&
            j["assets"].is_object())
            return j["assets"];
    } catch (const json::exception&) {
        // A damaged stamp file only costs a full bake.
    }
    return json::object();
}

// The cheap tests come first: the key, then whether each file has a check, and only then the
// reading and hashing of files.
bool up_to_date(const asset& a, const json& stamps, const fs::path& out) {
    auto it = stamps.find(a.id);
    if (it == stamps.end() || !it->is_object() || it->value("key", "") != a.key) return false;
    // A file damaged since it was made is made again.
    const json checks = it->value("checks", json::object());
    // checks_hold looks only at the names that were recorded, so a file the asset lists but the
    // stamp lacks has to be caught here.
    return std::all_of(a.files.begin(), a.files.end(),
                       [&](const std::string& f) { return checks.contains(f); }) &&
           checks_hold(out, checks);
}

}  // namespace

// Reads the inputs, plans, keeps what is current, makes the rest, then writes the manifest and the
// stamps. If an asset fails, the stamps of the finished ones are saved and the manifest is not
// touched.
bake_result run_bake(const options& o) {
    const std::vector<word> words = read_words(o.words);
    const std::map<int, std::string> phones = o.pronunciations.empty()
                                                  ? std::map<int, std::string>{}
                                                  : read_pronunciations(o.pronunciations, words);
    // Comes before plan, which finds and reads font files through the folder set here.
    load_fonts(o.fonts);
    const std::vector<picture_recipe> pictures = picture_recipes();
    const std::vector<asset> assets = plan(words, phones, pictures);
    fs::create_directories(o.out);
    const fs::path stamps_file = o.out / ".stamps.json";
    json old_stamps = read_stamps(stamps_file);

    // Points into assets, which does not change from here on.
    std::vector<const asset*> todo;
    json stamps = json::object();
    for (const asset& a : assets) {
        // A kept asset carries its old stamp over. Once the workers finish without a failure,
        // stamps has an entry for each asset.
        if (up_to_date(a, old_stamps, o.out))
            stamps[a.id] = old_stamps[a.id];
        else
            todo.push_back(&a);
    }
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1.
    const int jobs =
        o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The helpers fork from this process, so they start before any worker thread.
    std::unique_ptr<speech_engine> speech;
    const auto to_speak =
        std::count_if(todo.begin(), todo.end(), [](const asset* a) { return a->speaks; });
    // Half the jobs, from 1 to 8, but no more helpers than words to speak: 12 jobs and 3 words
    // give min(6, 3) = 3.
    if (to_speak > 0)
        speech = std::make_unique<speech_engine>(
            static_cast<int>(std::min<std::ptrdiff_t>(std::clamp(jobs / 2, 1, 8), to_speak)));
    const context ctx{o.out, speech.get()};

    // Guards stamps and failure while the workers run; next and failed are atomic and are read
    // without it.
    std::mutex lock;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::string failure;
    auto worker = [&] {
        // next++ hands each index to one worker. After a failure the workers stop taking assets as
        // soon as they see the flag, but finish what they have in hand.
        for (std::size_t i; !failed && (i = next++) < todo.size();) {
            const asset& a = *todo[i];
            // An exception leaving a thread would end the process, so it becomes a message that
            // the main thread throws after the joins.
            try {
                // Making and checking run outside the lock, so that slow work goes on in parallel.
                json entry = a.make(ctx);
                entry["key"] = a.key;
                entry["files"] = a.files;
                // Read back from the disk after the write, so the stamp describes what is really
                // there.
                entry["checks"] = file_checks(ctx.out, a.files);
                std::lock_guard hold(lock);
                stamps[a.id] = std::move(entry);
            } catch (const std::exception& e) {
                std::lock_guard hold(lock);
                // exchange returns the old value, so the first failure sets the message and later
                // ones leave it.
                if (!failed.exchange(true)) failure = a.id + ": " + e.what();
            }
        }
    };
    std::vector<std::thread> threads;
    // No more threads than assets to make, and none at all when everything is up to date.
    for (int t = 0; t < std::min<int>(jobs, static_cast<int>(todo.size())); ++t)
        threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();

    auto save_stamps = [&](const json& assets_json) {
        write_if_changed(stamps_file, json{{"format", 1}, {"assets", assets_json}}.dump(1) + "\n");
    };
    if (failed) {
        // Keep what did get made, so the next run picks up from here.
        json kept = old_stamps;
        // New stamps go over the old ones. An asset that was due but not made keeps its old stamp,
        // which up_to_date judges again in the next run.
        for (auto& [id, entry] : stamps.items()) kept[id] = entry;
        save_stamps(kept);
        throw std::runtime_error(failure);
    }

    // The manifest goes last, and only once every file it names is in place.
    write_if_changed(o.out / "manifest.json", manifest_text(words, pictures, assets, stamps));

    bake_result result;
    result.baked = static_cast<int>(todo.size());
    result.up_to_date = static_cast<int>(assets.size() - todo.size());
    // Files of assets that no longer exist (a shorter word list, a renamed strip) go after
    // the new manifest stops naming them.
    std::set<std::string> live;
    // A file can pass from one asset id to another, so removal looks at the files in use and not
    // at ids alone.
    for (const asset& a : assets) live.insert(a.files.begin(), a.files.end());
    for (auto& [id, entry] : old_stamps.items()) {
        if (stamps.contains(id) || !entry.is_object() || !entry.contains("files")) continue;
        // Counts assets, not files.
        ++result.removed;
        for (const auto& f : entry["files"]) {
            const std::string file = f.get<std::string>();
            // Files still in use stay, and so does a name with "..", which could lead out of the
            // output folder.
            if (live.count(file) || file.find("..") != std::string::npos) continue;
            std::error_code ec;
            fs::remove(o.out / file, ec);
            fs::remove(fs::path(o.out / file).parent_path(), ec);  // only succeeds once empty
        }
    }
    // Saved last: until then the stamps on disk still name the stale files, so a run cut short
    // leaves the next one able to remove them.
    save_stamps(stamps);
    return result;
}

// Works from the finished manifest and PNG files, not from the recipes, so it shows what was
// really baked.
void write_contact_sheet(const fs::path& assets, const fs::path& fonts, const std::string& picture,
                         const fs::path& png) {
    load_fonts(fonts);
    const json manifest = json::parse(read_file(assets / "manifest.json"));
    if (!manifest["pictures"].contains(picture))
        throw std::runtime_error("no picture named " + picture);
    const json& p = manifest["pictures"][picture];
    const int frames = p["frames"], w = p["width"], h = p["height"];
    // From 1 to 10 columns, about 2400 pixels wide at most, and no more than there are frames: a
    // width of 184 gives 2400 / 200 = 12, cut to 10.
    const int columns = std::min(frames, std::max(1, std::min(10, 2400 / (w + 16))));
    // Rounds up: 23 frames in 10 columns take 3 rows.
    const int rows = (frames + columns - 1) / columns;
    const int pad = 16, label = 28, cell_w = w + pad, cell_h = h + pad + label;
    const owned_surface sheet(cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, columns * cell_w + pad, rows * cell_h + pad));
    {
        const owned_context cr(sheet);
        set(cr, hex(0x3a3f44));
        cairo_paint(cr);
        const std::string files = p["files"];
        for (int f = 0; f < frames; ++f) {
            const double x = pad + (f % columns) * cell_w, y = pad + (f / columns) * cell_h;
            // A checkerboard shows where a frame is transparent.
            for (int cy = 0; cy < h; cy += 8)
                for (int cx = 0; cx < w; cx += 8)
                    fill_rect(cr, x + cx, y + cy, std::min(8, w - cx), std::min(8, h - cy),
                              ((cx + cy) / 8) % 2 ? hex(0x8c939a) : hex(0x737b83));
            std::string name = files;
            // The pattern has to contain %d; without it find gives npos and replace throws.
            name.replace(name.find("%d"), 2, std::to_string(f));
            const owned_surface frame(cairo_image_surface_create_from_png((assets / name).c_str()));
            // On failure cairo returns a surface in an error state, not null, so the status has to
            // be asked.
            if (cairo_surface_status(frame) != CAIRO_STATUS_SUCCESS)
                throw std::runtime_error("cannot read " + (assets / name).string());
            cairo_set_source_surface(cr, frame, x, y);
            cairo_paint(cr);
            draw_text(cr, std::to_string(f), x + w / 2.0, y + h + label / 2.0 + 2,
                      {.font = face::sans, .px = 18, .fill = ink::white});
        }
    }
    const std::string bytes = png_bytes(sheet);
    write_file_atomic(png, bytes);
}

}  // namespace bake
