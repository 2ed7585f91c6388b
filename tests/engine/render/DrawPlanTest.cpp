// What the renderer plans to draw: which renderers it leaves out (outside the view, smaller than
// a pixel), how it groups alike ones into instanced draws, and which mesh a round shape is drawn
// with at its size on screen. Checked on the null renderer, which plans exactly as the GL one.
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Registry.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::MeshRenderer;
using engine::MeshShape;
using engine::Vec3;

class DrawPlan : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerRenderComponents(engine::Registry::global());
        // 640 x 360, 60 degrees high: one metre one metre ahead spans about 312 pixels.
        m_renderer = &m_run.runtime().addSystem(engine::RenderSystem::createNull(640, 360));
    }
    static engine::Camera& camera(engine::Scene& scene) {
        return *scene.createObject("Main Camera").addComponent<engine::Camera>();
    }
    static MeshRenderer& shape(engine::Scene& scene, Vec3 at, MeshShape kind = MeshShape::Box, Vec3 size = {1, 1, 1},
                               engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = scene.createObject("Part", parent);
        object.transform().setPosition(at);
        auto* r = object.addComponent<MeshRenderer>();
        r->shape = kind;
        r->size = size;
        return *r;
    }
    const engine::CameraPass& pass() const { return m_renderer->lastPlan().passes.at(0); }
    /// The planned items placed at `at` (their model matrix's translation), opaque and blended.
    std::vector<const engine::DrawItem*> itemsAt(Vec3 at) const {
        std::vector<const engine::DrawItem*> found;
        for (const auto* list : {&pass().opaque, &pass().blended})
            for (const engine::DrawItem& item : *list)
                if (std::fabs(item.model.m[12] - at.x) < 1e-3f && std::fabs(item.model.m[13] - at.y) < 1e-3f &&
                    std::fabs(item.model.m[14] - at.z) < 1e-3f)
                    found.push_back(&item);
        return found;
    }

    test::Headless m_run;
    engine::RenderSystem* m_renderer = nullptr;
};

TEST_F(DrawPlan, LeavesOutWhatIsOutsideTheViewOrSmallerThanAPixel) {
    // The right edge of the view is 1.026 m to the side per metre ahead (16:9, 60 degrees high):
    // a one-metre box at 10 m meets it between 9.75 m (at its near face) and 10.78 m (its far one).
    struct Case {
        const char* what;
        Vec3 at;
        float size;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"ahead", {0, 0, 10}, 1, true},
        {"just inside the right edge", {10.6f, 0, 10}, 1, true},
        {"just outside the right edge", {11.35f, 0, 10}, 1, false},
        {"above the top edge", {0, 7, 10}, 1, false},
        {"behind the camera", {0, 0, -3}, 1, false},
        {"straddling the camera", {0, 0, 0}, 1, true},
        {"beyond the far plane", {0, 0, 1005}, 1, false},
        {"a metre wide, 200 m out (3 pixels)", {0, 0, 200}, 1, true},
        {"five centimetres, 200 m out (a tenth of a pixel)", {2, 0, 200}, 0.05f, false},
        {"five centimetres, 5 m out", {0.5f, 0, 5}, 0.05f, true},
    };
    m_run.load([&](engine::Scene& scene) {
        camera(scene);
        for (const Case& c : cases) shape(scene, c.at, MeshShape::Box, {c.size, c.size, c.size});
    });
    m_run.frames(1);
    int drawn = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(itemsAt(c.at).size(), c.drawn ? 1u : 0u);
        drawn += c.drawn ? 1 : 0;
    }
    EXPECT_EQ(m_renderer->stats().drawn, drawn);
    EXPECT_EQ(m_renderer->stats().culled, static_cast<int>(cases.size()) - drawn);
}

