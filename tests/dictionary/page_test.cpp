// What a dictionary page shows: the words of the page with their Arabic cards, their
// English texts and drop shadows, and the page number.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/word_table.h"
#include "tests/dictionary/dictionary_rig.h"
#include "tests/support/recording_canvas.h"

namespace {

using dict_test::Dictionary;
using test::DrawCall;

// Words are numbered from 0, ten to a page, so first_word is (page - 1) * 10. The strips start at
// multiples of 100, which makes first_frame the rest of first_word by 100: page 42 starts at word
// 410, frame 10 of the strip for 400 to 499. Only page 84 has fewer than ten rows, since the 836
// words end at 835.
struct PageCase {
    int page;
    int first_word;
    const char* strip;
    int first_frame;
    int rows;
};

class PageTest : public ::testing::TestWithParam<PageCase> {};

// Checks the entities themselves, without drawing: every row of the page uses the same strip, and
// its frame goes up by one from row to row.
TEST_P(PageTest, ShowsTheWordsOfThePage) {
    const PageCase c = GetParam();
    Dictionary d;
    d.open();
    d.turn_to(c.page);
    dict_test::expect_rows_of_page(d, c.page);
    for (int r = 0; r < c.rows; ++r) {
        eng::Entity& row = d.one(dict_test::row_kind(r));
        EXPECT_EQ(d.picture_name(row), c.strip) << "row " << r;
        EXPECT_EQ(row.frame, c.first_frame + r) << "row " << r;
    }
}

// Draws the world once into a canvas that records the calls, then picks texts out by font and
// cards by picture. The order of the recorded calls is part of what is checked, as it decides what
// covers what.
TEST_P(PageTest, DrawsTextsCardsAndNumber) {
    const PageCase c = GetParam();
    Dictionary d;
    d.open();
    d.turn_to(c.page);
    test::RecordingCanvas canvas;
    d.world().draw(canvas);

    const eng::FontId words = d.context().font("font_words");
    std::vector<DrawCall> texts;
    std::vector<DrawCall> numbers;
    // Any text not in the word font lands in numbers, so the later check for exactly one entry
    // also catches a stray text in another font.
    for (const DrawCall& t : canvas.texts()) (t.font == words ? texts : numbers).push_back(t);

    // The whole black pass, then the white pass, both in row order.
    ASSERT_EQ(texts.size(), 2u * c.rows);
    // The white text of row r comes c.rows entries after its black one: on page 84, with six rows,
    // row 2 is at index 2 and again at index 8. Finishing the black pass first keeps a shadow from
    // covering a neighbour's white text.
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r < c.rows; ++r) {
            SCOPED_TRACE("pass " + std::to_string(pass) + " row " + std::to_string(r));
            const DrawCall& t = texts[static_cast<std::size_t>(pass * c.rows + r)];
            const double offset = pass == 0 ? 3 : 0;
            EXPECT_EQ(t.text, cat::catalogue().entry(c.first_word + r)->display_text);
            EXPECT_EQ(t.x, 320 + offset);
            EXPECT_EQ(t.y, dict_test::row_y[static_cast<std::size_t>(r)] + offset);
            EXPECT_EQ(t.color, pass == 0 ? eng::black : eng::white);
            EXPECT_EQ(t.halign, eng::HAlign::center);
            EXPECT_EQ(t.valign, eng::VAlign::middle);
        }
    }

    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].font, d.context().font("font_level"));
    EXPECT_EQ(numbers[0].text, std::to_string(c.page));
    EXPECT_EQ(numbers[0].x, 380);
    EXPECT_EQ(numbers[0].y, 88);
    EXPECT_EQ(numbers[0].halign, eng::HAlign::center);
    EXPECT_EQ(numbers[0].valign, eng::VAlign::top);
    EXPECT_EQ(numbers[0].color, eng::white);

    // Each card: its shadow at (+3, +3), scaled both ways by the horizontal scale, black
    // at 0.2, drawn right before the card itself.
    const eng::PictureId strip = d.context().pic(c.strip);
    // Shadow and card use the same strip and alternate, so row 3 has its shadow at index 6 and its
    // card at 7. Unlike the texts, each card is finished before the next row starts.
    auto cards = canvas.pictures_of(strip);
    ASSERT_EQ(cards.size(), 2u * c.rows);
    for (int r = 0; r < c.rows; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const eng::Entity& row = d.one(dict_test::row_kind(r));
        const DrawCall& shadow = cards[static_cast<std::size_t>(2 * r)];
        const DrawCall& card = cards[static_cast<std::size_t>(2 * r + 1)];
        EXPECT_EQ(shadow.frame, c.first_frame + r);
        EXPECT_EQ(shadow.x, row.x + 3);
        EXPECT_EQ(shadow.y, row.y + 3);
        EXPECT_EQ(shadow.xscale, row.xscale);
        EXPECT_EQ(shadow.yscale, row.xscale);
        EXPECT_EQ(shadow.angle, 0);
        EXPECT_EQ(shadow.color, eng::black);
        EXPECT_DOUBLE_EQ(shadow.alpha, 0.2);
        EXPECT_EQ(card.frame, c.first_frame + r);
        EXPECT_EQ(card.x, row.x);
        EXPECT_EQ(card.y, row.y);
        EXPECT_EQ(card.color, eng::white);
        EXPECT_EQ(card.alpha, 1);
    }

    // Rows without a word draw nothing at all on their line: no card, text or speaker.
    for (int r = c.rows; r < 10; ++r)
        for (const DrawCall& call : canvas.calls)
            EXPECT_GT(std::abs(call.y - dict_test::row_y[static_cast<std::size_t>(r)]), 40)
                << "row " << r << " draws at y " << call.y;
}

