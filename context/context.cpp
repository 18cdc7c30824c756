/*
 * Builds the world over the asset catalogue and registers kinds in it by name.
 */
#include "context/context.h"

namespace ctx {

Context::Context(const eng::AssetCatalog& assets_in, Services services)
    : assets(assets_in), world(assets_in), s(services) {}

eng::Kind& Context::define(std::string_view name, std::string_view picture) {
    // Defining a name again without a picture keeps its earlier one.
    eng::KindId id =
        world.define_kind(std::string(name), picture.empty() ? eng::no_asset : pic(picture));
    return world.kind(id);
}

}  // namespace ctx
