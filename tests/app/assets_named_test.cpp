// Every picture, sound and font the code names is in the baked manifest, so no screen can
// meet a missing asset at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "catalogue/word_table.h"
#include "tests/support/rig.h"

namespace {

std::set<std::string> names_in_code() {
    namespace fs = std::filesystem;
    const std::regex literal("\"((S|spr|sound|snd|music|font)_[A-Za-z0-9_]+)\"");
    std::set<std::string> names;
    for (const char* folder : {"shell", "catalogue", "game", "dictionary", "app"}) {
        for (const auto& file :
             fs::recursive_directory_iterator(fs::path(HIJAA_SOURCE_DIR) / folder)) {
            if (file.path().extension() != ".cpp" && file.path().extension() != ".h") continue;
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string s = text.str();
            // A name that ends in "_" is a prefix the code completes (the 26 key pictures).
            for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it)
                if ((*it)[1].str().back() != '_') names.insert((*it)[1]);
        }
    }
    return names;
}

TEST(AssetsNamed, EveryNameInTheCodeIsBaked) {
    const eng::AssetCatalog& assets = test::baked_assets();
    const std::set<std::string> names = names_in_code();
    ASSERT_GT(names.size(), 60u);  // the scan found the code
    for (const std::string& name : names) {
        EXPECT_TRUE(assets.has_picture(name) || assets.has_sound(name) || assets.has_font(name))
            << name;
    }
}

TEST(AssetsNamed, EveryWordHasItsCardAndItsPronunciation) {
    const eng::AssetCatalog& assets = test::baked_assets();
    for (int i = 0; i < cat::word_count; ++i) {
        ASSERT_TRUE(assets.has_sound(cat::sound_name(i))) << i;
        const auto& strip = assets.picture_info(assets.picture(cat::picture_strip(i)));
        ASSERT_GT(strip.frames, cat::picture_frame(i)) << i;
    }
}

TEST(AssetsNamed, TheGameBuildsWithEveryKindItsScreensPlace) {
    // Building a game resolves every name it installs; placing an unknown kind would throw.
    test::Rig r;
    for (const char* screen :
         {"room_splash", "room_mm", "room_game", "room_qamoos", "room_highscores"})
        EXPECT_FALSE(r.world().screen(r.context().screen(screen)).placed.empty()) << screen;
}

}  // namespace
