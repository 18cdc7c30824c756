// The full state line of the trace: every global field by name and every entity.
#pragma once

#include <nlohmann/json.hpp>

namespace ctx {
class Context;
}

namespace app {

nlohmann::ordered_json global_json(const ctx::Context& ctx);
nlohmann::ordered_json entities_json(const ctx::Context& ctx);

}  // namespace app
