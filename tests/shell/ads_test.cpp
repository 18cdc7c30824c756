// Advertisements: show_int, the interstitial loader's paced polls and the banner created
// once a run. The loader's tests run a game on services of their own, so that every query
// of the network and of the service is seen with its frame, at a clock the test sets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "app/trace.h"
#include "shell/install.h"
#include "tests/support/rig.h"

namespace {

// The tests replace the function held in now, so time can follow the frame count or stand still at
// one value. Readings are in milliseconds, whereas adshowtime is kept in seconds, so 12345 on this
// clock corresponds to 12.345 there.
class SetClock final : public plat::Clock {
  public:
    std::function<double()> now = [] { return 0.0; };
    double ms() const override { return now(); }
};

// Answers the network query as told and notes the frame of every query.
class WatchedDevice final : public plat::Device {
  public:
    plat::PlatformKind platform() const override { return plat::PlatformKind::android; }
    bool network_connected() const override {
        // The world pointer is read without a check, so it has to be set before the first query.
        // The same frame number goes into the record and into the network function, which lets a
        // case such as NetworkComesUp answer differently from frame 100 on.
        asks.push_back(world->frame());
        return network(world->frame());
    }
    int reported_antialiasing() const override { return 0; }
    void reset_display(int, bool) override {}
    void set_application_surface(bool) override {}
    void set_double_click(bool) override {}
    void set_power_saving(bool) override {}

    const eng::World* world = nullptr;
    std::function<bool(std::int64_t)> network = [](std::int64_t) { return true; };
    mutable std::vector<std::int64_t> asks;
};

// The service side: loaded when the test says so; every call noted with its frame.
class WatchedAds final : public plat::Ads {
  public:
    struct Call {
        std::int64_t frame;
        std::string name;
    };
    void set_child_directed(bool) override {}
    void set_under_age(bool) override {}
    void set_max_rating(int) override {}
    void init() override {}
    void banner_create(int, bool) override { note("banner_create"); }
    void interstitial_load() override { note("load"); }
    // The question itself is recorded, whatever the answer, so a test can tell a poll that reached
    // the service from one that the network or the pacing window stopped earlier.
    bool interstitial_loaded() const override {
        note("loaded?");
        return loaded;
    }
    void interstitial_show() override {
        note("show");
        // Takes adshowtime as it stands at the moment of the call. A show_int that stamped the
        // time after showing would leave the old value here, for instance -40 instead of 12.345,
        // while the value read afterwards would look right.
        showtime_at_show = g->adshowtime;
        loaded = false;  // a shown interstitial no longer counts as loaded
    }

    std::vector<std::int64_t> frames_of(const std::string& name) const {
        std::vector<std::int64_t> out;
        for (const Call& c : calls)
            if (c.name == name) out.push_back(c.frame);
        return out;
    }

    const eng::World* world = nullptr;
    const shell::global_state* g = nullptr;
    bool loaded = false;
    double showtime_at_show = 0;
    mutable std::vector<Call> calls;

  private:
    void note(const char* name) const { calls.push_back({world->frame(), name}); }
};

// A game on the services above, standing on one screen from frame 0.
struct Watched {
    // Declaration order matters: members are built from top to bottom, audio takes the clock and
    // ctx takes the seven services, so both must come after what they are given. Destruction runs
    // the other way, which ends the context before its services.
    SetClock clock;
    WatchedDevice device;
    WatchedAds ads;
    plat::HeadlessAudio audio{test::baked_assets(), clock};
    plat::MemoryStorage storage;
    plat::NullLinks links;
    plat::Random random;
    ctx::Context ctx{test::baked_assets(), {audio, storage, device, links, clock, random, ads}};

