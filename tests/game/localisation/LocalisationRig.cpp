/*
 * Builds the headless runtime that the localisation tests run in. The constructor resets static
 * state and adds the host bridge and the picture resources. Tests then write files under the root
 * and call start(), in that order, because the manager loads its pictures with the scene.
 */
#include "tests/game/localisation/LocalisationRig.h"

#include "engine/render/ImageLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Font.h"
#include "game/localisation/guoneishow.h"

#include <fstream>
#include <vector>

namespace langtest {

// The root is derived from h, so h must stay declared before it in the class.
LangRig::LangRig(std::optional<int> hostLanguage) : root(h.folder() / "assets") {
    std::filesystem::create_directories(root);
    // What a run left behind must not leak into the next test.
    game::localisation::LanguageManager::changeType = game::localisation::LanguageManager::kEnglish;
    game::localisation::guoneishow::hasshow = false;
    engine::platform::DesktopHostOptions options;
    options.languageType = hostLanguage;
    auto backend = std::make_unique<engine::platform::DesktopHost>(options);
    // Taken before the move: the bridge owns the host from then on, and this pointer only borrows
    // it.
    host = backend.get();
    h.runtime().addSystem(std::make_unique<engine::platform::HostBridge>(std::move(backend)));
    resources = &h.runtime().addSystem(std::make_unique<engine::Resources>(root));
}

LangRig::~LangRig() {
    game::localisation::LanguageManager::changeType = game::localisation::LanguageManager::kEnglish;
    game::localisation::guoneishow::hasshow = false;
}

void LangRig::picture(const std::string& relative, int width, int height) {
    const auto file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    // Every byte is 200, alpha included, as tests look at sizes and names and not at the drawing.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 200);
    engine::image::writePng(file, width, height, rgba);
}

void LangRig::file(const std::string& relative, const std::string& content) {
    const auto path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

game::localisation::LanguageManager& LangRig::start(game::ads::gnhw area, bool chineseScreens,
                                                    std::function<void(engine::Scene&)> more) {
    game::localisation::LanguageManager* made = nullptr;
    h.load([&](engine::Scene& s) {
        s.createObject("ADManager").addComponent<game::ads::ADManager>()->Locale_area = area;
        made = s.createObject("LanguageManager").addComponent<game::localisation::LanguageManager>();
        made->isChinese = chineseScreens;
        made->font = engine::ui::Font::defaultFont();
        // By default nothing is passed, and calling an empty std::function would throw.
        if (more) more(s);
    });
    return *made;
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int LangRig::linesContaining(const std::string& text) const {
    int n = 0;
    for (const auto& line : const_cast<test::Headless&>(h).log().lines())
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace langtest
