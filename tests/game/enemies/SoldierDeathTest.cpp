#include "engine/core/Quat.h"
#include "engine/scene/SceneDescription.h"
#include "tests/game/enemies/DamageRig.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace soldier_death_test {

using damage_test::MissionRig;
using damage_test::Soldier;

void expectNear(engine::Vec3 actual, engine::Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(SoldierDeath, BodyIsHiddenAtOnceAndRemovedASecondLater) {
    MissionRig rig;
    Soldier& s = rig.started();
    engine::Ref<engine::SceneObject> body = &s.object();
    s.ApplyDamage(400, {}, 20.0f, 0);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(rig.points(), 3 * 40);

    rig.seconds(0.9f);
    ASSERT_TRUE(body) << "still there, hidden";
    EXPECT_FALSE(body->activeInScene());
    rig.seconds(0.2f);
    EXPECT_FALSE(body) << "removed after 1 s";
    EXPECT_EQ(rig.points(), 3 * 40) << "paid once";
}

// A dozen soldiers with two kinds of drop die together; about half leave one. Each drop waits
// hidden 1.5 m above its soldier, in its soldier's facing, shows after 1 s although its soldier is
// gone by then, and is cleared away 10 to 50 s after the death.
TEST(SoldierDeath, DropsShowAfterASecondAndLiveTenToFiftySeconds) {
    MissionRig rig({.level = 3, .objective = 100});
    std::vector<Soldier*> soldiers;
    std::vector<engine::Ref<engine::SceneObject>> bodies;
    for (int i = 0; i < 12; ++i) {
        Soldier& s = rig.soldier("Soldier", {3.0f * static_cast<float>(i), 2.0f, 5.0f});
        s.transform().setRotation(engine::Quat::fromEuler(0.0f, 30.0f * static_cast<float>(i), 0.0f));
        s.Objects = rig.drops;
        soldiers.push_back(&s);
        bodies.emplace_back(&s.object());
    }
    rig.h.frames(1);
    for (Soldier* s : soldiers) s->ApplyDamage(10, {}, 20.0f, 1);

    std::vector<engine::Ref<engine::SceneObject>> drops;
    for (Soldier* s : soldiers) {
        if (!s->obj) continue;
        engine::SceneObject& drop = *s->obj;
        drops.push_back(s->obj);
        EXPECT_TRUE(drop.name() == "Ammo(Clone)" || drop.name() == "Medkit(Clone)") << drop.name();
        EXPECT_FALSE(drop.activeSelf());
        expectNear(drop.transform().position(), s->transform().position() + engine::Vec3{0, 1.5f, 0}, "drop position");
        EXPECT_LT(engine::angleBetween(drop.transform().rotation(), s->transform().rotation()), 0.01f);
    }
    EXPECT_GE(drops.size(), 2u);
    EXPECT_LE(drops.size(), 10u);

    rig.seconds(0.9f);
    for (const auto& d : drops) EXPECT_FALSE(d->activeSelf()) << "hidden for the first second";
    rig.seconds(0.2f);
    for (const auto& d : drops) {
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->activeInScene()) << "shown after 1 s";
    }
    for (const auto& b : bodies) EXPECT_FALSE(b) << "the soldiers themselves are gone by then";

    rig.seconds(8.8f); // 9.9 s after the deaths
    for (const auto& d : drops) EXPECT_TRUE(d) << "a drop lies about at least 10 s";
    rig.seconds(40.2f); // 50.1 s
    for (const auto& d : drops) EXPECT_FALSE(d) << "and at most 50 s";
}

// Level data giving fewer dead bodies than the variant a zone passes: the killing hit cannot hide
// the soldier, so the frame check finishes him with a listed variant. He dies once: hidden then,
// removed a second later, paid (at the killing hit's variant) and counted once, one drop at most.
// Messages reaching him before he is hidden change nothing either.
TEST(SoldierDeath, ShortDeadBodyListStillDiesOnce) {
    for (const int variant : {2, 1}) {
        SCOPED_TRACE(variant);
        MissionRig rig({.level = 3, .objective = 5});
        Soldier& s = rig.started();
        s.deadbody.resize(1);
        s.Objects = rig.drops;
        engine::Ref<engine::SceneObject> body = &s.object();
        s.ApplyDamage(400, {}, 20.0f, variant);
        const int paid = variant == 1 ? 3 * 200 : 3 * 40;
        EXPECT_TRUE(s.object().activeSelf());
        EXPECT_EQ(rig.points(), paid);
        EXPECT_EQ(rig.controller->killTotalEnemy, 4);
        const engine::Ref<engine::SceneObject> drop = s.obj;
        s.object().sendMessage("ApplyDamage", 50.0f);
        EXPECT_EQ(rig.points(), paid) << "a message on the fallen soldier pays nothing";

        rig.h.frames(1);
        EXPECT_FALSE(s.object().activeSelf()) << "hidden by the frame check";
        rig.h.frames(3);
        EXPECT_EQ(rig.points(), paid);
        EXPECT_EQ(rig.controller->killTotalEnemy, 4);
        EXPECT_EQ(s.obj, drop) << "no second drop";
        rig.seconds(1.1f);
        EXPECT_FALSE(body) << "removed a second after he was hidden";
    }
}

// With no death variants at all nothing can hide the soldier; it is paid and counted once, not
// again on every frame, whichever hit brought it down.
TEST(SoldierDeath, NoDeadBodiesMeansOneDeathOnly) {
    for (const bool plainHit : {false, true}) {
        SCOPED_TRACE(plainHit ? "plain hit" : "zone hit");
        MissionRig rig({.level = 3, .objective = 5});
        Soldier& s = rig.started();
        s.deadbody.clear();
        if (plainHit)
            s.ApplyDamage(400, {}, 20.0f);
        else
            s.ApplyDamage(400, {}, 20.0f, 0);
        rig.h.frames(5);
        EXPECT_TRUE(s.object().activeSelf());
        EXPECT_EQ(rig.points(), 3 * 40);
        EXPECT_EQ(rig.controller->killTotalEnemy, 4);
    }
}

