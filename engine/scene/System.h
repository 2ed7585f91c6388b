#pragma once

namespace engine {

class Runtime;
class Scene;

/// A service that takes part in the frame: input, physics, sound, drawing, the host bridge.
/// Systems run in the order they were added. See docs/frame-order.md for where each hook sits.
class System {
public:
    virtual ~System() = default;
    /// Step 1, after the clocks advanced: deliver input, host messages and UI events.
    virtual void beginFrame(Runtime&) {}
    /// Step 2, once per physics step after the physics-step callbacks: simulate, then deliver
    /// the buffered trigger and collision events.
    virtual void physicsStep(Runtime&, float /*seconds*/) {}
    /// Step 6: draw the frame; the GUI pass follows.
    virtual void render(Runtime&) {}
    /// Step 6, after the GUI pass: draw what it asked for and present.
    virtual void present(Runtime&) {}
    /// Step 7, after pending destroys and before a pending scene load.
    virtual void endFrame(Runtime&) {}
    /// A new scene became current (after its objects were created and activated).
    virtual void sceneStarted(Runtime&, Scene&) {}
    /// The current scene is about to be torn down.
    virtual void sceneEnding(Runtime&, Scene&) {}
};

} // namespace engine
