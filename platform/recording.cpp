/*
 * Adds a trace record to the calls that act on the outside: sounds, links, saved numbers and ads.
 * Sound, link and ad calls are recorded first and then forwarded, so the record precedes any
 * effect. A write is forwarded first, because its record carries the result.
 */
#include "platform/recording.h"

namespace plat {

using json = nlohmann::ordered_json;

void RecordingAudio::play(eng::SoundId sound, int priority, bool loop) {
    // Recorded as asked for: the inner service may still play nothing, as when no device is open.
    rec_.add("sound",
             {{"name", assets_.sound_info(sound).name}, {"priority", priority}, {"loop", loop}});
    inner_.play(sound, priority, loop);
}

void RecordingAudio::stop(eng::SoundId sound) {
    rec_.add("stop", {{"name", assets_.sound_info(sound).name}});
    inner_.stop(sound);
}

void RecordingLinks::open(const std::string& url) {
    rec_.add("link", {{"url", url}});
    inner_.open(url);
}

bool RecordingStorage::write_numbers(const std::string& file, const std::string& section,
                                     const std::vector<std::pair<std::string, double>>& values) {
    bool ok = inner_.write_numbers(file, section, values);
    // A keyed object, so a key given twice shows only its last value here, while the inner storage
    // receives both pairs.
    json written = json::object();
    for (const auto& [k, v] : values) written[k] = json_number(v);
    rec_.add("file", {{"name", file}, {"values", written}, {"ok", ok}});
    return ok;
}

namespace {
// Gives the ad calls one shape, with arguments by position: banner_create(2, true) has args
// [2,true].
void ad_call(Recorder& rec, const char* call, json args) {
    rec.add("ad", {{"call", call}, {"args", std::move(args)}});
}
}  // namespace

void RecordingAds::set_child_directed(bool on) {
    ad_call(rec_, "child_directed", json::array({on}));
    inner_.set_child_directed(on);
}
void RecordingAds::set_under_age(bool on) {
    ad_call(rec_, "under_age", json::array({on}));
    inner_.set_under_age(on);
}
void RecordingAds::set_max_rating(int rating) {
    ad_call(rec_, "max_rating", json::array({rating}));
    inner_.set_max_rating(rating);
}
void RecordingAds::init() {
    ad_call(rec_, "init", json::array());
    inner_.init();
}
void RecordingAds::banner_create(int size, bool flag) {
    ad_call(rec_, "banner_create", json::array({size, flag}));
    inner_.banner_create(size, flag);
}
void RecordingAds::interstitial_load() {
    ad_call(rec_, "interstitial_load", json::array());
    inner_.interstitial_load();
}
void RecordingAds::interstitial_show() {
    ad_call(rec_, "interstitial_show", json::array());
    inner_.interstitial_show();
}

}  // namespace plat
