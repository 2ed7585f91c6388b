#pragma once

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <memory>
#include <string>

namespace test {

struct HeadlessOptions {
    std::uint64_t seed = 1;
    float frameTime = 0.02f;
    float physicsStep = 0.02f;
};

/// A runtime for tests: fixed frame time and physics step, a seed, a settings store in a
/// temporary folder and a capture of every log line written while it lives. Scenes are built in
/// code or loaded from tests/fixtures.
class Headless {
public:
    explicit Headless(HeadlessOptions options = {});
    ~Headless();

    engine::Runtime& runtime() { return *m_runtime; }
    engine::Scene& scene() { return m_runtime->scene(); }
    engine::platform::SettingsStore& settings() { return *m_settings; }
    engine::log::Capture& log() { return m_log; }
    const TempDir& folder() const { return m_folder; }

    /// Makes scene 0 with `build` and loads it at once.
    engine::Scene& load(std::function<void(engine::Scene&)> build, std::string name = "test");
    /// Loads tests/fixtures/`relative` as scene 0 at once; fails the test when it has errors.
    engine::Scene& loadFixture(const std::string& relative);
    /// Runs `count` frames.
    void frames(int count = 1);

private:
    TempDir m_folder;
    engine::log::Capture m_log;
    std::unique_ptr<engine::platform::SettingsStore> m_settings;
    std::unique_ptr<engine::Runtime> m_runtime;
};

} // namespace test
