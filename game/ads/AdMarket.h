#pragma once

namespace game::ads {

/// The market a build is made for. CN and APP builds run the ad manager in domestic mode
/// (the host's ad type as it is, Chinese toasts, the start logo); EN builds run it overseas.
/// The numbers are what scene files store.
enum class gnhw {
    EN = 0,
    CN = 1,
    APP = 2,
};

/// The screen orientation a build is made for; carried as a setting only.
enum class screenO {
    landscape = 0,
    portrait = 1,
};

} // namespace game::ads
