// The scene checker's rules for the advertising layer: each broken layout is named in one line.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdSceneRules.h"
#include "game/ads/myadmanager.h"
#include "game/ads/showinertad.h"
#include "tests/game/ads/AdTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// `build` fills an empty scene, and `problem` is a part of the one message expected, so a case
// need not repeat the whole line.
struct RuleCase {
    const char* name;
    std::function<void(engine::Scene&)> build;
    const char* problem; // empty: the scene is sound
};

// Shows the layout's name in failure output, since the stored builder function has no readable
// form.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class AdSceneRules : public testing::TestWithParam<RuleCase> {};

TEST_P(AdSceneRules, NamesWhatIsWrong) {
    const RuleCase& c = GetParam();
    test::Headless h;
    h.load(c.build);
    std::vector<std::string> problems;
    // The check comes straight after loading, with no frames run in between, so it judges the
    // layout as built.
    game::ads::checkAdScene(h.scene(), problems);
    if (std::string(c.problem).empty()) {
        EXPECT_THAT(problems, testing::IsEmpty());
    } else {
        // Exactly one problem is required, so a single fault must not set off a second rule.
        // Leaving out "Canvas_AD", for instance, also removes everything below it but may be
        // reported only once.
        ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
        EXPECT_THAT(problems[0], testing::HasSubstr(c.problem));
    }
}

// Adds a complete manager with default settings. The cases that go on to change it reach it as
// roots()[0], so it has to be the first root they create.
void manager(engine::Scene& s) { adtest::addManager(s, {}); }

// The Label sits on a child of the notice panel, not on the panel itself, so the sound layout also
// shows that the rule accepts a label further down.
void helperWithNotice(engine::Scene& s, bool label) {
    engine::SceneObject& notice = s.createObject("NoticePanel");
    if (label) s.createObject("Text", &notice).addComponent<engine::ui::Label>();
    s.createObject("Helper").addComponent<game::ads::myadmanager>()->tishi = &notice;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AdSceneRules,
    testing::Values(
        RuleCase{"SoundLayout",
                 [](engine::Scene& s) {
                     // Combines a manager, a helper with a proper notice and an advert trigger, so
                     // the rules for all three must stay silent together.
                     manager(s);
                     helperWithNotice(s, true);
                     s.createObject("Panel").addComponent<game::ads::showinertad>();
                 },
                 ""},
        RuleCase{"NoSceneAdvertsNeedNoManager", [](engine::Scene& s) { s.createObject("Menu"); }, ""},
        RuleCase{"MissingAdTestChild",
                 [](engine::Scene& s) { adtest::addManager(s, {}, "Canvas_AD/ADTest/gameCenterDialog"); },
                 "object ADManager: component ADManager: no child \"Canvas_AD/ADTest/gameCenterDialog\""},
        RuleCase{"MissingCanvas", [](engine::Scene& s) { adtest::addManager(s, {}, "Canvas_AD"); },
                 "no child \"Canvas_AD\""},
        RuleCase{"WrongName",
                 [](engine::Scene& s) {
                     manager(s);
                     s.roots()[0]->setName("Ads");
                 },
                 "the object must be named \"ADManager\""},
        RuleCase{"NotARoot",
                 [](engine::Scene& s) {
                     manager(s);
                     // The manager keeps its name and children and only moves under another
                     // object, so no rule but the one about roots can object.
                     s.roots()[0]->setParent(&s.createObject("Holder"));
                 },
                 "the object must be a root"},
        RuleCase{"TwoManagers",
                 [](engine::Scene& s) {
                     // Both managers are complete and correctly named. The fault belongs to the
                     // scene, so it gives one line with the count, not one line per manager.
                     manager(s);
                     manager(s);
                 },
                 "2 ADManager components in one scene"},
        RuleCase{"NoticeWithoutText",
                 [](engine::Scene& s) {
                     manager(s);
                     helperWithNotice(s, false);
                 },
                 "object Helper: component myadmanager: field tishi: the notice panel has no Label"},
        RuleCase{"ALogoThatTakesTaps",
                 [](engine::Scene& s) {
                     manager(s);
                     // An Image added without further settings takes taps, which is enough to
                     // break the rule. The next case adds the same Image with raycastTarget off
                     // and must pass.
                     s.roots()[0]->findChild("Canvas_AD/Image")->addComponent<engine::ui::Image>();
                 },
                 "\"Canvas_AD/Image\" takes taps (object ADManager/Canvas_AD/Image: component Image: "
                 "raycastTarget)"},
        RuleCase{"ALogoPictureThatLetsTapsThrough",
                 [](engine::Scene& s) {
                     manager(s);
                     s.roots()[0]->findChild("Canvas_AD/Image")->addComponent<engine::ui::Image>()->raycastTarget =
                         false;
                 },
                 ""},
        RuleCase{"TriggerWithoutManager",
                 [](engine::Scene& s) { s.createObject("FailedPanel").addComponent<game::ads::showinertad>(); },
                 "object FailedPanel: component showinertad: no ADManager in this scene"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
