#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::ads {

/// The privacy-policy button: shown in domestic builds only; elsewhere it hides its object when
/// it first updates.
class YszcScripte : public engine::Component {
public:
    static void describe(engine::TypeBuilder<YszcScripte>& type);

    /// Bound to the button: the host's privacy-policy page.
    void clickMore();

    void onFirstUpdate() override;
};

} // namespace game::ads
