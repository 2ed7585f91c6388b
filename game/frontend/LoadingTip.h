#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

#include <string>
#include <string_view>

namespace game::frontend {

/// A hint for the player on a label of a loading screen, written in the player's language when
/// the label shows. The hint follows the level being loaded, so waiting for the next mission
/// teaches something new without drawing on the game's random numbers.
class LoadingTip : public engine::Component {
public:
    static void describe(engine::TypeBuilder<LoadingTip>& type);

    /// The number of hints, and hint `index` as the code writes it (Chinese).
    static std::size_t tipCount();
    static std::string_view tip(std::size_t index);
    /// The hint shown while level `level` (1..) loads, as the player reads it.
    static std::string tipFor(int level);

    void onEnable() override;
};

} // namespace game::frontend
