#include "engine/scene/Runtime.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneDescription.h"

#include <cstdlib>

namespace engine {

namespace {
// A frame never runs more physics steps than this; the rest of the backlog is dropped so a
// tiny step length cannot stall the game.
constexpr int kMaxPhysicsStepsPerFrame = 100;
} // namespace

Runtime::Runtime(RuntimeOptions options)
    : m_options(options), m_random(options.seed), m_scheduler(m_clock), m_settings(options.settings),
      m_scene(std::make_unique<Scene>(*this, -1, "")), m_start(std::chrono::steady_clock::now()),
      m_lastFrame(m_start) {
    if (!m_clock.setPhysicsStep(options.physicsStep))
        log::error(cat("physics step ", options.physicsStep, " s refused; kept ", m_clock.physicsStep(), " s"));
}

Runtime::~Runtime() {
    if (m_scene->buildIndex() >= 0)
        for (auto& s : m_systems) s->sceneEnding(*this, *m_scene);
    m_scene->destroyAllForUnload();
    const std::vector<SceneObject*> kept = m_scene->roots();
    for (SceneObject* r : kept) m_scene->destroyNow(*r);
    m_scene->freeGraveyard();
    m_scene.reset();
    m_systems.clear();
}

Settings& Runtime::settings() const {
    if (!m_settings) {
        log::error("the runtime was started without a settings store");
        std::abort();
    }
    return *m_settings;
}

// --- scenes -------------------------------------------------------------------------------

void Runtime::setSceneFile(int buildIndex, std::filesystem::path file) {
    SceneSource& s = m_sources[buildIndex];
    s = SceneSource{};
    s.name = file.stem().string();
    s.file = std::move(file);
}

void Runtime::setSceneBuilder(int buildIndex, std::string name, std::function<void(Scene&)> build) {
    SceneSource& s = m_sources[buildIndex];
    s = SceneSource{};
    s.name = std::move(name);
    s.build = std::move(build);
}

void Runtime::loadScene(int buildIndex) { m_pendingLoad = buildIndex; }

std::shared_ptr<const SceneDescription> Runtime::sceneDescription(int buildIndex) {
    auto it = m_sources.find(buildIndex);
    if (it == m_sources.end() || it->second.build) return nullptr;
    SceneSource& s = it->second;
    if (!s.parsed && !s.parseFailed) {
        s.parsed = SceneDescription::parseFile(s.file);
        s.parseFailed = s.parsed == nullptr;
    }
    return s.parsed;
}

bool Runtime::loadSceneNow(int buildIndex) {
    auto it = m_sources.find(buildIndex);
    if (it == m_sources.end()) {
        log::error(cat("scene ", buildIndex, " is not in the build"));
        return false;
    }
    std::shared_ptr<const SceneDescription> description;
    if (!it->second.build) {
        description = sceneDescription(buildIndex);
        if (!description) {
            log::error(cat("scene ", buildIndex, " (", it->second.file.string(), ") not loaded: the file has errors"));
            return false;
        }
    }
    const SceneSource& source = it->second;

    // The empty scene the runtime starts with never started, so it does not end either.
    if (m_scene->buildIndex() >= 0)
        for (auto& s : m_systems) s->sceneEnding(*this, *m_scene);
    // The old scene stays current while it is torn down: its callbacks may still ask the
    // runtime for its scene.
    m_scene->flushDestroys();
    m_scene->destroyAllForUnload();
    std::unique_ptr<Scene> old = std::move(m_scene);

    m_scene = std::make_unique<Scene>(*this, buildIndex, description ? description->name() : source.name);
    Scene& next = *m_scene;
    next.beginBuild();
    // Objects kept across loads come first, in their old order, and stay active throughout.
    // Only kept roots: objects that destroy callbacks kept making past the unload's last round
    // stay behind and are freed with the old scene.
    const std::vector<SceneObject*> roots = old->roots();
    for (SceneObject* r : roots)
        if (r->keptAcrossLoads()) next.takeRoot(*old, *r);
    // Destroys asked for by the old scene's destroy callbacks may name kept objects; they
    // happen at the end of the new scene's first frame instead of being lost with the old one.
    next.m_pendingObjectDestroys = std::move(old->m_pendingObjectDestroys);
    next.m_pendingComponentDestroys = std::move(old->m_pendingComponentDestroys);
    if (description) description->build(next);
    else source.build(next);
    next.endBuild();
    old->freeGraveyard();
    old.reset();

    log::info(cat("scene ", buildIndex, " \"", next.name(), "\" loaded: ", next.objectCount(), " objects"));
    for (auto& s : m_systems) s->sceneStarted(*this, next);
    return true;
}

// --- frames -------------------------------------------------------------------------------

double Runtime::realNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void Runtime::step() {
    if (m_options.fixedFrameTime) {
        step(*m_options.fixedFrameTime);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - m_lastFrame).count();
    m_lastFrame = now;
    step(seconds);
}

void Runtime::physicsSteps() {
    m_physicsAccumulator += m_clock.delta();
    const double step = m_clock.physicsStep();
    // Frames of exactly one step length must run exactly one step despite rounding.
    const double slack = step * 1e-5;
    int steps = 0;
    while (m_physicsAccumulator + slack >= step) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            m_physicsAccumulator = 0.0;
            break;
        }
        m_physicsAccumulator -= step;
        ++steps;
        m_clock.beginPhysicsStep();
        m_scene->runList(Scene::kPhysicsStep, &Component::onPhysicsStep);
        const float seconds = m_clock.physicsStep();
        for (auto& s : m_systems) s->physicsStep(*this, seconds);
        m_clock.endPhysicsStep();
    }
    if (m_physicsAccumulator < 0.0) m_physicsAccumulator = 0.0;
}

void Runtime::step(float unscaledSeconds) {
    const double real = m_options.fixedFrameTime ? m_clock.realTime() + unscaledSeconds : realNow();
    m_clock.beginFrame(unscaledSeconds, real);
    for (auto& s : m_systems) s->beginFrame(*this);

    // Components that went live since the last frame start before their first physics step;
    // those that go live during the physics steps start before the frame callbacks.
    m_scene->runFirstUpdates();
    physicsSteps();
    m_scene->runFirstUpdates();
    m_scene->runList(Scene::kFrame, &Component::onFrame);
    m_scheduler.runDue();

    for (auto& s : m_systems) s->render(*this);
    m_scene->runList(Scene::kGui, &Component::onGui);
    for (auto& s : m_systems) s->present(*this);

    m_scene->flushDestroys();
    for (auto& s : m_systems) s->endFrame(*this);
    if (m_pendingLoad) {
        const int index = *m_pendingLoad;
        m_pendingLoad.reset();
        if (!loadSceneNow(index)) m_loadFailed = true;
    }
    m_scene->freeGraveyard();
}

void Runtime::runFrames(int count) {
    for (int i = 0; i < count && !m_quit; ++i) step();
}

} // namespace engine