    explicit Watched(const char* screen) {
        app::install_subsystems(ctx);
        // The pointers are set before start_game because the recording services follow them
        // without a null check. They and the clock's captured this point into this object, so a
        // Watched must stay where it was built and not be copied or moved.
        device.world = &ctx.world;
        ads.world = &ctx.world;
        ads.g = &ctx.g;
        // Sixty frames make one second: frame 50 reads about 833.3 ms and frame 200 about 3333.3
        // ms. Tests that need a standing clock replace this function after construction.
        clock.now = [this] { return static_cast<double>(ctx.world.frame()) * 1000.0 / 60.0; };
        app::start_game(ctx);
        ctx.world.goto_screen(ctx.screen(screen));
        ads.calls.clear();
        device.asks.clear();
    }
    // Does nothing when the world has already reached the frame. The frame asked for has itself
    // been run on return, which is why a poll due in frame 22 is visible after run_to(22).
    void run_to(std::int64_t frame) {
        while (ctx.world.frame() < frame) ctx.world.run_frame();
    }
    eng::Entity& loader() { return *ctx.world.all_of(ctx.kind("O_interstitial_load")).at(0); }
};

// ---- show_int --------------------------------------------------------------------------------

struct ShowCase {
    const char* name;
    bool loaded;
    double clock_ms, showtime_before;
    bool shows;
    double showtime_after;
};

class ShowInt : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowInt, ShowsOnlyALoadedInterstitialAndStampsTheTimeFirst) {
    const ShowCase c = GetParam();
    Watched w("room_highscores");
    w.clock.now = [&] { return c.clock_ms; };
    w.ctx.g.adshowtime = c.showtime_before;
    w.ads.loaded = c.loaded;
    w.device.network = [](std::int64_t) { return false; };  // show_int does not ask
    shell::show_int(w.ctx);
    std::vector<std::string> calls;
    for (const auto& call : w.ads.calls) calls.push_back(call.name);
    const std::vector<std::string> expected =
        c.shows ? std::vector<std::string>{"loaded?", "show"} : std::vector<std::string>{"loaded?"};
    EXPECT_EQ(calls, expected);
    EXPECT_DOUBLE_EQ(w.ctx.g.adshowtime, c.showtime_after);
    if (c.shows) {
        EXPECT_DOUBLE_EQ(w.ads.showtime_at_show, c.showtime_after);
    }
    EXPECT_TRUE(w.device.asks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowInt,
    ::testing::Values(ShowCase{"NothingLoaded", false, 12345, -40, false, -40},
                      ShowCase{"NothingLoadedAfterAShow", false, 99999, 7.5, false, 7.5},
                      ShowCase{"LoadedKeepsTheFraction", true, 12345, -40, true, 12.345},
                      ShowCase{"LoadedAtClockZero", true, 0, -40, true, 0},
                      // No least time between two shows: pacing is the loader's alone.
                      ShowCase{"LoadedRightAfterAShow", true, 12400, 12.345, true, 12.4}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the loader ----------------------------------------------------------------------------

struct LoaderCase {
    const char* name;
    std::function<bool(std::int64_t)> network;
    double showtime;  // adshowtime while it runs
    bool loaded;
    // polls are the frames in which the network was asked, loaded_queries those that also got past
    // the pacing window with the network up, and loads those that then found nothing loaded.
    std::vector<std::int64_t> polls, loaded_queries, loads;
};

class Loader : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(Loader, PollsOnItsScheduleAndLoadsOnlyWhenAllowed) {
    const LoaderCase& c = GetParam();
    Watched w("room_highscores");
    w.device.network = c.network;
    w.ctx.g.adshowtime = c.showtime;
    w.ads.loaded = c.loaded;
    w.run_to(300);
    EXPECT_EQ(w.device.asks, c.polls);
    EXPECT_EQ(w.ads.frames_of("loaded?"), c.loaded_queries);
    EXPECT_EQ(w.ads.frames_of("load"), c.loads);
}

const auto up = [](std::int64_t) { return true; };
const auto down = [](std::int64_t) { return false; };

// After a poll that gets as far as the service the next is 135 frames away, after a refused one
// 45. NetworkComesUp shows both: 22 and 67 are refused, 112 finds the network up, and the next
// poll is at 112 + 135 = 247. AlreadyLoaded keeps the long wait although it loads nothing, and
// inside the window the network is still asked.
INSTANTIATE_TEST_SUITE_P(
    Schedules, Loader,
    ::testing::Values(
        // Start-up's -40 ends the first window at clock 0: the first poll loads at once.
        LoaderCase{"NetworkUp", up, -40, false, {22, 157, 292}, {22, 157, 292}, {22, 157, 292}},
        LoaderCase{"NetworkDown", down, -40, false, {22, 67, 112, 157, 202, 247, 292}, {}, {}},
        LoaderCase{"NetworkComesUp",
                   [](std::int64_t f) { return f >= 100; },
                   -40,
                   false,
                   {22, 67, 112, 247},
                   {112, 247},
                   {112, 247}},
        LoaderCase{"AlreadyLoaded", up, -40, true, {22, 157, 292}, {22, 157, 292}, {}},
        // The window ends at frame 200 (clock 200 / 60 s = adshowtime + 40).
        LoaderCase{"InsideThePacingWindow",
                   up,
                   200.0 / 60.0 - 40,
                   false,
                   {22, 67, 112, 157, 202},
                   {202},
                   {202}}),
    [](const auto& info) { return std::string(info.param.name); });

struct EdgeCase {
    const char* name;
    double clock_ms, showtime;
    bool loads;
    int next_poll;
};

class PacingWindowEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(PacingWindowEdge, EndsExactlyFortySecondsAfterTheShow) {
    const EdgeCase c = GetParam();
    Watched w("room_highscores");
    w.clock.now = [&] { return c.clock_ms; };
    w.ctx.g.adshowtime = c.showtime;
    w.run_to(22);
    EXPECT_EQ(w.ads.frames_of("load").size(), c.loads ? 1u : 0u);
    EXPECT_EQ(w.ads.frames_of("loaded?").size(), c.loads ? 1u : 0u);
    EXPECT_EQ(w.ctx.world.timer_left(w.loader(), 0), c.next_poll);
}

// The end of the window belongs to the allowed side: 50000 ms is 50 s, exactly 10 + 40, and loads,
// while 49.999 s does not. The fractional pair repeats this at 12.345 + 40 = 52.345; dropping the
// fraction of both times would compare 52 with 52 and let the 52344 case load.
INSTANTIATE_TEST_SUITE_P(Clock, PacingWindowEdge,
                         ::testing::Values(EdgeCase{"AtTheEnd", 50000, 10, true, 135},
                                           EdgeCase{"OneMillisecondBefore", 49999, 10, false, 45},
                                           EdgeCase{"StartUpValueAtClockZero", 0, -40, true, 135},
                                           EdgeCase{"FractionalShowTime", 52345, 12.345, true, 135},
                                           EdgeCase{"FractionalJustBefore", 52344, 12.345, false,
                                                    45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Loader, AShowWhileTheLongWaitRunsHoldsLoadsForFortySeconds) {
    Watched w("room_highscores");
    w.run_to(30);
    w.ads.loaded = true;  // the load asked for in frame 22 has completed
    w.run_to(50);
    shell::show_int(w.ctx);
    ASSERT_EQ(w.ads.frames_of("show"), std::vector<std::int64_t>{50});
    w.run_to(2500);
    // The poll due at 157 fires on time, inside the window; then every 45 frames until the
    // first at or after 50 + 40 × 60 = 2450, which loads.
    std::vector<std::int64_t> polls = {22};
    // 51 steps of 45 lead from 157 to 2452, and the step before, 2407, is still inside the window.
    // The check on polls.back() guards this arithmetic.
    for (std::int64_t f = 157; f <= 2452; f += 45) polls.push_back(f);
    EXPECT_EQ(w.device.asks, polls);
    EXPECT_EQ(polls.back(), 2452);
    EXPECT_EQ(w.ads.frames_of("load"), (std::vector<std::int64_t>{22, 2452}));
    // 48 frames of the long wait have passed since the load at 2452, so 87 are left.
    EXPECT_EQ(w.ctx.world.timer_left(w.loader(), 0), 135 - (2500 - 2452));
}

TEST(Loader, NotificationsChangeNothing) {
    test::Rig r;
    r.run_to(200);
    const std::string before = app::global_json(r.context()).dump();
    for (plat::AdNotice n :
         {plat::AdNotice::banner_loaded, plat::AdNotice::banner_load_failed,
          plat::AdNotice::interstitial_loaded, plat::AdNotice::interstitial_load_failed,
          plat::AdNotice::interstitial_fully_shown, plat::AdNotice::interstitial_show_failed,
          plat::AdNotice::interstitial_dismissed})
        r.world().post_notification(std::string(plat::ad_notice_name(n)));
    r.world().post_notification("something_new");
    r.run(1);
    EXPECT_EQ(app::global_json(r.context()).dump(), before);
    // The last poll was at 194 and set 135 frames, so 128 are left at frame 201. A notice that
    // restarted or shortened the wait would change this number.
    EXPECT_EQ(r.world().timer_left(r.one("O_interstitial_load"), 0), 194 + 135 - 201);
}

// ---- the banner --------------------------------------------------------------------------------

constexpr int menu_start = 172;

std::vector<std::int64_t> banner_frames(const test::Rig& r) {
    std::vector<std::int64_t> out;
    for (const auto& e : r.events("ad"))
        if (e.data["call"] == "banner_create") {
            EXPECT_EQ(e.data["args"], nlohmann::ordered_json::parse("[0,true]"));
            out.push_back(e.frame);
        }
    return out;
}

struct BannerCase {
    int network_on;  // frames after the menu starts; -1 never
    int created;     // frames after the menu starts; -1 never
};

class Banner : public ::testing::TestWithParam<BannerCase> {};

TEST_P(Banner, TriesEverySixtyFramesUntilTheNetworkIsUp) {
    const BannerCase c = GetParam();
    test::Rig r({.network = c.network_on == 0});
    if (c.network_on > 0) {
        // Stops one frame short, so the network is up in time for the frame network_on itself: for
        // 61 the run halts at 232, and 233 is the first frame with the network.
        r.run_to(menu_start + c.network_on - 1);
        r.device().network = true;
    }
    r.run_to(menu_start + 300);
    std::vector<std::int64_t> expected;
    if (c.created >= 0) expected.push_back(menu_start + c.created);
    EXPECT_EQ(banner_frames(r), expected);
    EXPECT_EQ(r.g().banner_show, c.created >= 0 ? 1 : 0);
}

// Tries fall 1, 61, 121 and 181 frames after the menu starts. A network that comes up at 61 is
// seen by that very try, while one that comes up at 62 waits until 121.
INSTANTIATE_TEST_SUITE_P(NetworkUpAt, Banner,
                         ::testing::Values(BannerCase{0, 1}, BannerCase{61, 61},
                                           BannerCase{62, 121}, BannerCase{121, 121},
                                           BannerCase{122, 181}, BannerCase{-1, -1}));

TEST(Banner, IsCreatedOnceARunWhateverTheMenuVisits) {
    test::Rig r;
    r.run_to(menu_start + 10);
    ASSERT_EQ(banner_frames(r).size(), 1u);
    for (int visit = 0; visit < 3; ++visit) {
        r.tap_kind("O_highscores");
        r.run(10);
        r.tap_kind("O_3awda");
        r.run(7);
        ASSERT_EQ(r.world().current_screen(), r.context().screen("room_mm"));
        // A starter created after the banner exists is gone at once.
        EXPECT_EQ(r.count("banner_starter"), 0);
        r.run(200);
    }
    EXPECT_EQ(banner_frames(r).size(), 1u);
}

TEST(Banner, ANewStarterTriesAgainFromItsOwnFirstFrame) {
    test::Rig r({.network = false});
    r.run_to(menu_start + 20);
    r.tap_kind("O_highscores");
    r.run(20);
    r.device().network = true;  // comes up while no starter is alive
    // More than one gap of 60 frames passes away from the menu, so a starter that lived on would
    // have created the banner by now.
    r.run(100);
    EXPECT_TRUE(banner_frames(r).empty());
    r.tap_kind("O_3awda");
    r.run(6);
    // The frame the menu starts in, taken just before it runs. The banner is due one frame later,
    // the same distance as from menu_start to the first try, and not at a 60-frame step counted
    // from the first visit.
    const std::int64_t back = r.frame() + 1;
    r.run(5);
    ASSERT_EQ(r.screens_started().back(), "room_mm");
    EXPECT_EQ(banner_frames(r), std::vector<std::int64_t>{back + 1});
}

}  // namespace
