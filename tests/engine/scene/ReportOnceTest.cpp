#include "tests/engine/scene/Recorder.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace {

// Components name their bad data the way the scene loader does, and once per field, so a value
// read every frame cannot flood the log.
TEST(ReportOnce, NamesObjectPathComponentAndFieldOncePerField) {
    test::registerTestComponents();
    test::Headless h;
    test::Holder* holder = nullptr;
    test::Holder* copy = nullptr;
    h.load([&](engine::Scene& s) {
        engine::SceneObject& level = s.createObject("Level02");
        holder = s.createObject("Soldier", &s.createObject("Squad", &level)).addComponent<test::Holder>();
        copy = s.createTemplate("Adam").addComponent<test::Holder>();
    });

    EXPECT_EQ(holder->location(), "object Level02/Squad/Soldier: component test::Holder");
    EXPECT_EQ(copy->location("speed"), "template Adam: component test::Holder: field speed");

    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(holder->reportOnce("speed", "is not finite; read as 0"), frame == 0);
        EXPECT_EQ(holder->reportErrorOnce("target", "names no object"), frame == 0);
        EXPECT_EQ(holder->reportOnce("", "no Recorder beside it"), frame == 0);
    }
    EXPECT_EQ(
        h.log().count("object Level02/Squad/Soldier: component test::Holder: field speed: is not finite; read as 0"),
        1);
    EXPECT_EQ(h.log().count("object Level02/Squad/Soldier: component test::Holder: field target: names no object"), 1);
    EXPECT_EQ(h.log().count("object Level02/Squad/Soldier: component test::Holder: no Recorder beside it"), 1);
    EXPECT_EQ(h.log().count(engine::log::Level::Error), 1);
    EXPECT_EQ(h.log().count(engine::log::Level::Warning), 2);

    // Each component keeps its own record: another one reports the same field again.
    EXPECT_TRUE(copy->reportOnce("speed", "is not finite; read as 0"));
}

} // namespace
