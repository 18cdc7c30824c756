// Feeds arbitrary bytes to the asset manifest's reader: it refuses them with an AssetError,
// or gives a catalogue whose numbers lie in the ranges the game can use, with the bake's
// record of every file the catalogue names.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/asset_check.h"
#include "platform/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<plat::CheckedFile> files;
    try {
        const eng::AssetCatalog a = plat::parse_manifest(text, "assets", &files);
        std::size_t named = 0;
        for (int i = 0; i < a.picture_count(); ++i) {
            const eng::PictureInfo& p = a.picture_info(i);
            if (p.frames < 1 || p.width < 1 || p.height < 1) __builtin_trap();
            named += static_cast<std::size_t>(p.frames);
        }
        for (int i = 0; i < a.sound_count(); ++i)
            if (a.sound_info(i).ms < 0) __builtin_trap();
        for (int i = 0; i < a.font_count(); ++i)
            if (a.font_info(i).size < 1) __builtin_trap();
        named += static_cast<std::size_t>(a.sound_count() + a.font_count());
        if (files.size() != named) __builtin_trap();
    } catch (const plat::AssetError&) {
        // A broken manifest is refused; anything else thrown is a fault the fuzzer reports.
    }
    return 0;
}
