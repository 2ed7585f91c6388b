#pragma once

#include "app/bot/BotProfile.h"
#include "engine/scene/System.h"

namespace app {

/// Seats the autoplay bot in every mission scene that starts: an object "Autoplay" carrying
/// `AutoplayBot`, playing with the given profile. Scenes without a mission controller are left alone.
class Autoplay : public engine::System {
public:
    explicit Autoplay(BotProfile profile = BotProfile::quick()) : m_profile(profile) {}

    void sceneStarted(engine::Runtime& runtime, engine::Scene& scene) override;

private:
    BotProfile m_profile;
};

} // namespace app