TEST_F(DrawPlan, AlikeRenderersShareAMeshAndOneInstancedDraw) {
    auto camo = std::make_shared<engine::Texture>("camo", 2, 2);
    m_run.load([&](engine::Scene& scene) {
        camera(scene);
        // Five boxes of one size in five colours, nearest last; a sphere between them; a
        // pictured box and an unlit box, which need draws of their own.
        for (int i = 0; i < 5; ++i)
            shape(scene, {static_cast<float>(i) - 2, 0, 20.0f - static_cast<float>(i) * 2}).color = {0.2f * static_cast<float>(i), 0.5f, 0.5f, 1};
        shape(scene, {0, 2, 15}, MeshShape::Sphere);
        shape(scene, {3, 0, 30}).setTexture(camo);
        shape(scene, {-3, 0, 30}).unlit = true;
    });
    m_run.frames(1);
    const engine::CameraPass& p = pass();
    ASSERT_EQ(p.opaque.size(), 8u);
    ASSERT_EQ(p.opaqueBatches.size(), 4u);
    EXPECT_EQ(m_renderer->stats().batches, 4);

    // The nearest group first (the boxes, nearest at 12 m), items in it nearest first.
    const engine::DrawBatch boxes = p.opaqueBatches[0];
    ASSERT_EQ(boxes.count, 5u);
    for (std::uint32_t i = boxes.first; i < boxes.first + boxes.count; ++i) {
        EXPECT_EQ(p.opaque[i].mesh, p.opaque[boxes.first].mesh);
        EXPECT_EQ(p.opaque[i].texture, nullptr);
        if (i > boxes.first) {
            EXPECT_LE(p.opaque[i - 1].distance, p.opaque[i].distance);
        }
    }
    EXPECT_NEAR(p.opaque[boxes.first].color.r, 0.8f, 1e-6f); // each keeps its own colour
    EXPECT_NEAR(p.opaque[boxes.first + 4].color.r, 0.0f, 1e-6f);
    const engine::DrawBatch sphere = p.opaqueBatches[1];
    EXPECT_EQ(sphere.count, 1u);
    EXPECT_NE(p.opaque[sphere.first].mesh, p.opaque[boxes.first].mesh);
    // The pictured and the unlit box share the boxes' mesh but not their draw.
    for (std::size_t b = 2; b < 4; ++b) {
        const engine::DrawItem& item = p.opaque[p.opaqueBatches[b].first];
        EXPECT_EQ(item.mesh, p.opaque[boxes.first].mesh);
        EXPECT_TRUE(item.texture == camo.get() || item.unlit);
    }
}

TEST_F(DrawPlan, BlendedItemsStayFarthestFirstAndShareDrawsOnlyWithAlikeNeighbours) {
    m_run.load([&](engine::Scene& scene) {
        camera(scene);
        for (float z : {5.0f, 10.0f, 15.0f}) shape(scene, {0, 0, z}).color = {1, 1, 1, 0.5f};
        shape(scene, {1, 0, 12}, MeshShape::Sphere).color = {1, 0, 0, 0.5f};
    });
    m_run.frames(1);
    const engine::CameraPass& p = pass();
    ASSERT_EQ(p.blended.size(), 4u);
    for (std::size_t i = 1; i < p.blended.size(); ++i) EXPECT_GE(p.blended[i - 1].distance, p.blended[i].distance);
    // Box at 15, the sphere at 12, then the boxes at 10 and 5 together.
    ASSERT_EQ(p.blendedBatches.size(), 3u);
    EXPECT_EQ(p.blendedBatches[0].count, 1u);
    EXPECT_EQ(p.blendedBatches[1].count, 1u);
    EXPECT_EQ(p.blendedBatches[2].first, 2u);
    EXPECT_EQ(p.blendedBatches[2].count, 2u);
}

// A soldier-like object: a body and two arms of one shape under one root, drawn as instances.
TEST_F(DrawPlan, AnInstancedObjectFollowsItsMovesAndLosesHiddenParts) {
    engine::SceneObject* root = nullptr;
    MeshRenderer* leftArm = nullptr;
    MeshRenderer* rightArm = nullptr;
    m_run.load([&](engine::Scene& scene) {
        camera(scene);
        root = &scene.createObject("Soldier");
        root->transform().setPosition({0, 0, 10});
        shape(scene, {0, 0, 10}, MeshShape::Box, {0.5f, 0.8f, 0.3f}, root);
        leftArm = &shape(scene, {-0.4f, 0, 10}, MeshShape::Box, {0.1f, 0.6f, 0.1f}, root);
        rightArm = &shape(scene, {0.4f, 0, 10}, MeshShape::Box, {0.1f, 0.6f, 0.1f}, root);
    });
    m_run.frames(1);
    ASSERT_EQ(pass().opaque.size(), 3u);
    ASSERT_EQ(pass().opaqueBatches.size(), 2u); // the body; both arms in one draw
    EXPECT_EQ(leftArm->mesh(), rightArm->mesh());

    root->transform().setPosition({2, 1, 12});
    m_run.frames(1);
    EXPECT_EQ(itemsAt({2, 1, 12}).size(), 1u);
    EXPECT_EQ(itemsAt({1.6f, 1, 12}).size(), 1u);
    EXPECT_EQ(itemsAt({2.4f, 1, 12}).size(), 1u);
    EXPECT_TRUE(itemsAt({0, 0, 10}).empty());

    // Turned half round, the arms swap sides.
    root->transform().setEulerAngles({0, 180, 0});
    m_run.frames(1);
    EXPECT_EQ(itemsAt({1.6f, 1, 12}).size(), 1u);
    EXPECT_EQ(itemsAt({2.4f, 1, 12}).size(), 1u);

    leftArm->visible = false;
    m_run.frames(1);
    EXPECT_EQ(pass().opaque.size(), 2u);
    EXPECT_EQ(itemsAt({2.4f, 1, 12}).size(), 0u); // the left arm, now on the right
    EXPECT_EQ(itemsAt({1.6f, 1, 12}).size(), 1u);
    rightArm->setEnabled(false);
    m_run.frames(1);
    EXPECT_EQ(pass().opaque.size(), 1u);
    EXPECT_EQ(pass().opaqueBatches.size(), 1u);
}

