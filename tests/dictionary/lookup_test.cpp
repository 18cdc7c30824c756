// The dictionary's pronunciation lookup and the game's lookup at a start of room_game load
// the same letters and sound for every word of the catalogue.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "catalogue/word_table.h"
#include "tests/dictionary/dictionary_rig.h"

namespace {

using dict_test::Dictionary;

struct Loaded {
    std::array<double, 10> right{};
    std::string sound;
    bool operator==(const Loaded&) const = default;
};

// Letters of an earlier word, so that slots a lookup must leave alone can be told apart.
void fill_slots(shell::global_state& g) {
    for (int i = 1; i <= 10; ++i) g.right[i] = 30 + i;
}

Loaded loaded(Dictionary& d) {
    Loaded out;
    for (int i = 1; i <= 10; ++i) out.right[static_cast<std::size_t>(i - 1)] = d.g().right[i];
    out.sound = d.loaded_sound();
    return out;
}

TEST(Lookups, DictionaryAndGameLoadTheSameForEveryWord) {
    const int words = cat::catalogue().size();
    ASSERT_EQ(words, 836);

    // Every row of every page, one press each, once the previous lock has opened.
    std::vector<Loaded> from_dictionary;
    Dictionary d;
    d.open();
    for (int page = 1; page <= 84; ++page) {
        ASSERT_EQ(d.page(), page);
        for (int row = 0; row < 10 && (page - 1) * 10 + row < words; ++row) {
            fill_slots(d.g());
            const std::size_t mark = d.mark();
            d.press_kind(dict_test::speaker_kind(row));
            d.run(1);
            const int word = (page - 1) * 10 + row;
            ASSERT_EQ(d.g().word, word);
            auto sounds = d.sounds_since(mark);
            ASSERT_EQ(sounds.size(), 1u) << "word " << word;
            EXPECT_EQ(sounds[0].data["name"], d.loaded_sound());
            from_dictionary.push_back(loaded(d));
            d.run(31);
        }
        d.turn("O_next_qamoos");
    }
    EXPECT_EQ(d.page(), 1);

    Dictionary ctx;
    ctx.run_to(3);
    for (int word = 0; word < words; ++word) {
        SCOPED_TRACE("word " + std::to_string(word));
        const cat::word_entry& entry = *cat::catalogue().entry(word);
        ctx.g().word = word;
        ctx.g().kam7rf = entry.letter_count;
        fill_slots(ctx.g());
        ctx.enter("room_game");
        const Loaded by_game = loaded(ctx);
        ASSERT_EQ(from_dictionary[static_cast<std::size_t>(word)], by_game);

        // Both hold the catalogue's own letters and sound, and keep the slots above.
        EXPECT_EQ(by_game.sound, cat::sound_name(word));
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(by_game.right[static_cast<std::size_t>(i)],
                      i < entry.letter_count ? entry.letters[static_cast<std::size_t>(i)] : 31 + i);
    }
}

}  // namespace
