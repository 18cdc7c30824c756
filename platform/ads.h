// The advertisement service as the game calls it (the calls an AdMob bridge would offer),
// and a simulated service that stands in for it: there is no ad network here.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace plat {

enum class AdNotice {
    banner_loaded,
    banner_load_failed,
    interstitial_loaded,
    interstitial_load_failed,
    interstitial_fully_shown,
    interstitial_show_failed,
    interstitial_dismissed,
};

std::string_view ad_notice_name(AdNotice notice);

class Ads {
  public:
    virtual ~Ads() = default;
    virtual void set_child_directed(bool on) = 0;
    virtual void set_under_age(bool on) = 0;
    virtual void set_max_rating(int rating) = 0;
    virtual void init() = 0;
    virtual void banner_create(int size, bool flag) = 0;
    virtual void interstitial_load() = 0;
    virtual bool interstitial_loaded() const = 0;
    virtual void interstitial_show() = 0;
};

// Loads complete after a delay when the network is up and fail otherwise; a shown
// interstitial stays until it is dismissed (by the player, or after dismiss_ms when set);
// notifications queue up until the frame loop polls them.
class SimulatedAds final : public Ads {
  public:
    SimulatedAds(const Clock& clock, const Device& device, int load_ms,
                 std::optional<int> dismiss_ms);

    void set_child_directed(bool) override {}
    void set_under_age(bool) override {}
    void set_max_rating(int) override {}
    void init() override { initialised_ = true; }
    void banner_create(int size, bool flag) override;
    void interstitial_load() override;
    bool interstitial_loaded() const override { return state_ == State::loaded; }
    void interstitial_show() override;

    // Service side, driven by the frame loop.
    std::vector<AdNotice> poll();
    bool showing() const { return state_ == State::showing; }
    double shown_at_ms() const { return shown_at_; }
    void dismiss();
    bool banner_visible() const { return banner_; }

  private:
    enum class State { none, loading, loaded, showing };
    const Clock& clock_;
    const Device& device_;
    int load_ms_;
    std::optional<int> dismiss_ms_;
    bool initialised_ = false;
    bool banner_ = false;
    State state_ = State::none;
    double load_done_at_ = 0, shown_at_ = 0;
    std::vector<AdNotice> queue_;
};

}  // namespace plat