// The pages lie at the edges of the strips: 10 ends the first and 11 begins the second, 80 ends
// the strip of the 700s and 81 begins the short last one. Page 84 is the only case that reaches
// the check for empty rows.
INSTANTIATE_TEST_SUITE_P(Pages, PageTest,
                         ::testing::Values(PageCase{1, 0, "S_ARABIC_WORD_000_099", 0, 10},
                                           PageCase{10, 90, "S_ARABIC_WORD_000_099", 90, 10},
                                           PageCase{11, 100, "S_ARABIC_WORD_100_199", 0, 10},
                                           PageCase{42, 410, "S_ARABIC_WORD_400_499", 10, 10},
                                           PageCase{80, 790, "S_ARABIC_WORD_700_799", 90, 10},
                                           PageCase{81, 800, "S_ARABIC_WORD_800_835", 0, 10},
                                           PageCase{83, 820, "S_ARABIC_WORD_800_835", 20, 10},
                                           PageCase{84, 830, "S_ARABIC_WORD_800_835", 30, 6}),
                         [](const auto& info) { return "page" + std::to_string(info.param.page); });

// However the dictionary was left, it opens again on page 1 with its ten rows.
class ReopenTest : public ::testing::TestWithParam<int> {};

// One Dictionary serves both visits, so whatever the first leaves behind can reach the second; a
// fresh one would prove nothing.
TEST_P(ReopenTest, OpensOnPageOne) {
    Dictionary d;
    d.open();
    d.turn_to(GetParam());
    d.leave();
    d.open();
    dict_test::expect_rows_of_page(d, 1);
    for (int r = 0; r < 10; ++r) {
        eng::Entity& row = d.one(dict_test::row_kind(r));
        EXPECT_EQ(d.picture_name(row), "S_ARABIC_WORD_000_099");
        EXPECT_EQ(row.frame, r);
    }
}

// Page 84 is the hardest to come back from: its last four rows have no word, and all ten must show
// one again.
INSTANTIATE_TEST_SUITE_P(PagesLeft, ReopenTest, ::testing::Values(2, 11, 42, 84));

// Each row reads as one line, speaker at the left and card at the right of the word; the
// page buttons sit in the top bar; no two things a press reaches overlap, since a press
// reaches every entity under it.
TEST(DictionaryLayout, RowsAreLinesAndButtonsStayApart) {
    // Looks at page 1, where all ten rows have a word, so every card and speaker can be measured.
    Dictionary d;
    d.open();
    // The result of bounds is dereferenced unchecked, so kind must name an entity that has bounds.
    auto box = [&](const std::string& kind) { return *d.world().bounds(d.one(kind)); };
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const double y = dict_test::row_y[static_cast<std::size_t>(r)];
        const eng::Entity& card = d.one(dict_test::row_kind(r));
        const eng::Entity& speaker = d.one(dict_test::speaker_kind(r));
        EXPECT_EQ(card.y, y);
        EXPECT_EQ(speaker.y, y);
        eng::Box c = box(dict_test::row_kind(r));
        eng::Box s = box(dict_test::speaker_kind(r));
        // The words are centred on x 320, so 130 to each side keeps the band from 190 to 450 free
        // between speaker and card.
        EXPECT_LT(s.right, 320 - 130) << "the speaker leaves room for a long word";
        EXPECT_GT(c.left, 320 + 130) << "the card leaves room for a long word";
        EXPECT_LE(c.right, 720);
        EXPECT_GE(s.left, 0);
        // The rows start no higher than 230, while the page buttons must end by 180, which leaves
        // at least 50 between the bar and the first row.
        EXPECT_GE(std::min(c.top, s.top), 230);
        EXPECT_LE(std::max(c.bottom, s.bottom), 1280);
    }
    std::vector<std::string> pressable = {"O_back_qamoos", "O_next_qamoos", "O_down_qamoos",
                                          "O_up_qamoos", "O_3awda"};
    // Must run before the speakers join the list: the limit of 180 holds only for the five buttons
    // of the top bar.
    for (const std::string& k : pressable) EXPECT_LE(box(k).bottom, 180) << k;
    for (int r = 0; r < 10; ++r) pressable.push_back(dict_test::speaker_kind(r));
    // Starting j after i compares each pair once and nothing with itself: 15 entries make 105
    // pairs.
    for (std::size_t i = 0; i < pressable.size(); ++i)
        for (std::size_t j = i + 1; j < pressable.size(); ++j) {
            eng::Box a = box(pressable[i]), b = box(pressable[j]);
            // One side clear of the other is enough, and touching edges count as apart: a box that
            // ends at 180 and one that starts at 180 pass.
            bool apart =
                a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            EXPECT_TRUE(apart) << pressable[i] << " overlaps " << pressable[j];
        }
}

}  // namespace
