#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/System.h"

#include <optional>
#include <string>

namespace game::mission {
class GameScript;
}

namespace app {

/// How a mission ended, as the process reports it.
enum class MissionResult { Complete, Failed, OutOfTime };

/// Watches the mission controller from outside the game and says in the log when a mission
/// starts and how it ends, so that headless runs and scripts can follow play. With
/// `quitAtEnd` it asks the runtime to quit once a mission has ended and one more frame has run
/// (the mission controller stores what was won in the frame after the end).
class MissionWatch : public engine::System {
public:
    explicit MissionWatch(bool quitAtEnd = false) : m_quitAtEnd(quitAtEnd) {}

    /// The result of the last mission that ended, if any did.
    std::optional<MissionResult> result() const { return m_result; }
    int missionsEnded() const { return m_ended; }

    void sceneStarted(engine::Runtime& runtime, engine::Scene& scene) override;
    void endFrame(engine::Runtime& runtime) override;

private:
    engine::Ref<game::mission::GameScript> m_game;
    bool m_reported = false;
    bool m_quitAtEnd;
    bool m_quitNext = false;
    std::optional<MissionResult> m_result;
    int m_ended = 0;
};

/// "complete", "failed" or "out of time".
std::string describe(MissionResult result);

} // namespace app
