#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::localisation {

/// Translates its object and everything below it once, when it first updates.
class TranslateObject : public engine::Component {
public:
    static void describe(engine::TypeBuilder<TranslateObject>& type);
    void onFirstUpdate() override;
};

} // namespace game::localisation
