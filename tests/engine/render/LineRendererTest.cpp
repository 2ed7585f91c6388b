#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDescription.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::LineRenderer;
using engine::Vec3;

// A camera at the origin looking along +Z and one line object, drawn by the null renderer.
class LineRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerRenderComponents(engine::Registry::global());
        m_renderer = &m_run.runtime().addSystem(engine::RenderSystem::createNull(640, 360));
        m_run.load([this](engine::Scene& scene) {
            scene.createObject("Main Camera").addComponent<engine::Camera>();
            m_object = &scene.createObject("laser");
            m_line = m_object->addComponent<LineRenderer>();
        });
    }
    /// The world box of what the camera drew, or nothing.
    std::vector<engine::Bounds> drawn() {
        m_run.frames(1);
        std::vector<engine::Bounds> out;
        for (const engine::DrawItem& item : m_renderer->lastPlan().passes.at(0).opaque)
            out.push_back(engine::transformed(item.mesh->bounds(), item.model));
        return out;
    }
    test::Headless m_run;
    engine::RenderSystem* m_renderer = nullptr;
    engine::SceneObject* m_object = nullptr;
    LineRenderer* m_line = nullptr;
};

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(LineRendererTest, DrawsABeamBetweenItsPointsInWorldOrLocalSpace) {
    EXPECT_TRUE(drawn().empty()); // no points, nothing to draw
    // A shot traced from the muzzle: the object's own pose does not move world points.
    m_object->transform().setPosition({100, 0, 0});
    m_line->positions = {{0, 0, 5}, {0, 0, 15}};
    m_line->width = 0.1f;
    auto boxes = drawn();
    ASSERT_EQ(boxes.size(), 1u);
    expectNear(boxes[0].min, {-0.05f, -0.05f, 5});
    expectNear(boxes[0].max, {0.05f, 0.05f, 15});

    // Local points follow the object.
    m_object->transform().setPosition({0, 1, 0});
    m_line->useWorldSpace = false;
    boxes = drawn();
    ASSERT_EQ(boxes.size(), 1u);
    expectNear(boxes[0].min, {-0.05f, 0.95f, 5});

    // Several points make a bent line; vertical segments keep their thickness.
    m_line->useWorldSpace = true;
    m_line->positions = {{0, 0, 5}, {0, 3, 5}, {2, 3, 5}};
    boxes = drawn();
    ASSERT_EQ(boxes.size(), 1u);
    expectNear(boxes[0].min, {-0.05f, 0.0f, 4.95f}); // a beam ends at its points
    expectNear(boxes[0].max, {2.0f, 3.05f, 5.05f});
    EXPECT_EQ(m_renderer->stats().triangles, 24u); // two boxes of 12

    m_line->visible = false;
    EXPECT_TRUE(drawn().empty());
}

TEST_F(LineRendererTest, RebuildsOnlyWhenItsPointsChangeAndIsARendererOfItsObject) {
    m_line->positions = {{0, 0, 5}, {0, 0, 6}};
    m_line->isStatic = true; // ignored: a world-space beam cannot be merged by pose
    m_line->setEnabled(false);
    m_line->setEnabled(true);
    drawn();
    EXPECT_EQ(m_line->batchSlot(), -1);
    const std::uint64_t version = m_line->mesh()->version();
    drawn();
    EXPECT_EQ(m_line->mesh()->version(), version);
    m_line->positions[1].z = 7;
    drawn();
    EXPECT_NE(m_line->mesh()->version(), version);
    // Code hiding "every renderer" of an object finds lines too.
    EXPECT_EQ(m_object->getComponent<engine::MeshRenderer>(), m_line);
    EXPECT_TRUE(m_line->unlit);
}

TEST_F(LineRendererTest, BadPointsAndWidthsAreLeftOutWithOneLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    engine::log::Capture log;
    m_line->positions = {{0, 0, 5}, {nan, 0, 6}, {0, 0, 8}, {0, 0, 9}, {0, 0, 9}};
    auto boxes = drawn();
    ASSERT_EQ(boxes.size(), 1u); // only 8..9 survives; the repeated point adds nothing
    EXPECT_NEAR(boxes[0].min.z, 8, 1e-4f);
    EXPECT_EQ(m_renderer->stats().triangles, 12u);
    m_line->positions.push_back({nan, nan, nan});
    m_line->width = -1;
    boxes = drawn();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].max.x, 0.025f, 1e-4f); // drawn at the default thickness
    EXPECT_EQ(log.count("field \"positions\""), 1);
    EXPECT_EQ(log.count("field \"width\""), 1);
}

// The shot's debug line is a template in scene data; each copy is given its own points.
TEST(LineRendererSceneFile, ATemplateLineCopiesItsLookAndTakesNewPoints) {
    engine::registerRenderComponents(engine::Registry::global());
    test::Headless h;
    h.runtime().addSystem(engine::RenderSystem::createNull(320, 200));
    auto parsed = engine::SceneDescription::parse(R"({"format": "sniper-scene", "version": 1,
        "objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]}],
        "templates": [{"name": "laser", "components": [{"type": "LineRenderer", "fields": {
            "width": 0.2, "color": [1, 0, 0, 1], "positions": [[0, 0, 1], [0, 0, 2]]}}]}]})",
                                                  "lines.json");
    ASSERT_TRUE(parsed.description) << (parsed.errors.empty() ? "" : parsed.errors.front());
    EXPECT_TRUE(parsed.warnings.empty());
    h.runtime().setSceneBuilder(0, "lines", [&](engine::Scene& s) { parsed.description->build(s); });
    ASSERT_TRUE(h.runtime().loadSceneNow(0));
    ASSERT_EQ(h.scene().templates().size(), 1u);
    engine::SceneObject& copy = h.scene().instantiate(*h.scene().templates()[0]);
    auto* line = copy.getComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->width, 0.2f);
    EXPECT_EQ(line->positions.size(), 2u);
    line->positions = {{0, 0, 10}, {0, 0, 30}};
    h.frames(1);
    const auto* renderer = h.runtime().system<engine::RenderSystem>();
    ASSERT_EQ(renderer->lastPlan().passes.at(0).opaque.size(), 1u);
    const engine::DrawItem& item = renderer->lastPlan().passes[0].opaque[0];
    EXPECT_EQ(item.color.r, 1.0f);
    EXPECT_NEAR(engine::transformed(item.mesh->bounds(), item.model).max.z, 30.0f, 1e-4f);
    EXPECT_NEAR(engine::transformed(item.mesh->bounds(), item.model).max.x, 0.1f, 1e-4f);
}

} // namespace
