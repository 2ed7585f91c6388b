/*
 * Gives a finished scene its English: it walks the object trees, looks up each label's Chinese
 * text in a table and attaches the translation beside the label. It then reorders the scene's
 * roots so that the managers lead. It has to run once the other content is in the scene, since
 * later labels would be missed.
 */
#include "tools/missiongen/LanguageContent.h"

#include <array>
#include <utility>

namespace missiongen {

namespace {

// "暂停" is not here: the interface text table gives it ("PAUSE").
constexpr std::array<std::pair<std::string_view, const char*>, 19> kEnglish = {{
    {"狙击任务", "SNIPER MISSION"},
    {"静音", "Muted"},
    {"声音", "Sound"},
    {"开火", "Fire"},
    {"瞄准", "Aim"},
    {"装弹", "Reload"},
    {"奔跑", "Run"},
    {"跳", "Jump"},
    {"换枪", "Switch"},
    {"屏息", "Hold breath"},
    {"准备行动", "Get ready"},
    {"下一关", "Next"},
    {"重试", "Retry"},
    {"继续", "Resume"},
    {"菜单", "Menu"},
    {"子弹时间", "BULLET TIME"},
    {"任务完成", "MISSION COMPLETE"},
    {"任务失败", "MISSION FAILED"},
    {"新纪录！", "New best!"},
}};

} // namespace

void addItemTranslations(Json& object, EnglishOf englishOf) {
    if (!object.is_object()) return;
    if (object.contains("components")) {
        // A copy is walked because the loop appends to the object's own list, which could move the
        // elements being read.
        const Json components = object["components"];
        for (const Json& c : components) {
            if (c.value("type", "") != "Label" || !c.contains("fields") || !c["fields"].contains("text")) continue;
            const Json& text = c["fields"]["text"];
            if (!text.is_string()) continue;
            if (const char* english = englishOf(text.get<std::string>()))
                object["components"].push_back({{"type", "ItemTransalte"}, {"fields", {{"transstr", english}}}});
        }
    }
    if (object.contains("children"))
        for (Json& child : object["children"]) addItemTranslations(child, englishOf);
}

Json languageManagerObject() {
    Node root("LanguageManager");
    root.add("LanguageManager", {{"isChinese", true}, {"font", "default"}});
    return root.json();
}

void putManagersFirst(Json& scene) {
    // The texts the code writes as the scene is made (the briefing, the level caption) follow
    // the market the ad manager is set to, so it and the language manager are made first.
    Json& objects = scene["objects"];
    // Only roots are searched. The object is moved out before the erase, and the loop stops at
    // once because erasing and inserting make its iterator invalid.
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it->value("name", "") == "ADManager") {
            Json ads = std::move(*it);
            objects.erase(it);
            objects.insert(objects.begin(), std::move(ads));
            break;
        }
    // Inserted last so that it ends up at index 0, with the ad manager behind it at index 1.
    objects.insert(objects.begin(), languageManagerObject());
}

const char* englishLabel(std::string_view chinese) {
    for (const auto& [zh, en] : kEnglish)
        if (zh == chinese) return en;
    return nullptr;
}

void addLanguageContent(Json& scene) {
    for (Json& object : scene["objects"]) {
        addItemTranslations(object, englishLabel);
        // The name must match exactly, so a root such as "AdNoticeCanvas" gets no TranslateObject.
        if (object.value("name", "") == "Canvas" && object.contains("components"))
            object["components"].push_back({{"type", "TranslateObject"}});
    }
    putManagersFirst(scene);
}

} // namespace missiongen
