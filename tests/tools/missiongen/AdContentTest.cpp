// The mission scene's advert content: the ad manager and the notice canvas as roots, and a
// counted trigger on the two result panels only.
#include "tools/missiongen/AdContent.h"

#include <gtest/gtest.h>

namespace {

using missiongen::Json;

// Counts on the object itself, not on its children, and checks on the way that each trigger found
// has its delay off.
int triggers(const Json& object) {
    int count = 0;
    if (object.contains("components"))
        for (const Json& c : object["components"])
            if (c["type"] == "showinertad") {
                EXPECT_EQ(c["fields"]["isdelay"], false) << object["name"];
                ++count;
            }
    return count;
}

TEST(AdContent, TheResultPanelsAskAtOnceAndTheAdManagerIsARoot) {
    missiongen::Node canvas("Canvas");
    // The order of the pairs fixes the child indexes used below: 0 pause, 1 complete, 2 failed.
    for (const auto& [name, id] : {std::pair{"PausePanel", "pausePanel"}, std::pair{"CompletePanel", "completePanel"},
                                   std::pair{"FailedPanel", "failedPanel"}}) {
        missiongen::Node panel(name);
        panel.id(id).add("Image");
        canvas.child(std::move(panel));
    }
    Json scene;
    scene["objects"].push_back(canvas.json());
    // Called once the canvas is in the scene, because the triggers go onto panels that already
    // exist.
    missiongen::addAdvertContent(scene);

    const Json& panels = scene["objects"][0]["children"];
    // The pause panel is the counterexample: it is built just like the other two and must get no
    // trigger.
    EXPECT_EQ(triggers(panels[0]), 0);
    EXPECT_EQ(triggers(panels[1]), 1);
    EXPECT_EQ(triggers(panels[2]), 1);
    // The canvas made here plus the two added roots, which come after it in this order.
    ASSERT_EQ(scene["objects"].size(), 3u);
    EXPECT_EQ(scene["objects"][1]["name"], "AdNoticeCanvas");
    const Json& manager = scene["objects"][2];
    EXPECT_EQ(manager["name"], "ADManager");
    EXPECT_EQ(manager["components"][0]["type"], "ADManager");
    EXPECT_EQ(manager["children"][0]["name"], "Canvas_AD");
}

} // namespace
