/*
 * Builds a runtime over a settings store kept in the test's own folder and drives it by hand: a
 * scene goes into slot 0, is loaded at once, then advances one step for each requested frame.
 */
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace test {

Headless::Headless(HeadlessOptions options) {
    m_settings = engine::platform::SettingsStore::open(m_folder / "settings.db");
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.seed = options.seed;
    runtimeOptions.fixedFrameTime = options.frameTime;
    runtimeOptions.physicsStep = options.physicsStep;
    // The runtime gets a bare pointer; m_settings is declared before m_runtime, so the store
    // outlives it on destruction.
    runtimeOptions.settings = m_settings.get();
    m_runtime = std::make_unique<engine::Runtime>(runtimeOptions);
}

Headless::~Headless() = default;

engine::Scene& Headless::load(std::function<void(engine::Scene&)> build, std::string name) {
    m_runtime->setSceneBuilder(0, std::move(name), std::move(build));
    // A failed load is recorded without ending the test, so the scene is still returned.
    EXPECT_TRUE(m_runtime->loadSceneNow(0));
    return scene();
}

engine::Scene& Headless::loadFixture(const std::string& relative) {
    m_runtime->setSceneFile(0, fixturePath(relative));
    EXPECT_TRUE(m_runtime->loadSceneNow(0)) << "fixture " << relative << " did not load";
    return scene();
}

void Headless::frames(int count) {
    for (int i = 0; i < count; ++i) m_runtime->step();
}

} // namespace test
