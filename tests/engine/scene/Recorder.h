/*
 * Gives the engine tests components and a system that write each callback they get into one shared
 * journal, plus helpers to register the components and filter the entries. Components prefix
 * entries with their own label and the system uses "sys:", so a test can compare the whole
 * sequence or only one participant's part. The component types must be registered before a scene
 * file names them, and the journal must be cleared by the test, since nothing here empties it.
 */
#pragma once

#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/System.h"

#include <string>
#include <vector>

namespace test {

/// One shared journal of callbacks, in the order they happened.
inline std::vector<std::string>& journal() {
    // A static inside an inline function is one object for the whole program, so every test file
    // that includes this header writes to and reads from the same list.
    static std::vector<std::string> lines;
    return lines;
}

/// Writes every callback it receives into the journal, tagged with its label.
class Recorder : public engine::Component {
public:
    // Read at the moment of each callback: entries made before a test sets it start with "r:".
    std::string label = "r";

    // Makes the label loadable from scene files, and lets ping and say be called by name through
    // messages or a delayed invoke.
    static void describe(engine::TypeBuilder<Recorder>& type) {
        type.field("label", &Recorder::label).operation("ping", &Recorder::ping).operation("say", &Recorder::say);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onFirstUpdate() override { note("first"); }
    void onFrame() override { note("frame"); }
    void onPhysicsStep() override { note("physics"); }
    void onGui() override { note("gui"); }
    void onDestroy() override { note("destroy"); }
    void ping() { note("ping"); }
    void say(const std::string& what) { note("say " + what); }

    // Label "a" and callback "frame" become "a:frame", the form the tests compare against.
    void note(const std::string& what) { journal().push_back(label + ":" + what); }
};

/// Journals the systems' hooks.
class RecordingSystem : public engine::System {
public:
    void beginFrame(engine::Runtime&) override { journal().push_back("sys:begin"); }
    // Leaves one entry for each step, so a frame with several physics steps shows several.
    void physicsStep(engine::Runtime&, float) override { journal().push_back("sys:physics"); }
    void render(engine::Runtime&) override { journal().push_back("sys:render"); }
    void present(engine::Runtime&) override { journal().push_back("sys:present"); }
    void endFrame(engine::Runtime&) override { journal().push_back("sys:end"); }
    void sceneStarted(engine::Runtime&, engine::Scene& s) override { journal().push_back("sys:started " + s.name()); }
    void sceneEnding(engine::Runtime&, engine::Scene& s) override { journal().push_back("sys:ending " + s.name()); }
};

/// A component with no callbacks at all, and fields of every kind the loader reads.
class Holder : public engine::Component {
public:
    int count = 0;
    float speed = 1.5f;
    bool flag = false;
    std::string text;
    engine::Vec3 offset;
    engine::Quat turn;
    engine::Color tint;
    std::vector<int> numbers;
    std::vector<bool> flags;
    // References read as empty once their target is destroyed, so a holder does not keep its
    // targets alive.
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Recorder> recorder;
    std::vector<engine::Ref<engine::SceneObject>> targets;

    // The names are the keys a scene file uses under "fields". A key with no entry here, such as a
    // misspelt "cout", makes the file fail to load, so a new member must be listed before a file
    // can set it.
    static void describe(engine::TypeBuilder<Holder>& type) {
        type.field("count", &Holder::count)
            .field("speed", &Holder::speed)
            .field("flag", &Holder::flag)
            .field("text", &Holder::text)
            .field("offset", &Holder::offset)
            .field("turn", &Holder::turn)
            .field("tint", &Holder::tint)
            .field("numbers", &Holder::numbers)
            .field("flags", &Holder::flags)
            .field("target", &Holder::target)
            .field("anchor", &Holder::anchor)
            .field("recorder", &Holder::recorder)
            .field("targets", &Holder::targets)
            .operation("add", &Holder::add);
    }
    // Adds to the present speed, so repeated messages build up: from 1.5, an amount of 2 gives
    // 3.5.
    void add(float amount) { speed += amount; }
};

// Called from the set-up of many tests, so the same names are added to the global registry again
// and again within one run.
inline void registerTestComponents() {
    auto& r = engine::Registry::global();
    r.add<Recorder>("test::Recorder");
    r.add<Holder>("test::Holder");
}

/// The journal entries that start with `prefix`, in order.
inline std::vector<std::string> entries(const std::string& prefix) {
    // Holds copies, so the result stays valid after the journal is cleared or grows.
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the very start. Include the colon in
    // the prefix: "b:" leaves out a label such as "b2", which "b" would let in.
    for (const auto& e : journal())
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

} // namespace test