TEST_F(DrawPlan, RoundShapesSmallOnScreenAreDrawnWithFewerSegments) {
    const auto custom = std::make_shared<engine::Mesh>(engine::Mesh::sphere(0.5f, 16, 8));
    struct Case {
        const char* what;
        MeshShape kind;
        float distance;
        int segments; // what it should be drawn with; 0: the renderer's own mesh
    };
    // A one-metre sphere spans about 540 / (distance - 0.87) pixels (its box's diagonal).
    const std::vector<Case> cases = {
        {"sphere near", MeshShape::Sphere, 5, 16},
        {"sphere at 30 m", MeshShape::Sphere, 30, 8},
        {"sphere at 200 m", MeshShape::Sphere, 200, 6},
        {"capsule at 30 m", MeshShape::Capsule, 30, 8},
        {"cylinder at 200 m", MeshShape::Cylinder, 200, 6},
        {"box at 200 m", MeshShape::Box, 200, 0},
        {"custom mesh at 200 m", MeshShape::Custom, 200, 0},
    };
    std::vector<MeshRenderer*> renderers;
    m_run.load([&](engine::Scene& scene) {
        camera(scene);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const float side = static_cast<float>(i) * 0.3f - 1.0f; // apart, all in view
            MeshRenderer& r = shape(scene, {side, 0, cases[i].distance},
                                    cases[i].kind == MeshShape::Custom ? MeshShape::Box : cases[i].kind, {1, 2, 1});
            r.segments = 16;
            if (cases[i].kind == MeshShape::Custom) r.setMesh(custom);
            renderers.push_back(&r);
        }
    });
    m_run.frames(1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const float side = static_cast<float>(i) * 0.3f - 1.0f;
        const auto items = itemsAt({side, 0, cases[i].distance});
        ASSERT_EQ(items.size(), 1u);
        const engine::Mesh* expected = cases[i].segments == 0
                                           ? renderers[i]->mesh().get()
                                           : engine::ShapeCache::get(cases[i].kind, {1, 2, 1}, cases[i].segments).get();
        EXPECT_EQ(items[0]->mesh, expected);
    }
    // Resized in code, a far shape is drawn at its new size, not from a stale coarse copy.
    renderers[2]->size = {3, 3, 3};
    renderers[2]->rebuildMesh();
    m_run.frames(1);
    const auto items = itemsAt({-0.4f, 0, 200});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->mesh, engine::ShapeCache::get(MeshShape::Sphere, {3, 3, 3}, 6).get());
}

TEST(ShapeCache, SharesExactlyEqualShapesAndFreesUnusedOnes) {
    const Vec3 size{1.2345f, 0.5f, 0.25f};
    auto a = engine::ShapeCache::get(MeshShape::Capsule, size, 12);
    auto b = engine::ShapeCache::get(MeshShape::Capsule, size, 12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, engine::ShapeCache::get(MeshShape::Capsule, size, 13));
    EXPECT_NE(a, engine::ShapeCache::get(MeshShape::Cylinder, size, 12));
    EXPECT_NE(a, engine::ShapeCache::get(MeshShape::Capsule, {1.2345f, 0.5f, 0.2500001f}, 12));
    // Subdivisions a shape clamps to anyway are the same shape.
    EXPECT_EQ(engine::ShapeCache::get(MeshShape::Sphere, size, 1), engine::ShapeCache::get(MeshShape::Sphere, size, 3));
    EXPECT_EQ(engine::ShapeCache::get(MeshShape::Terrain, size, 12), nullptr);

    const std::size_t live = engine::ShapeCache::liveCount();
    const std::uint64_t id = a->id();
    a.reset();
    b.reset();
    EXPECT_EQ(engine::ShapeCache::liveCount(), live - 1);
    EXPECT_NE(engine::ShapeCache::get(MeshShape::Capsule, size, 12)->id(), id); // built afresh
}

} // namespace
