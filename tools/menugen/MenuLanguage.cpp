#include "tools/menugen/MenuLanguage.h"

#include "tools/menugen/MenuPanels.h"
#include "tools/missiongen/LanguageContent.h"

#include <array>
#include <string>
#include <utility>

namespace menugen {

using missiongen::Json;
using missiongen::labelNode;
using missiongen::Node;
using missiongen::objectRef;
using missiongen::uiNode;
using missiongen::UiPlace;

namespace {

constexpr int kNoticeCentred = 4;

// Nothing here is in the interface text table, which holds outfits and weapons of other screens.
// The health notice has no English: it is shown in the domestic market only. The title and the
// big buttons carry their words in their pictures (tools/artgen/WordPictures.h).
constexpr std::array<std::pair<std::string_view, const char*>, 9> kEnglish = {{
    {"狙击任务", "SNIPER MISSION"},
    {"36 个任务 · 五支狙击步枪", "36 missions · five sniper rifles"},
    {"武器商店", "Rifle Store"},
    {"精品推荐", "Top Picks"},
    {"隐私政策", "Privacy Policy"},
    {"选择关卡", "Levels"},
    {"关卡", "Level"},
    {"正在载入…", "Loading…"},
    {"0 积分", "0 points"},
}};

Json* findById(Json& node, std::string_view id) {
    if (node.is_object() && node.contains("id") && node["id"] == id) return &node;
    if (!node.is_structured()) return nullptr;
    for (Json& child : node)
        if (Json* found = findById(child, id)) return found;
    return nullptr;
}

Json* childNamed(Json* node, std::string_view name) {
    if (!node || !node->contains("children")) return nullptr;
    for (Json& child : (*node)["children"])
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

void addComponent(Json* node, Json component) {
    if (node) (*node)["components"].push_back(std::move(component));
}

/// On the loading panel, domestic only: the health notice, shown on the first loading of a run
/// and not again until the game is started anew.
Json domesticNotice() {
    Node notice = uiNode("DomesticNotice", UiPlace::pinned(0.5f, 0, 0, 40, 1000, 150));
    Node advice = uiNode("HealthNotice", UiPlace::stretch());
    advice.id("healthNotice").inactive();
    advice.child(labelNode("Heading", {0, 1, 1, 1, 0, -20, 0, 40, 0.5f, 0.5f}, "健康游戏忠告", 26, kNoticeCentred,
                           missiongen::colour(1, 0.85f, 0.3f)));
    advice.child(labelNode("Text", {0, 0, 1, 1, 0, -20, -40, -40, 0.5f, 0.5f}, kHealthNotice, 22, kNoticeCentred,
                           missiongen::colour(0.85f, 0.85f, 0.8f)));
    notice.child(std::move(advice));
    notice.add("guoneishow", {{"loading", objectRef("healthNotice")}});
    return notice.json();
}

} // namespace

const char* menuEnglish(std::string_view chinese) {
    for (const auto& [zh, en] : kEnglish)
        if (zh == chinese) return en;
    return nullptr;
}

void addMenuLanguage(Json& scene) {
    Json& objects = scene["objects"];
    if (Json* loading = findById(objects, kLoadingPanel)) (*loading)["children"].push_back(domesticNotice());
    // Domestic only; its own script also hides it overseas, at its first update.
    addComponent(findById(objects, "privacyButton"), {{"type", "Chinese_show"}, {"fields", {{"chinaShow", 0}}}});
    // Translated again each time they show: the panel headers and the ad helper's notice.
    for (const char* panel : {kLevelPanel, kStorePanel})
        addComponent(childNamed(findById(objects, panel), "Header"), {{"type", "TranslateObject_enable"}});
    addComponent(childNamed(findById(objects, kNotice), "Text"), {{"type", "TranslateObject_enable"}});
    for (Json& object : objects) {
        missiongen::addItemTranslations(object, menuEnglish);
        const std::string name = object.value("name", "");
        if (name == "Canvas" || name == "AdNoticeCanvas" || name == "ADManager")
            object["components"].push_back({{"type", "TranslateObject"}});
    }
    missiongen::putManagersFirst(scene);
}

} // namespace menugen
