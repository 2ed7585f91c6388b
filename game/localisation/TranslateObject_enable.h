#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::localisation {

/// Translates its object and everything below it each time it is enabled, for a part whose
/// texts are set again while it is hidden. Its object carries a label.
class TranslateObject_enable : public engine::Component {
public:
    static void describe(engine::TypeBuilder<TranslateObject_enable>& type);
    void onEnable() override;
    /// Logs the own label's text, then translates the part.
    void changetext();
};

} // namespace game::localisation
