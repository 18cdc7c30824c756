/*
 * Builds the two store links for a platform code from the header's constants. The full list calls
 * the same builder for codes 1 and 2, so it cannot drift from the links handed out one platform at
 * a time.
 */
#include "shell/store_links.h"

namespace shell {

StoreLinks store_links_for(int platform_code) {
    auto join = [](std::string_view a, std::string_view b, std::string_view c) {
        return std::string(a) + std::string(b) + std::string(c);
    };
    if (platform_code == 2) {
        return {join(app_store_host, "/us/developer/id", developer_number),
                join(app_store_host, "/us/app/id", promoted_number)};
    }
    // Every code other than 2 ends here, not just 1.
    return {join(google_play_host, "/store/apps/developer?id=", developer_name),
            join(google_play_host, "/store/apps/details?id=", promoted_package)};
}

std::vector<std::string> all_store_links() {
    std::vector<std::string> out;
    for (int code : {1, 2}) {
        StoreLinks links = store_links_for(code);
        out.push_back(links.more_apps);
        out.push_back(links.promoted);
    }
    return out;
}

}  // namespace shell
