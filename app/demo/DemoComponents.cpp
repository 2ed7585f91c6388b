/*
 * Four small components that exercise delayed calls, routines, messages, copying and scene
 * reloads, and log what happens with the game time. Courier's routine sends "delivered" up the
 * hierarchy, where Launcher answers it with a single reload. Launcher also copies a template
 * object when it starts and asks the runtime to quit after a set time. Calls by name work through
 * the operations each describe registers, so those strings must match the ones used in invoke and
 * sendMessageUpwards.
 */
#include "app/demo/DemoComponents.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"

#include <string>

namespace demo {

using engine::cat;

/// Blinks every `period` seconds of game time through a delayed call it renews itself.
class Beacon : public engine::Component {
public:
    float period = 0.5f;
    std::string label = "beacon";

    static void describe(engine::TypeBuilder<Beacon>& type) {
        type.field("period", &Beacon::period).field("label", &Beacon::label).operation("blink", &Beacon::blink);
    }
    // The first blink comes one period after the start, not at once.
    void onFirstUpdate() override { invoke("blink", period); }
    void blink() {
        ++m_blinks;
        engine::log::info(cat("t=", time().gameTime(), "s ", label, " blinks (", m_blinks, ")"));
        // One call is pending at a time: each blink books the next, so a changed period takes
        // effect from the following blink.
        invoke("blink", period);
    }

private:
    int m_blinks = 0;
};

/// Waits, then tells its parents that the parcel arrived.
class Courier : public engine::Component {
public:
    float travelSeconds = 1.0f;
    std::string parcel = "letter";

    static void describe(engine::TypeBuilder<Courier>& type) {
        type.field("travelSeconds", &Courier::travelSeconds).field("parcel", &Courier::parcel);
    }
    void onFirstUpdate() override { startRoutine(travel()); }

private:
    engine::Routine travel() {
        engine::log::info(cat("t=", time().gameTime(), "s courier sets out with a ", parcel));
        // The routine is suspended here while frames go on; the message leaves once travelSeconds
        // have passed.
        co_await engine::waitSeconds(travelSeconds);
        sendMessageUpwards("delivered", engine::Value{parcel});
    }
};

/// Copies the crate template, receives the courier's message and reloads the scene once.
class Launcher : public engine::Component {
public:
    engine::Ref<engine::SceneObject> crate;
    int crates = 3;
    float quitAfter = 3.0f;

    static void describe(engine::TypeBuilder<Launcher>& type) {
        type.field("crate", &Launcher::crate)
            .field("crates", &Launcher::crates)
            .field("quitAfter", &Launcher::quitAfter)
            .operation("delivered", &Launcher::delivered);
    }
    void onCreate() override {
        // The count needs a settings store; without one the scene starts silently. A reload
        // creates the launcher again, so a run that reloads once adds 2 to the stored number.
        if (!runtime().hasSettings()) return;
        const int runs = settings().getInt("demoSceneStarts") + 1;
        settings().setInt("demoSceneStarts", runs);
        engine::log::info(cat("scene \"", scene().name(), "\" started (", runs, " starts kept in the settings store)"));
    }
    void onFirstUpdate() override {
        engine::SceneObject* source = crate.get();
        // With no template set, or one already gone, no copies are made.
        if (!source) return;
        for (int i = 0; i < crates; ++i) {
            // Copies stand 2 units apart and go half a second after one another: three crates
            // appear at x = 0, 2 and 4 and are destroyed after 0.75, 1.25 and 1.75 seconds.
            engine::SceneObject& copy = scene().instantiate(*source, engine::Vec3{2.0f * static_cast<float>(i), 0, 5});
            scene().destroy(copy, 0.75f + 0.5f * static_cast<float>(i));
        }
        engine::log::info(cat(crates, " copies of \"", source->name(), "\" made"));
    }
    void onFrame() override {
        if (time().gameTime() >= quitAfter) runtime().requestQuit();
    }
    void delivered(const std::string& parcel) {
        engine::log::info(cat("t=", time().gameTime(), "s the ", parcel, " arrived"));
        // The reloaded scene has a courier too, whose parcel arrives here again; the flag, set
        // before the reload is requested, keeps that from reloading for ever.
        if (!s_reloaded) {
            s_reloaded = true;
            engine::log::info("reloading the scene at the end of this frame");
            runtime().reloadScene();
        }
    }

private:
    // Outlives the reload, so the demo reloads once per run.
    static inline bool s_reloaded = false;
};

/// Says when a copy of the crate arrives and goes.
class Crate : public engine::Component {
public:
    engine::Ref<engine::SceneObject> lid;

    static void describe(engine::TypeBuilder<Crate>& type) { type.field("lid", &Crate::lid); }
    void onCreate() override {
        // Checks that copying pointed the reference at the copy's own lid. A reference that still
        // leads to the template's lid is reported as missing, just like an empty one.
        const bool own = lid && lid->transform().isChildOf(transform());
        engine::log::info(cat(object().name(), " appears at x=", transform().position().x, ", its lid is ",
                              own ? "its own" : "missing"));
    }
    void onDestroy() override { engine::log::info(cat(object().name(), " is gone")); }
};

void registerComponents(engine::Registry& registry) {
    registry.add<Beacon>("demo::Beacon");
    registry.add<Courier>("demo::Courier");
    registry.add<Launcher>("demo::Launcher");
    registry.add<Crate>("demo::Crate");
}

} // namespace demo
