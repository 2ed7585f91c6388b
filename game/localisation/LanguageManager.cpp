/*
 * Turns a tree of scene objects into the player's language, which the ad manager's market decides.
 * Creation settles which manager counts and fills two picture stores from the folders: spriteArr
 * for images, ht for button states. Later calls compare the player's language with the static
 * changeType and visit the tree, sending label texts through LanguageConfig and pictures through
 * those stores. Creation has to run first, since it loads the pictures and may set changeType.
 */
#include "game/localisation/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/render/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Utf8.h"
#include "game/ads/ADManager.h"
#include "game/core/ShownText.h"
#include "game/localisation/LanguageConfig.h"

#include <charconv>
#include <functional>

namespace game::localisation {

using engine::cat;
namespace log = engine::log;

engine::Ref<LanguageManager> LanguageManager::_instance;

namespace {

// Without a format, std::to_chars writes the shortest text that reads back as the same float:
// 256.0f gives "256", 12.5f gives "12.5". It adds no terminating zero, so the string ends at
// result.ptr.
std::string shortestText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void visitInOrder(engine::SceneObject& object, const std::function<void(engine::SceneObject&)>& visit) {
    visit(object);
    for (engine::SceneObject* child : object.children()) visitInOrder(*child, visit);
}

} // namespace

std::string statePictureKey(const engine::Sprite& picture) {
    return cat(picture.name, "_", shortestText(picture.width), "_", shortestText(picture.height));
}

void LanguageManager::describe(engine::TypeBuilder<LanguageManager>& type) {
    type.field("languagType", &LanguageManager::languagType)
        .field("isChinese", &LanguageManager::isChinese)
        .field("font", &LanguageManager::font)
        .field("printTextArrr", &LanguageManager::printTextArrr)
        .operation("changeText", &LanguageManager::changeText);
}

void LanguageManager::onCreate() {
    if (LanguageManager* registered = _instance.get(); registered && registered != this) {
        // The run's manager stays; this one goes at the end of the frame. It still does its
        // creation steps, and the screens' language it sets outlives it.
        m_copy = true;
        scene().destroy(object());
    } else {
        _instance = this;
        if (object().parent()) reportOnce("", "only root objects survive scene loads; this one goes with its scene");
        object().keepAcrossLoads();
    }
    // Only ever switches to Chinese: a later manager with isChinese false leaves the static value
    // as it was.
    if (isChinese) changeType = kChinese;
    // From now on the texts the code sets follow the player's language too.
    core::setEnglishReader(&LanguageManager::playerReadsEnglish);
    // Emptied first because loadFolders keeps the earliest picture of a name and would not replace
    // old entries.
    ht.clear();
    if (!font) reportOnce("font", "no font for translated labels: they keep their own");
    askHost();
    loadFolders();
}

void LanguageManager::askHost() {
    // The answer is kept for the record only: every language query replaces it.
    auto* bridge = runtime().system<engine::platform::HostBridge>();
    if (!bridge) {
        log::info("language manager: no host bridge, the host's language code is not asked for");
        return;
    }
    if (auto answer = bridge->activityInt("getLanguageType")) languagType = *answer;
}

void LanguageManager::loadFolders() {
    auto* resources = runtime().system<engine::Resources>();
    if (!resources) {
        reportOnce("", "no picture resources in this runtime: no Chinese pictures are loaded");
        return;
    }
    for (std::string_view folder : kFolders) {
        std::vector<std::shared_ptr<engine::Sprite>> loaded;
        for (auto& sprite : resources->loadAllSharedSprites(folder)) {
            // A broken file was reported by the loader; its stand-in must not replace a picture.
            if (!sprite || !sprite->texture || sprite->texture->placeholder) continue;
            loaded.push_back(sprite);
        }
        // Has to come before the move below empties the list. When the first and the last folder
        // both hold a picture of one name, ht keeps the first folder's and spriteArr ends up with
        // the last folder's.
        for (const auto& sprite : loaded) ht.try_emplace(sprite->name, sprite);
        spriteArr = std::move(loaded);
    }
}

// Two number schemes meet here: overseas, the manager's field gets 0 while the caller gets 2; in
// domestic mode both are 1. A missing ad manager counts as overseas here, unlike in
// playerReadsEnglish.
int LanguageManager::getLanguageType() {
    const game::ads::ADManager* ads = game::ads::ADManager::_instance.get();
    const bool domestic = ads && ads->isGuoNei;
    if (LanguageManager* manager = _instance.get()) manager->languagType = domestic ? 1 : 0;
    return domestic ? kChinese : kEnglish;
}

bool LanguageManager::playerReadsEnglish() {
    // Without an ad manager the market is unknown: the code's texts stay as written.
    const game::ads::ADManager* ads = game::ads::ADManager::_instance.get();
    return ads && !ads->isGuoNei;
}

std::string LanguageManager::getLanguageText(const std::string& str) {
    const int language = getLanguageType();
    // translate may hand back a view of str itself, so the result is copied into a string of its
    // own.
    return std::string(LanguageConfig::translate(str, changeType, language));
}

void LanguageManager::changeText() {
    if (engine::SceneObject* canvas = scene().findByName("Canvas"))
        changeTextPart(*canvas);
    else
        reportOnce("", "no object named \"Canvas\" to translate");
}

void LanguageManager::changeTextPart(engine::SceneObject& gopart) {
    const int source = changeType == kEnglish ? kEnglish : kChinese;
    const int language = getLanguageType();
    log::info(cat(language, "+", source));
    // Texts change when the player reads another language than the screens are written in. The
    // folders' pictures are Chinese, so they are for a Chinese player, whatever language the
    // screens' texts are written in; an English player never gets them.
    const bool texts = language != source;
    const bool pictures = language == kChinese;
    // With English screens (source 2) a Chinese player gets texts and pictures, and an English
    // player stops here. With Chinese screens (source 1) a Chinese player gets pictures only, an
    // English player texts only.
    if (!texts && !pictures) return;
    // Each object takes at most one branch, tried in the order label, image, sprite-swapping
    // control. A label ends the chain even when texts stay as they are.
    visitInOrder(gopart, [this, texts, pictures](engine::SceneObject& object) {
        if (auto* label = object.getComponent<engine::ui::Label>()) {
            if (texts) translateLabel(*label);
        } else if (auto* image = object.getComponent<engine::ui::Image>()) {
            if (pictures) changeEnglishImage(*image);
        } else if (auto* control = object.getComponent<engine::ui::Selectable>();
                   control && control->transition == engine::ui::Transition::SpriteSwap) {
            if (pictures) swapStatePictures(*control);
        }
    });
}

void LanguageManager::translateLabel(engine::ui::Label& label) {
    if (!engine::ui::isValidUtf8(label.text)) {
        log::warning(cat(label.location("text"), ": not valid UTF-8, the label is left as it is"));
        return;
    }
    // The font changes even when the table has no row for the text.
    if (font) label.font = font;
    label.text = getLanguageText(label.text);
}

void LanguageManager::changeEnglishImage(engine::ui::Image& img) {
    if (!img.sprite) return;
    // The name alone decides here, not the size as for button states, and the first match ends the
    // search.
    for (const auto& sprite : spriteArr) {
        if (sprite->name != img.sprite->name) continue;
        if (sprite != img.sprite) img.sprite = sprite;
        return;
    }
}

std::shared_ptr<engine::Sprite> LanguageManager::stateCounterpart(
    const std::shared_ptr<engine::Sprite>& picture) const {
    if (!picture) return picture;
    // ht is keyed by plain picture names, so a match needs a loaded picture whose own name carries
    // the size: "btn" at 256 by 128 is looked up as "btn_256_128". Without one the picture itself
    // comes back, so the caller can assign the result either way.
    auto it = ht.find(statePictureKey(*picture));
    return it == ht.end() ? picture : it->second;
}

void LanguageManager::swapStatePictures(engine::ui::Selectable& control) {
    engine::ui::SpriteState state = control.spriteState();
    state.highlightedSprite = stateCounterpart(state.highlightedSprite);
    state.pressedSprite = stateCounterpart(state.pressedSprite);
    state.disabledSprite = stateCounterpart(state.disabledSprite);
    control.setSpriteState(state);
}

} // namespace game::localisation
