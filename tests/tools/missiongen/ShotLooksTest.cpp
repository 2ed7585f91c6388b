// What a shot meets looks the part without changing what the game relies on: the wreck takes
// the tanker's parts by name, and effects keep their ids, components and the layer no query sees.
#include "tools/missiongen/ShotContent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using missiongen::Json;

Json templateNamed(const std::string& name) {
    for (const missiongen::Node& node : missiongen::shotTemplates()) {
        Json json = node.json();
        if (json["name"] == name) return json;
    }
    ADD_FAILURE() << "no template " << name;
    return Json::object();
}

std::set<std::string> partNames(const Json& root) {
    std::set<std::string> out;
    if (root.contains("children"))
        for (const Json& c : root["children"]) out.insert(c["name"].get<std::string>());
    return out;
}

std::vector<std::string> componentTypes(const Json& node) {
    std::vector<std::string> out;
    if (node.contains("components"))
        for (const Json& c : node["components"]) out.push_back(c["type"]);
    return out;
}

TEST(ShotLooks, WreckHasEveryPartOfTheTanker) {
    const Json tanker = templateNamed("Tanker"), wreck = templateNamed("TankerWreck");
    const std::set<std::string> truck = partNames(tanker), burnt = partNames(wreck);
    // A truck that reads as one: cab with windows, tank with caps and stripes, wheels.
    for (const char* part : {"Cab", "Windshield", "WindowLeft", "Tank", "TankCapFront", "TankCapBack", "StripeLeft", "WheelLeft1",
                             "WheelRight3"})
        EXPECT_TRUE(truck.count(part)) << "the tanker has no " << part;
    for (const std::string& part : truck) EXPECT_TRUE(burnt.count(part)) << "the wreck has no " << part << " to take its pose";
    // The wreck finds each part by its name, so two parts of one name would share a pose.
    EXPECT_EQ(truck.size(), tanker["children"].size()) << "the tanker repeats a part's name";
    EXPECT_EQ(componentTypes(tanker), (std::vector<std::string>{"BoxCollider", "Hit_Normal"}));
    // The wreck brings the tank's blast and its flying scrap.
    EXPECT_EQ(componentTypes(wreck), (std::vector<std::string>{"Explosion", "ExplosionObject"}));
}

TEST(ShotLooks, EffectsKeepTheirIdsComponentsAndLayer) {
    struct Case {
        const char* name;
        const char* id;
    };
    const std::vector<Case> cases{{"BulletImpact", "bulletImpact"}, {"BloodSplash", "bloodSplash"}, {"BloodFlow", "bloodFlow"},
                                  {"Splinters", "splinters"},       {"Explosion", "explosion"}};
    for (const Case& c : cases) {
        const Json effect = templateNamed(c.name);
        EXPECT_EQ(effect.value("id", ""), c.id) << c.name;
        EXPECT_EQ(componentTypes(effect), std::vector<std::string>{"MeshRenderer"}) << c.name;
        EXPECT_EQ(effect.value("layer", 0), missiongen::kEffectLayer) << c.name;
        ASSERT_TRUE(effect.contains("children")) << c.name << " is a single blob";
        for (const Json& part : effect["children"]) {
            EXPECT_EQ(part.value("layer", 0), missiongen::kEffectLayer) << c.name << "/" << part["name"] << " could be hit";
            for (const std::string& type : componentTypes(part))
                EXPECT_EQ(type.find("Collider"), std::string::npos) << c.name << "/" << part["name"] << " has a collider";
        }
    }
    // The explosion still lights its surroundings.
    bool light = false;
    const Json explosion = templateNamed("Explosion");
    for (const Json& part : explosion["children"])
        light = light || (part["name"] == "Flash" && componentTypes(part) == std::vector<std::string>{"Light"});
    EXPECT_TRUE(light);
}

} // namespace
