#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/System.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Settings;
class SceneDescription;

struct RuntimeOptions {
    std::uint64_t seed = 1;
    /// Headless runs step every frame by exactly this much and count real time the same way,
    /// so the same seed and input give the same frames. Unset: frames take the wall clock.
    std::optional<float> fixedFrameTime;
    float physicsStep = 0.02f;
    /// The persistent store; the runtime does not own it.
    Settings* settings = nullptr;
};

/// The game's host: clocks, the seeded generator, the scheduler, the current scene, the scene
/// catalogue by build index and the systems. `step()` runs one frame in the documented order.
/// Main thread only.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Clock& clock() { return m_clock; }
    const Clock& clock() const { return m_clock; }
    Random& random() { return m_random; }
    Scheduler& scheduler() { return m_scheduler; }
    /// The persistent store given in the options; calling this without one is a programming
    /// error and stops the process.
    Settings& settings() const;
    bool hasSettings() const { return m_settings != nullptr; }
    Scene& scene() { return *m_scene; }

    // --- scenes -----------------------------------------------------------------------------
    /// Scene `buildIndex` is read from this JSON file (parsed once, on first load).
    void setSceneFile(int buildIndex, std::filesystem::path file);
    /// Scene `buildIndex` is made by code (tests, tools).
    void setSceneBuilder(int buildIndex, std::string name, std::function<void(Scene&)> build);
    /// Loads the scene at the end of the current frame; the running scene's objects are
    /// destroyed except those kept across loads, which move into the new scene.
    void loadScene(int buildIndex);
    /// Loads the running scene again.
    void reloadScene() { loadScene(m_scene->buildIndex()); }
    /// Loads at once (start-up, tools and tests outside a frame). False, with the reasons in
    /// the log, when the scene is unknown or its file is broken; the running scene stays.
    bool loadSceneNow(int buildIndex);
    /// True once a scene load failed; the app then stops cleanly.
    bool sceneLoadFailed() const { return m_loadFailed; }
    /// The parsed description of a file scene, parsing it on first use; null on errors.
    std::shared_ptr<const SceneDescription> sceneDescription(int buildIndex);

    // --- systems ----------------------------------------------------------------------------
    template <class S>
    S& addSystem(std::unique_ptr<S> system) {
        S& ref = *system;
        m_systemsByType[std::type_index(typeid(S))] = system.get();
        m_systems.push_back(std::move(system));
        return ref;
    }
    template <class S>
    S* system() const {
        auto it = m_systemsByType.find(std::type_index(typeid(S)));
        return it == m_systemsByType.end() ? nullptr : static_cast<S*>(it->second);
    }

    // --- frames -----------------------------------------------------------------------------
    /// One frame of the fixed frame time, or of the wall-clock time since the last frame.
    void step();
    /// One frame lasting `unscaledSeconds`.
    void step(float unscaledSeconds);
    void runFrames(int count);
    void requestQuit() { m_quit = true; }
    bool quitRequested() const { return m_quit; }

private:
    struct SceneSource {
        std::string name;
        std::filesystem::path file;
        std::function<void(Scene&)> build;
        std::shared_ptr<const SceneDescription> parsed;
        bool parseFailed = false;
    };

    void physicsSteps();
    void switchScene(int buildIndex);
    std::unique_ptr<Scene> makeScene(int buildIndex);
    double realNow() const;

    RuntimeOptions m_options;
    Clock m_clock;
    Random m_random;
    Scheduler m_scheduler;
    Settings* m_settings;
    std::unique_ptr<Scene> m_scene;
    std::unordered_map<int, SceneSource> m_sources;
    std::optional<int> m_pendingLoad;
    bool m_loadFailed = false;
    bool m_quit = false;
    double m_physicsAccumulator = 0.0;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastFrame;
    std::vector<std::unique_ptr<System>> m_systems;
    std::unordered_map<std::type_index, System*> m_systemsByType;
};

} // namespace engine
