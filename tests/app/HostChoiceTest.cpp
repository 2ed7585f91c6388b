/*
 * Checks how the host and its language are settled: from the locale variables, from the text of an
 * option, and finally in a running game host. The first two tests feed strings to plain functions.
 * The last builds the whole game twice over one settings store, with the desktop host and then
 * with none, and puts the game's own questions to the bridge.
 */
#include "app/host/GameHost.h"
#include "app/host/HostChoice.h"
#include "engine/platform/DesktopHost.h"
#include "engine/scene/Registry.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace {

TEST(HostChoice, TheLocaleChoosesTheLanguageTheHostAnswers) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        int expected;
    };
    // The language code must be exactly "zh", alone or with a region after it: "zh_TW" gives
    // Chinese, while "zhx" only begins with the same letters and gives English.
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", app::kHostLanguageChinese},
        {nullptr, nullptr, "zh_TW", app::kHostLanguageChinese},
        {nullptr, nullptr, "zh", app::kHostLanguageChinese},
        {nullptr, nullptr, "en_GB.UTF-8", app::kHostLanguageEnglish},
        {nullptr, nullptr, "de_DE", app::kHostLanguageEnglish},
        {nullptr, nullptr, "C", app::kHostLanguageEnglish},
        {nullptr, nullptr, nullptr, app::kHostLanguageEnglish},
        {nullptr, nullptr, "zhx", app::kHostLanguageEnglish},
        // LC_ALL overrides LC_MESSAGES, which overrides LANG; empty ones do not count.
        {"en_US.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", app::kHostLanguageEnglish},
        {"", "zh_CN.UTF-8", "en_US", app::kHostLanguageChinese},
        {"zh_HK.UTF-8", "", "en_US", app::kHostLanguageChinese},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::hostLanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
}

TEST(HostChoice, OptionValuesAreReadOrRefused) {
    EXPECT_EQ(app::parseHostLanguage("zh"), app::kHostLanguageChinese);
    EXPECT_EQ(app::parseHostLanguage("1"), app::kHostLanguageChinese);
    EXPECT_EQ(app::parseHostLanguage("en"), app::kHostLanguageEnglish);
    EXPECT_EQ(app::parseHostLanguage("0"), app::kHostLanguageEnglish);
    // Matching is exact and case counts. A bad value gives no value rather than falling back to
    // English, so a caller can tell a refused option from a chosen one.
    for (const char* bad : {"", "fr", "2", "ZH", "zh_CN"}) EXPECT_EQ(app::parseHostLanguage(bad), std::nullopt) << bad;
    EXPECT_EQ(app::parseHostKind("desktop"), app::HostKind::Desktop);
    EXPECT_EQ(app::parseHostKind("none"), app::HostKind::None);
    EXPECT_EQ(app::parseHostKind("jni"), std::nullopt);
}

TEST(HostChoice, TheGameHostHasABridgeToTheChosenHost) {
    app::registerAllComponents(engine::Registry::global());
    test::TempDir folder;
    engine::log::Capture log;
    auto settings = engine::platform::SettingsStore::open(folder / "settings.db");
    app::HostOptions options;
    options.assets = test::fixturePath("render");
    options.settings = settings.get();
    options.desktopHost.adType = 2;
    options.desktopHost.languageType = app::kHostLanguageChinese;
    auto desktop = app::GameHost::create(options);
    ASSERT_TRUE(desktop);
    auto* bridge = desktop->runtime().system<engine::platform::HostBridge>();
    ASSERT_EQ(bridge, &desktop->hostBridge());
    ASSERT_TRUE(bridge->available());
    EXPECT_EQ(bridge->backend()->name(), "desktop");
    EXPECT_EQ(bridge->activityInt("getGGtype"), 2);
    EXPECT_EQ(bridge->activityInt("getLanguageType"), app::kHostLanguageChinese);
    // The bridge pointer leads into this host and must not be used after it goes.
    desktop.reset();

    options.host = app::HostKind::None;
    auto none = app::GameHost::create(options);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->hostBridge().available());
    // With no backend the answer is empty, not 0, which would look like a real number from a host.
    EXPECT_EQ(none->hostBridge().activityInt("getGGtype"), std::nullopt);
    EXPECT_EQ(log.count("host: none"), 1) << "said once, when the game starts";
}

} // namespace
