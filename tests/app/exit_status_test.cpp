// What a run that throws reports: asset faults name the file and the bake; a fault of the
// program itself is no asset problem and says so, with a status of its own.
#include "app/exit_status.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/assets.h"
#include "platform/manifest.h"

namespace {

// Each case throws one exception inside app::guarded while stderr is captured, then checks the
// returned status and the text printed. The asset exceptions must give app::exit_bad_assets and a
// line that mentions the bake; the others must give app::exit_internal and a line that does not. A
// last test covers a run that returns normally.
struct ThrowCase {
    const char* name;
    std::function<void()> raise;
    int code;
    const char* says;
    bool bake_hint;
};

class ThrownFault : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(ThrownFault, GetsItsOwnLineAndStatus) {
    const ThrowCase& c = GetParam();
    ::testing::internal::CaptureStderr();
    int code = app::guarded([&] {
        c.raise();
        return 0;
    });
    // Ends the capture begun above. gtest allows one stderr capture at a time, so leaving it open
    // would abort the next case.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(said.rfind("hijaa: ", 0), 0u) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    // Works both ways: a missing hint fails the asset cases, a stray one fails the others.
    EXPECT_EQ(said.find("bake") != std::string::npos, c.bake_hint) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ThrownFault,
    ::testing::Values(ThrowCase{"BrokenAsset", [] { throw plat::AssetError("a/b.png", "damaged"); },
                                app::exit_bad_assets, "asset a/b.png is damaged", true},
                      ThrowCase{"AssetTheBakeLacks",
                                [] { throw eng::UnknownAsset("picture S_gone"); },
                                app::exit_bad_assets, "the bake lacks picture S_gone", true},
                      ThrowCase{"OutOfRange", [] { throw std::out_of_range("unknown kind O_x"); },
                                app::exit_internal, "internal error: unknown kind O_x", false},
                      ThrowCase{"OtherLogicError", [] { throw std::logic_error("broken rule"); },
                                app::exit_internal, "internal error: broken rule", false},
                      ThrowCase{"OutOfMemory", [] { throw std::bad_alloc(); }, app::exit_internal,
                                "out of memory", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Guarded, PassesTheStatusOfARunThatThrowsNothing) {
    EXPECT_EQ(app::guarded([] { return 7; }), 7);
}

}  // namespace
