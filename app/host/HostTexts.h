#pragma once

#include <string_view>

namespace app {

/// The words on the desktop host's own dialog and placeholder adverts, in the player's language.
struct HostTexts {
    std::string_view exitTitle;
    std::string_view exitQuit;
    std::string_view exitCancel;
    std::string_view advert;
    std::string_view banner;
    std::string_view interstitial;
    std::string_view fullScreenVideo;
    std::string_view rewardedVideo;
    /// Put before the seconds left ("Reward in " 4 " s"); Chinese puts the number first.
    std::string_view rewardBefore;
    std::string_view rewardAfter;
    std::string_view closeHint;

    /// Chinese for the Chinese language code, English otherwise.
    static const HostTexts& forLanguage(int languageCode);
};

} // namespace app
