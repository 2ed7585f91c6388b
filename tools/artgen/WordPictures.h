#pragma once

#include <array>
#include <string>

/// The interface pictures that carry words: the menu's title banner and its picture buttons. Each
/// is drawn in English under the scenes' own picture folder and in Chinese into the language
/// manager's "chinese/..." folders, where a Chinese player's screens find it: a plain picture under
/// its own name in the last folder, a button's state picture under its name and size. The menu
/// generator places them by these names.
namespace artgen {

struct WordPicture {
    const char* name;
    int width, height;
    int fontSize;
    const char* english;
    const char* chinese;
    /// The folder of the Chinese state pictures (buttons only; the banner has none).
    const char* stateFolder;
};

inline constexpr const char* kChineseImages = "chinese/UI 2.0/2.0";
inline constexpr const char* kChineseMenuStates = "chinese/Textures";
inline constexpr const char* kChineseStoreStates = "chinese/UI 2.0";
/// Loaded by the manager with the others; our level tiles carry no words, so it stays empty.
inline constexpr const char* kChineseLevelIcons = "chinese/Textures/LevelIcon";

inline constexpr WordPicture kTitleBanner{"title_banner", 720, 150, 84, "SNIPER MISSION", "狙击任务", nullptr};

inline constexpr WordPicture kPlayButton{"button_play", 360, 74, 36, "Play", "开始游戏", kChineseMenuStates};
inline constexpr WordPicture kStoreButton{"button_store", 360, 74, 36, "Rifle Store", "武器商店", kChineseMenuStates};
inline constexpr WordPicture kSettingsButton{"button_settings", 360, 74, 36, "Settings", "设置", kChineseMenuStates};
inline constexpr WordPicture kMoreGamesButton{"button_more", 360, 74, 32, "More Games", "更多游戏", kChineseMenuStates};
inline constexpr WordPicture kQuitButton{"button_quit", 360, 74, 32, "Quit", "退出游戏", kChineseMenuStates};
inline constexpr WordPicture kBuyButton{"button_buy", 260, 80, 36, "Buy", "购买", kChineseStoreStates};
inline constexpr WordPicture kSelectButton{"button_select", 300, 80, 36, "Select", "选择", kChineseStoreStates};
inline constexpr WordPicture kBackButton{"button_back", 220, 68, 30, "Back", "返回", kChineseStoreStates};

inline constexpr std::array<WordPicture, 8> kWordButtons = {
    kPlayButton, kStoreButton, kSettingsButton, kMoreGamesButton, kQuitButton, kBuyButton, kSelectButton, kBackButton};

/// A button's state pictures are its name with these endings.
inline constexpr const char* kPressedEnding = "_down";
inline constexpr const char* kHighlightedEnding = "_over";

/// "button_play_down_360_74": the name under which a state picture's Chinese version is found.
inline std::string sizedName(const std::string& name, int width, int height) {
    return name + "_" + std::to_string(width) + "_" + std::to_string(height);
}

} // namespace artgen
