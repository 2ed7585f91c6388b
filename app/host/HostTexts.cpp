/*
 * Holds the two word tables and picks one by language code.
 */
#include "app/host/HostTexts.h"

#include "app/host/HostChoice.h"

namespace app {

namespace {
constexpr HostTexts kEnglish{
    "Quit the game?",
    "Quit",
    "Cancel",
    "Ad",
    "Demo banner advert",
    "Demo interstitial advert",
    "Demo full-screen video",
    "Demo rewarded video",
    "Reward in ",
    " s",
    "Esc closes",
};
// Filled by position: a field added to HostTexts needs its entry at the same place in both tables.
constexpr HostTexts kChinese{
    "退出游戏？",   "退出",         "取消", "广告",          "演示横幅广告", "演示插屏广告",
    "演示全屏视频", "演示激励视频", "",     " 秒后获得奖励", "Esc 关闭",
};
} // namespace

// The tables are constants, so callers may keep the reference.
const HostTexts& HostTexts::forLanguage(int languageCode) {
    return languageCode == kHostLanguageChinese ? kChinese : kEnglish;
}

} // namespace app
