// This project's store pages: the maker's listing and the promoted app, in the Google Play
// and App Store forms. Every link the game can open is built here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

inline constexpr std::string_view google_play_host = "https://play.google.com";
inline constexpr std::string_view app_store_host = "https://apps.apple.com";
inline constexpr std::string_view developer_name = "HijaaGames";
inline constexpr std::string_view developer_number = "1000000001";
inline constexpr std::string_view promoted_package = "org.hijaa.numbers";
inline constexpr std::string_view promoted_number = "1000000002";

struct StoreLinks {
    std::string more_apps;  // the maker's listing of apps
    std::string promoted;   // the promoted app's page
};

// Platform code 1 takes the Google Play forms, 2 the App Store forms.
StoreLinks store_links_for(int platform_code);

// Every link the game may open, for the platform layer's allow-list.
std::vector<std::string> all_store_links();

}  // namespace shell
