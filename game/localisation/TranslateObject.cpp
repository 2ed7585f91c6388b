/*
 * Passes the component's own object tree to the run's language manager on the first update, or
 * reports its absence and changes nothing.
 */
#include "game/localisation/TranslateObject.h"

#include "game/localisation/LanguageManager.h"

namespace game::localisation {

void TranslateObject::describe(engine::TypeBuilder<TranslateObject>&) {}

void TranslateObject::onFirstUpdate() {
    if (LanguageManager* manager = LanguageManager::_instance.get())
        manager->changeTextPart(object());
    else
        reportOnce("", "no language manager: the part stays as authored");
}

} // namespace game::localisation
