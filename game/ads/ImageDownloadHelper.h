#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::ads {

/// A placeholder the advert scenes carry: it has no settings and does nothing. The native
/// advert panels load their own pictures.
class ImageDownloadHelper : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ImageDownloadHelper>& type);
};

} // namespace game::ads
