// The dictionary's clusters of kinds, each installed by its own file.
#pragma once

#include <array>

#include "dictionary/pages.h"

namespace ctx {
class Context;
}

namespace dict {

void install_rows(ctx::Context& ctx, const RowKinds& rows);
// The pages one press of each page button leads to from this page.
std::array<int, pages_one_turn> pages_one_turn_away(int page);
void install_page_buttons(ctx::Context& ctx, const RowKinds& rows);
void install_speakers(ctx::Context& ctx, const RowKinds& rows);

}  // namespace dict
