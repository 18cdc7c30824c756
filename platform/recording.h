// Decorators that record what passes through to a real or headless service.
#pragma once

#include "engine/assets.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/recorder.h"
#include "platform/services.h"

namespace plat {

// Records play and stop, the calls that change what is heard; the playing query and prefetch hints
// go straight through. It holds references only, so the inner service, the recorder and the
// catalogue must outlive it.
class RecordingAudio final : public Audio {
  public:
    RecordingAudio(Audio& inner, Recorder& rec, const eng::AssetCatalog& assets)
        : inner_(inner), rec_(rec), assets_(assets) {}
    void play(eng::SoundId sound, int priority, bool loop) override;
    void stop(eng::SoundId sound) override;
    bool playing(eng::SoundId sound) const override { return inner_.playing(sound); }
    void prefetch(eng::SoundId sound) override { inner_.prefetch(sound); }

  private:
    Audio& inner_;
    Recorder& rec_;
    const eng::AssetCatalog& assets_;
};

// Records the address before handing it on, so the request is in the trace whatever the inner
// service does with it.
class RecordingLinks final : public Links {
  public:
    RecordingLinks(Links& inner, Recorder& rec) : inner_(inner), rec_(rec) {}
    void open(const std::string& url) override;

  private:
    Links& inner_;
    Recorder& rec_;
};

// Records writes together with their outcome. Reads leave no record, and the fallback is left for
// the inner storage to apply.
class RecordingStorage final : public Storage {
  public:
    RecordingStorage(Storage& inner, Recorder& rec) : inner_(inner), rec_(rec) {}
    double read_number(const std::string& file, const std::string& section, const std::string& key,
                       double fallback) override {
        return inner_.read_number(file, section, key, fallback);
    }
    bool write_numbers(const std::string& file, const std::string& section,
                       const std::vector<std::pair<std::string, double>>& values) override;

  private:
    Storage& inner_;
    Recorder& rec_;
};

// Records the settings, loads and shows in the order they are made. The interstitial_loaded query
// is passed on without a record, so asking it on every frame does not fill the trace.
class RecordingAds final : public Ads {
  public:
    RecordingAds(Ads& inner, Recorder& rec) : inner_(inner), rec_(rec) {}
    void set_child_directed(bool on) override;
    void set_under_age(bool on) override;
    void set_max_rating(int rating) override;
    void init() override;
    void banner_create(int size, bool flag) override;
    void interstitial_load() override;
    bool interstitial_loaded() const override { return inner_.interstitial_loaded(); }
    void interstitial_show() override;

  private:
    Ads& inner_;
    Recorder& rec_;
};

}  // namespace plat