TEST(SoldierDeath, ShowObjRevealsTheLatestDrop) {
    MissionRig rig;
    Soldier& s = rig.started();
    engine::SceneObject& crate = rig.h.scene().createObject("Crate");
    crate.setActive(false);
    s.showObj();
    s.obj = &crate;
    s.showObj();
    EXPECT_TRUE(crate.activeSelf());
}

// A tanker-like tree posed onto a wreck: matching parts follow their namesakes, parts without
// one keep their place on the wreck.
TEST(SoldierDeath, CopyTransformsRecursePosesMatchingParts) {
    MissionRig rig;
    engine::Scene& scene = rig.h.scene();
    engine::SceneObject& tanker = scene.createObject("Tanker");
    tanker.transform().setPositionAndRotation({10, 0, 4}, engine::Quat::fromEuler(0, 90, 0));
    engine::SceneObject& cab = scene.createObject("Cab", &tanker);
    cab.transform().setLocalPosition({0, 1, 3});
    cab.transform().setLocalRotation(engine::Quat::fromEuler(0, 0, 10));
    engine::SceneObject& tank = scene.createObject("Tank", &tanker);
    tank.transform().setLocalPosition({0, 1.5f, -2});
    engine::SceneObject& valve = scene.createObject("Valve", &tank);
    valve.transform().setLocalPosition({0.5f, 1, 0});
    valve.transform().setLocalRotation(engine::Quat::fromEuler(45, 0, 0));

    engine::SceneObject& wreck = scene.createObject("Wreck");
    engine::SceneObject& wCab = scene.createObject("Cab", &wreck);
    engine::SceneObject& wTank = scene.createObject("Tank", &wreck);
    engine::SceneObject& wValve = scene.createObject("Valve", &wTank);
    engine::SceneObject& smoke = scene.createObject("Smoke", &wreck);
    smoke.transform().setLocalPosition({0, 4, 0});
    engine::SceneObject& stray = scene.createObject("Valve", &wCab); // "Cab" under the tanker has no valve
    stray.transform().setLocalPosition({1, 0, 0});

    Soldier::CopyTransformsRecurse(tanker.transform(), wreck);
    const std::pair<engine::SceneObject*, engine::SceneObject*> parts[] = {
        {&tanker, &wreck}, {&cab, &wCab}, {&tank, &wTank}, {&valve, &wValve}};
    for (auto [from, to] : parts) {
        SCOPED_TRACE(to->name());
        expectNear(to->transform().position(), from->transform().position(), "position");
        EXPECT_LT(engine::angleBetween(to->transform().rotation(), from->transform().rotation()), 0.01f);
    }
    expectNear(smoke.transform().localPosition(), {0, 4, 0}, "unmatched part keeps its place");
    expectNear(stray.transform().localPosition(), {1, 0, 0}, "unmatched part keeps its place");
}

// The classes as level files name them: both damage classes read from a scene file, the soldier's
// drop list pointing into a template, and the message reaching each through a child.
TEST(SoldierDeath, SceneFilesNameBothDamageClasses) {
    MissionRig rig;
    const engine::SceneParseResult parsed = engine::SceneDescription::parse(R"({
      "format": "sniper-scene", "version": 1, "name": "damage",
      "objects": [
        { "name": "Guard", "position": [1, 0, 2],
          "components": [ { "type": "soldier.DamageManager",
                            "fields": { "hp": 250, "Score": 30, "distancedamage": 0,
                                        "deadbody": [ { "object": "body" }, { "object": "body" }, { "object": "body" } ],
                                        "Objects": [ { "object": "ammo" } ], "hitsound": [], "soundCritical": null,
                                        "gs": null, "obj": null } } ],
          "children": [ { "name": "Chest" } ] },
        { "name": "Crate",
          "components": [ { "type": "props.DamageManager", "fields": { "HP": 40, "effect": { "object": "dust" },
                                                                       "hitsound": [] } } ],
          "children": [ { "name": "Lid" } ] }
      ],
      "templates": [ { "id": "body", "name": "Body" }, { "id": "ammo", "name": "Ammo" }, { "id": "dust", "name": "Dust" } ]
    })",
                                                                            "damage.json");
    ASSERT_TRUE(parsed.description) << (parsed.errors.empty() ? "" : parsed.errors.front());
    parsed.description->build(rig.h.scene());
    rig.h.frames(1);

    engine::SceneObject* guard = rig.h.scene().findByName("Guard");
    ASSERT_NE(guard, nullptr);
    auto* soldier = guard->getComponent<Soldier>();
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->hp, 250);
    EXPECT_EQ(soldier->Score, 30);
    ASSERT_EQ(soldier->Objects.size(), 1u);
    EXPECT_EQ(soldier->Objects[0]->name(), "Ammo");
    EXPECT_EQ(soldier->gs.get(), rig.controller) << "found at the first update";

    auto* crate = rig.h.scene().findByName("Crate")->getComponent<game::enemies::props::DamageManager>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->HP, 40);

    rig.h.scene().findByName("Guard/Chest")->sendMessageUpwards("ApplyDamage", 50.0f);
    rig.h.scene().findByName("Crate/Lid")->sendMessageUpwards("ApplyDamage", 15.0f);
    EXPECT_EQ(soldier->hp, 200);
    EXPECT_EQ(crate->HP, 25);
}

} // namespace soldier_death_test
