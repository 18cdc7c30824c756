// hijaa_bake: draws, synthesises and speaks every asset the game loads.
//   hijaa_bake --words catalogue/words.tsv [--pronunciations catalogue/pronunciations.tsv]
//              --out build/assets [--jobs N] [--fonts DIR]
//   hijaa_bake --out build/assets --contact-sheet S_help sheet.png
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "bake.h"
#include "words.h"

// Under the sanitizer build: fontconfig keeps a few patterns in caches it never frees, which
// LeakSanitizer would report as ours and fail the bake. Our own leaks still show.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

namespace {

int usage() {
    std::cerr << "usage: hijaa_bake --words FILE [--pronunciations FILE] --out DIR [--jobs N]\n"
                 "                  [--fonts DIR] [--contact-sheet PICTURE OUT.png]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bake::options o;
    std::string sheet_picture, sheet_file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--words" && (v = value())) {
            o.words = v;
        } else if (arg == "--pronunciations" && (v = value())) {
            o.pronunciations = v;
        } else if (arg == "--out" && (v = value())) {
            o.out = v;
        } else if (arg == "--fonts" && (v = value())) {
            o.fonts = v;
        } else if (arg == "--jobs" && (v = value())) {
            o.jobs = std::atoi(v);
        } else if (arg == "--contact-sheet" && i + 2 < argc) {
            sheet_picture = argv[++i];
            sheet_file = argv[++i];
        } else {
            return usage();
        }
    }
    if (o.out.empty() || (o.words.empty() && sheet_picture.empty())) return usage();

    try {
        if (!o.words.empty()) {
            const auto start = std::chrono::steady_clock::now();
            const bake::bake_result r = bake::run_bake(o);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("bake: %d baked, %d up to date", r.baked, r.up_to_date);
            if (r.removed) std::printf(", %d removed", r.removed);
            std::printf(" (%.1f s)\n", seconds);
        }
        if (!sheet_picture.empty())
            bake::write_contact_sheet(o.out, o.fonts, sheet_picture, sheet_file);
    } catch (const std::exception& e) {
        std::cerr << "bake: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
