/*
 * Answers word lookups by number from one table built on the first call.
 */
#include "catalogue/word_table.h"

#include <cmath>

namespace cat {

const word_entry* word_table::entry(double index) const {
    // The negated test also refuses NaN, before the cast.
    if (!(index >= 0) || index >= size() || std::floor(index) != index) return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

const word_table& catalogue() {
    static const word_table table{catalogue_words};
    return table;
}

}  // namespace cat
