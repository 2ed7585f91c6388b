/*
 * Describes a component type that exposes no fields and no operations.
 */
#include "game/ads/ImageDownloadHelper.h"

namespace game::ads {

void ImageDownloadHelper::describe(engine::TypeBuilder<ImageDownloadHelper>&) {}

} // namespace game::ads
