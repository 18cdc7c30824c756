/*
 * Simulates an ad service as a small state machine for one interstitial, plus a banner flag.
 * Requests change the state and may queue notices; poll() then settles due loads and timed
 * dismissals against the clock and hands the queue over. Nothing advances by itself: a load stays
 * pending until a poll() at or after its deadline.
 */
#include "platform/ads.h"

namespace plat {

std::string_view ad_notice_name(AdNotice notice) {
    switch (notice) {
        case AdNotice::banner_loaded:
            return "banner_loaded";
        case AdNotice::banner_load_failed:
            return "banner_load_failed";
        case AdNotice::interstitial_loaded:
            return "interstitial_loaded";
        case AdNotice::interstitial_load_failed:
            return "interstitial_load_failed";
        case AdNotice::interstitial_fully_shown:
            return "interstitial_fully_shown";
        case AdNotice::interstitial_show_failed:
            return "interstitial_show_failed";
        case AdNotice::interstitial_dismissed:
            return "interstitial_dismissed";
    }
    return "unknown";
}

SimulatedAds::SimulatedAds(const Clock& clock, const Device& device, int load_ms,
                           std::optional<int> dismiss_ms)
    : clock_(clock), device_(device), load_ms_(load_ms), dismiss_ms_(dismiss_ms) {}

void SimulatedAds::banner_create(int, bool) {
    // Once a banner is up, further calls queue nothing; after a failure banner_ stays false, so a
    // later call tries again.
    if (banner_) return;
    bool ok = initialised_ && device_.network_connected();
    banner_ = ok;
    queue_.push_back(ok ? AdNotice::banner_loaded : AdNotice::banner_load_failed);
}

void SimulatedAds::interstitial_load() {
    if (state_ == State::showing) return;
    // A new request while one is under way starts it again, like a fresh request would.
    state_ = State::loading;
    // With load_ms_ 500, requests at 1000 and 1200 finish at 1700, not 1500.
    load_done_at_ = clock_.ms() + load_ms_;
}

void SimulatedAds::interstitial_show() {
    if (state_ != State::loaded) {
        queue_.push_back(AdNotice::interstitial_show_failed);
        return;
    }
    state_ = State::showing;
    shown_at_ = clock_.ms();
    queue_.push_back(AdNotice::interstitial_fully_shown);
}

void SimulatedAds::dismiss() {
    if (state_ != State::showing) return;
    state_ = State::none;
    queue_.push_back(AdNotice::interstitial_dismissed);
}

std::vector<AdNotice> SimulatedAds::poll() {
    double now = clock_.ms();
    if (state_ == State::loading && now >= load_done_at_) {
        // The network is judged when the load comes due, not when it was requested.
        bool ok = initialised_ && device_.network_connected();
        state_ = ok ? State::loaded : State::none;
        queue_.push_back(ok ? AdNotice::interstitial_loaded : AdNotice::interstitial_load_failed);
    }
    // Runs before the swap, so the dismissal notice leaves in this same batch.
    if (state_ == State::showing && dismiss_ms_ && now >= shown_at_ + *dismiss_ms_) dismiss();
    std::vector<AdNotice> out;
    out.swap(queue_);
    return out;
}

}  // namespace plat
