/*
 * Turns a caught exception into one line on standard error and an exit status, for callers such as
 * guarded that end a run by returning a code.
 */
#include "app/exit_status.h"

#include <cstdio>
#include <new>

#include "engine/assets.h"
#include "platform/manifest.h"

namespace app {

int fail(int code, const std::string& line) {
    std::fprintf(stderr, "hijaa: %s\n", line.c_str());
    return code;
}

// Rethrows so that the handlers can sort by type. They are tried in order, so bad_alloc must stay
// above its base std::exception. thrown must not be null.
int fail_with(const std::exception_ptr& thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const plat::AssetError& e) {
        return fail(exit_bad_assets,
                    "asset " + e.file() + " is " + e.what() + "; " + std::string(bake_hint));
    } catch (const eng::UnknownAsset& e) {
        return fail(exit_bad_assets,
                    std::string("the bake lacks ") + e.what() + "; " + std::string(bake_hint));
    } catch (const std::bad_alloc&) {
        return fail(exit_internal, "out of memory");
    } catch (const std::exception& e) {
        return fail(exit_internal, std::string("internal error: ") + e.what() +
                                       " (a fault in hijaa itself, not in its assets)");
    } catch (...) {
        return fail(exit_internal, "internal error of an unknown kind");
    }
}

}  // namespace app
