/*
 * Runs the same translation on every enable and whenever the "changetext" operation is called, by
 * handing the object's tree to the run's language manager.
 */
#include "game/localisation/TranslateObject_enable.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/localisation/LanguageManager.h"

namespace game::localisation {

void TranslateObject_enable::describe(engine::TypeBuilder<TranslateObject_enable>& type) {
    type.operation("changetext", &TranslateObject_enable::changetext);
}

void TranslateObject_enable::onEnable() { changetext(); }

void TranslateObject_enable::changetext() {
    // Logged before the translation, so the log shows the text as it was set. A missing label is
    // reported but does not stop the translation below.
    if (auto* label = object().getComponent<engine::ui::Label>())
        engine::log::info(label->text);
    else
        reportOnce("", "the object carries no label");
    if (LanguageManager* manager = LanguageManager::_instance.get())
        manager->changeTextPart(object());
    else
        reportOnce("", "no language manager: the part stays as authored");
}

} // namespace game::localisation
