#pragma once

#include "engine/platform/DesktopHost.h"
#include "engine/platform/HostBridge.h"
#include "engine/render/Resources.h"
#include "game/ads/ADManager.h"
#include "game/localisation/LanguageManager.h"
#include "tests/support/Headless.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace langtest {

/// A headless runtime with a desktop host answering `hostLanguage` to "getLanguageType", and
/// picture resources over a temporary folder in which tests draw the Chinese pictures.
class LangRig {
public:
    explicit LangRig(std::optional<int> hostLanguage = 0);
    ~LangRig();

    /// Writes a width x height PNG at `relative` under the resource root.
    void picture(const std::string& relative, int width, int height);
    /// Writes a file of any content under the resource root.
    void file(const std::string& relative, const std::string& content);

    /// Loads scene 0: an ad manager of `area`, a language manager (Chinese screens when
    /// `chineseScreens`), then what `more` adds.
    game::localisation::LanguageManager& start(game::ads::gnhw area, bool chineseScreens,
                                               std::function<void(engine::Scene&)> more = {});

    int linesContaining(const std::string& text) const;

    test::Headless h;
    std::filesystem::path root;
    engine::Resources* resources = nullptr;
    engine::platform::DesktopHost* host = nullptr;
};

} // namespace langtest
