/*
 * Builds the one instance on the first call and returns that same object afterwards.
 */
#include "game/ads/SDKPlatformManager.h"

namespace game::ads {

SDKPlatformManager& SDKPlatformManager::getInstance() {
    static SDKPlatformManager instance;
    return instance;
}

} // namespace game::ads
