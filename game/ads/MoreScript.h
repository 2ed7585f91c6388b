#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::ads {

/// The more-games button: it stays only in a domestic build that has more adverts and is not
/// an application build; elsewhere it hides its object when it first updates.
class MoreScript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MoreScript>& type);

    /// Bound to the button: the host's more-games page.
    void clickMore();

    void onFirstUpdate() override;
};

} // namespace game::ads
