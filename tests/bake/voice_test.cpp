// The voice the baker speaks with: heteronyms read in the sense of their Arabic, phones the
// voice cannot say turned down, and every word spoken from the same clean state.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "pronunciations.h"
#include "speech.h"
#include "words.h"

namespace bake_test {
namespace {

const bake::word* find_word(const std::vector<bake::word>& words, const std::string& english) {
    for (const bake::word& w : words)
        if (bake::spoken_text(w) == english) return &w;
    return nullptr;
}

// The reading each word's Arabic picks, whichever the voice would guess by itself.
const std::pair<const char*, const char*> heteronyms[] = {
    {"Close", "k l ow1 z"},       // إغلاق, closing
    {"Read", "r iy1 d"},          // قراءة, reading
    {"Wind", "w ih1 n d"},        // رياح
    {"Desert", "d eh1 z er0 t"},  // صحراء
    {"Dove", "d ah1 v"},          // حمامة
    {"Minute", "m ih1 n ih0 t"},  // دقيقة
    {"Project", "p r aa1 jh eh0 k t"},
    {"Address", "ae1 d r eh0 s"},
    {"House", "hh aw1 s"},
    {"August", "aa1 g ax0 s t"},
    {"Perfect", "p er1 f ih0 k t"},
    {"Job", "jh aa1 b"},
};

TEST(voice, heteronyms_are_spoken_in_the_sense_of_their_arabic) {
    const std::vector<bake::word> words = bake::read_words(HIJAA_WORDS_FILE);
    const std::map<int, std::string> phones =
        bake::read_pronunciations(HIJAA_PRONUNCIATIONS_FILE, words);
    for (const auto& [english, expected] : heteronyms) {
        SCOPED_TRACE(english);
        const bake::word* w = find_word(words, english);
        ASSERT_NE(w, nullptr) << "not in the catalogue";
        const auto override = phones.find(w->index);
        EXPECT_EQ(bake::spoken_phones(english, override == phones.end() ? "" : override->second),
                  expected);
    }
    // And every override reaches the voice as it is written.
    for (const auto& [index, said] : phones) {
        const std::string english = bake::spoken_text(words[static_cast<std::size_t>(index)]);
        EXPECT_EQ(bake::spoken_phones(english, said), said) << english;
    }
}

TEST(voice, phones_the_voice_cannot_say_are_turned_down) {
    const std::pair<const char*, const char*> cases[] = {
        {"k l ow1 z", nullptr},
        {"k l ow z", "stress"},
        {"k1 l ow1 z", "stress"},
        {"k l ow1 zz", "not a phone"},
        {"pau k l ow1 z", "not a phone"},
        {"k l", "no vowel"},
        {"", "no vowel"},
        {"k  l ow1 z", "one space"},
        {"k l ow1 z ", "one space"},
    };
    for (const auto& [phones, fault] : cases) {
        SCOPED_TRACE(std::string("\"") + phones + "\"");
        const std::optional<std::string> got = bake::phones_fault(phones);
        if (!fault) {
            EXPECT_FALSE(got.has_value()) << *got;
        } else {
            ASSERT_TRUE(got.has_value());
            EXPECT_NE(got->find(fault), std::string::npos) << *got;
        }
    }
}

// flite's excitation noise comes from libc's rand(): without a fresh start for each word, a
// word's samples depend on every word the helper spoke before it.
TEST(voice, a_word_sounds_the_same_whatever_was_spoken_before_it) {
    bake::speech_engine speech(1);
    const bake::sound first = speech.pronounce("Horse", "");
    speech.pronounce("City", "");
    speech.pronounce("Close", "k l ow1 z");
    const bake::sound again = speech.pronounce("Horse", "");
    EXPECT_EQ(first.rate, again.rate);
    EXPECT_TRUE(first.samples == again.samples);
}

}  // namespace
}  // namespace bake_test
