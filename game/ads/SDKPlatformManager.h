#pragma once

namespace game::ads {

/// A hook for a publisher's platform SDK that needs starting before the first advert. This
/// build's host starts everything itself, so there is nothing to start; nothing in the game
/// asks for it.
class SDKPlatformManager {
public:
    /// The one instance, made on first use. Main thread only.
    static SDKPlatformManager& getInstance();

    void SDKInit() {}

private:
    SDKPlatformManager() = default;
};

} // namespace game::ads
