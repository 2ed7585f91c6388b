#include "game/mission/gameSniperActive.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/RifleFields.h"
#include "game/core/SettingsKeys.h"

#include <string>

namespace game::mission {

namespace {
// A full magazine; the rifle is topped up once it falls below this.
constexpr int kFullClip = 10;
} // namespace

void gameSniperActive::describe(engine::TypeBuilder<gameSniperActive>& type) {
    type.field("sniper", &gameSniperActive::sniper)
        .field("currentSniper", &gameSniperActive::currentSniper)
        .field("rateList", &gameSniperActive::rateList)
        .field("sensvity", &gameSniperActive::sensvity)
        .field("cooldown", &gameSniperActive::cooldown)
        .field("zoomint", &gameSniperActive::zoomint)
        .field("zoom", &gameSniperActive::zoom)
        .field("ammo", &gameSniperActive::ammo)
        .field("gunammo", &gameSniperActive::gunammo)
        .field("gunammo2", &gameSniperActive::gunammo2);
}

void gameSniperActive::onFirstUpdate() { applyChosenRifle(); }

void gameSniperActive::onFrame() {
    auto* rifle = object().getComponent<core::RifleFields>();
    if (!rifle) return;
    const std::string shown = std::to_string(rifle->AmmoIn);
    if (engine::ui::Label* label = gunammo.get()) label->text = shown;
    if (engine::ui::Label* label = gunammo2.get()) label->text = shown;
    // One bolt cycle, or a reload the player asked for, takes the magazine below full: the
    // mission rifle never runs dry, so it is set up afresh.
    if (rifle->Clip <= kFullClip - 1) applyChosenRifle();
}

void gameSniperActive::applyChosenRifle() {
    currentSniper = settings().getInt(core::kCurrentSniper, core::kCurrentSniperDefault);
    if (currentSniper < 0 || currentSniper >= core::kSniperCount) {
        // An old or hand-edited store: fall back to the rifle every player owns.
        reportErrorOnce("currentSniper",
                        engine::cat("stored \"", core::kCurrentSniper, "\" is ", currentSniper, ", outside 0..",
                                    core::kSniperCount - 1, "; using rifle ", core::kCurrentSniperDefault));
        currentSniper = core::kCurrentSniperDefault;
    }

    // Without a rifle on this object the slider and the model still show the chosen rifle.
    auto* rifle = object().getComponent<core::RifleFields>();
    if (rifle) {
        if (const float* v = entry(rateList, "rateList")) rifle->FireRate = *v;
        if (const float* v = entry(sensvity, "sensvity")) rifle->MouseSensitive = *v;
        if (const int* v = entry(ammo, "ammo")) rifle->AmmoIn = *v;
    }
    if (engine::ui::Slider* slider = zoom.get())
        if (const int* v = entry(zoomint, "zoomint")) slider->setMinValue(static_cast<float>(*v));
    if (rifle)
        if (const float* v = entry(cooldown, "cooldown")) rifle->CooldownTime = *v;
    if (const auto* model = entry(sniper, "sniper"))
        if (engine::SceneObject* o = model->get()) o->setActive(true);
    if (rifle) rifle->Clip = kFullClip;
}

template <class T>
const T* gameSniperActive::entry(const std::vector<T>& list, const char* field) {
    const auto index = static_cast<std::size_t>(currentSniper);
    if (index < list.size()) return &list[index];
    // The rifle keeps the value it has, which is safer than borrowing another rifle's.
    reportErrorOnce(field, engine::cat("has ", list.size(), " entries, none for rifle ", currentSniper,
                                       "; that value is left unchanged"));
    return nullptr;
}

} // namespace game::mission
