#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

#include <memory>
#include <string>

namespace game::localisation {

/// A fixed translation for one label or picture the text table does not cover: when the
/// player's language differs from the screens', on start, the own label shows `transstr` (in
/// the manager's font) and the own image or raw image shows `trancsprite`.
class ItemTransalte : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ItemTransalte>& type);

    std::string transstr;
    std::shared_ptr<engine::Sprite> trancsprite;

    void onFirstUpdate() override;
};

} // namespace game::localisation
