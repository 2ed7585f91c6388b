/*
 * Runs whole frames through a renderer that draws no pixels and checks the plan and counters it
 * leaves behind. Each test builds a scene in a load callback, steps a frame, then reads the
 * cameras, passes and statistics. Changes made to the scene show in the plan after another frame,
 * so edits and frame steps alternate throughout. The static batching tests lean on triangle totals
 * to show that no part is lost or drawn twice.
 */
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Registry.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::MeshRenderer;
using engine::Vec3;

// The renderer belongs to the runtime and the components to the loaded scene, so the pointers held
// here and in the tests own nothing.
class NullRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerRenderComponents(engine::Registry::global());
        m_renderer = &m_run.runtime().addSystem(engine::RenderSystem::createNull(640, 360));
    }
    engine::Camera& camera(engine::Scene& scene, const char* name, float depth) {
        engine::SceneObject& object = scene.createObject(name);
        auto* c = object.addComponent<engine::Camera>();
        c->depth = depth;
        return *c;
    }
    // Sets the layer, position and static flag while the scene is being built, before any frame
    // has had a chance to merge the box.
    MeshRenderer& box(engine::Scene& scene, Vec3 at, bool isStatic, int layer = 0) {
        engine::SceneObject& object = scene.createObject("Box");
        object.setLayer(layer);
        object.transform().setPosition(at);
        auto* r = object.addComponent<MeshRenderer>();
        r->isStatic = isStatic;
        return *r;
    }
    test::Headless m_run;
    engine::RenderSystem* m_renderer = nullptr;
};

TEST_F(NullRenderer, DrawsCamerasByDepthAndOnlyEnabledOnes) {
    engine::Camera* rifle = nullptr;
    engine::Camera* main = nullptr;
    engine::Camera* off = nullptr;
    m_run.load([&](engine::Scene& scene) {
        // Created in the order 5, -1, 10, so the sorted result cannot come from creation order.
        rifle = &camera(scene, "Rifle Camera", 5);
        main = &camera(scene, "Main Camera", -1);
        off = &camera(scene, "Action Camera", 10);
        off->setEnabled(false);
    });
    m_run.frames(1);
    ASSERT_EQ(m_renderer->cameras().size(), 2u);
    EXPECT_EQ(m_renderer->cameras()[0], main);
    EXPECT_EQ(m_renderer->cameras()[1], rifle);
    EXPECT_EQ(m_renderer->stats().cameras, 2);
    off->setEnabled(true);
    // Deactivating the object removes its camera just as disabling the component does.
    rifle->object().setActive(false);
    m_run.frames(1);
    ASSERT_EQ(m_renderer->cameras().size(), 2u);
    EXPECT_EQ(m_renderer->cameras()[1], off);
    // No frame runs before the next check: a destroyed camera must leave the list at once, or the
    // list would hold a dangling pointer.
    m_run.scene().destroyNow(off->object());
    EXPECT_EQ(m_renderer->cameras().size(), 1u);
}

TEST_F(NullRenderer, CullsByViewLayerAndVisibleFlag) {
    MeshRenderer* ahead = nullptr;
    MeshRenderer* behind = nullptr;
    MeshRenderer* hiddenLayer = nullptr;
    m_run.load([&](engine::Scene& scene) {
        // Clears bit 11 alone, so the camera sees every layer but that of the third box.
        camera(scene, "Main Camera", 0).cullingMask = ~(1 << 11);
        ahead = &box(scene, {0, 0, 10}, false);
        behind = &box(scene, {0, 0, -10}, false);
        hiddenLayer = &box(scene, {1, 0, 10}, false, 11);
        box(scene, {200, 0, 10}, false); // far to the side
    });
    m_run.frames(1);
    EXPECT_EQ(m_renderer->stats().drawn, 1);
    // Three boxes are not drawn but only two count as culled: a box on a masked layer is not part
    // of this figure.
    EXPECT_EQ(m_renderer->stats().culled, 2);
    ASSERT_EQ(m_renderer->lastPlan().passes.size(), 1u);
    ASSERT_EQ(m_renderer->lastPlan().passes[0].opaque.size(), 1u);
    EXPECT_EQ(m_renderer->lastPlan().passes[0].opaque[0].mesh, ahead->mesh().get());

    ahead->visible = false;
    m_run.frames(1);
    EXPECT_EQ(m_renderer->stats().drawn, 0);
    ahead->visible = true;
    // At z = 5 this box is now nearer than the one at 10, so it must move to the front of the
    // list. The box far to the side stays culled, which leaves three.
    behind->transform().setPosition({0, 0, 5});
    hiddenLayer->object().setLayer(3);
    m_run.frames(1);
    EXPECT_EQ(m_renderer->stats().drawn, 3);
    // Nearest first, so hidden pixels are never shaded.
    const auto& opaque = m_renderer->lastPlan().passes[0].opaque;
    EXPECT_EQ(opaque.front().mesh, behind->mesh().get());
    EXPECT_LE(opaque[0].distance, opaque[1].distance);
    EXPECT_LE(opaque[1].distance, opaque[2].distance);
}

TEST_F(NullRenderer, MergesStaticRenderersAndKeepsThemInStep) {
    std::vector<MeshRenderer*> boxes;
    m_run.load([&](engine::Scene& scene) {
        camera(scene, "Main Camera", 0);
        // Fifty boxes at x 1 to 10 and z 10 to 14, all within one 64-metre square.
        for (int i = 0; i < 50; ++i) boxes.push_back(&box(scene, {static_cast<float>(i % 10) + 1, 0, 10.0f + static_cast<float>(i / 10)}, true));
        boxes.back()->color = {1, 0, 0, 1};         // another colour still merges
        box(scene, {0, 3, 12}, true).color.a = 0.5f; // blended: drawn alone
        boxes.push_back(&box(scene, {0, 0, 500}, true)); // another 64-metre square
    });
    m_run.frames(1);
    const std::size_t boxTriangles = 12;
    EXPECT_EQ(m_renderer->stats().staticBatches, 2);
    EXPECT_EQ(m_renderer->stats().drawn, 3); // near batch, far batch, blended box
    // 50 near boxes, one blended and one far make 52. The blended box is not kept in the vector,
    // so the indices below refer to merged ones.
    EXPECT_EQ(m_renderer->stats().triangles, 52 * boxTriangles);

    boxes[3]->visible = false;
    boxes[4]->object().setActive(false);
    m_run.frames(1);
    EXPECT_EQ(m_renderer->stats().triangles, 50 * boxTriangles);
    boxes[4]->object().setActive(true);
    m_run.scene().destroyNow(boxes[5]->object());
    m_run.frames(1);
    // The same total from a different set: box 4 is back, box 5 is gone and box 3 is still hidden,
    // so 52 - 2 remain.
    EXPECT_EQ(m_renderer->stats().triangles, 50 * boxTriangles);

    // A moved static part moves in the merged mesh too.
    const auto* batch = m_renderer->lastPlan().passes[0].opaque[0].mesh;
    // The height is copied out because the next frame may rebuild the mesh; afterwards the batch
    // is fetched again from the new plan.
    const float before = batch->bounds().max.y;
    boxes[0]->transform().setPosition({1, 20, 10});
    m_run.frames(1);
    EXPECT_NEAR(m_renderer->lastPlan().passes[0].opaque[0].mesh->bounds().max.y - before, 20.0f - 0.0f, 1e-3f);
}

// Static props changed by code after the merge: each change must show as it would on a
// renderer drawn alone.
TEST_F(NullRenderer, StaticPartsChangedByCodeDrawAsTheyNowAre) {
    std::vector<MeshRenderer*> boxes;
    m_run.load([&](engine::Scene& scene) {
        camera(scene, "Main Camera", 0);
        for (int i = 0; i < 4; ++i) boxes.push_back(&box(scene, {static_cast<float>(i) * 2, 0, 10}, true));
    });
    m_run.frames(1);
    ASSERT_EQ(m_renderer->stats().drawn, 1);
    // Held here for the whole test, so the raw pointer comparison in the check stays meaningful
    // after scenes are reloaded.
    auto picture = std::make_shared<engine::Texture>("camo", 2, 2);

    struct Case {
        const char* change;
        std::function<void(MeshRenderer&)> apply;
        // Receives the first camera's pass from the frame after the change.
        std::function<void(const engine::CameraPass&)> check;
    };
    const std::vector<Case> cases = {
        {"made translucent", [](MeshRenderer& r) { r.color.a = 0.4f; },
         [](const engine::CameraPass& p) {
             ASSERT_EQ(p.blended.size(), 1u);
             EXPECT_EQ(p.blended[0].color.a, 0.4f);
         }},
        {"given a picture", [&](MeshRenderer& r) { r.setTexture(picture); },
         [&](const engine::CameraPass& p) {
             // The changed box leaves the batch, giving two draws. Either may come first, so both
             // are examined.
             ASSERT_EQ(p.opaque.size(), 2u);
             EXPECT_TRUE(p.opaque[0].texture == picture.get() || p.opaque[1].texture == picture.get());
         }},
        {"made unlit", [](MeshRenderer& r) { r.unlit = true; },
         [](const engine::CameraPass& p) {
             ASSERT_EQ(p.opaque.size(), 2u);
             EXPECT_NE(p.opaque[0].unlit, p.opaque[1].unlit);
         }},
        {"moved to the rifle layer", [](MeshRenderer& r) { r.object().setLayer(8); },
         [](const engine::CameraPass& p) { EXPECT_EQ(p.opaque.size(), 2u); }},
        {"resized", [](MeshRenderer& r) { r.size = {1, 9, 1}; r.rebuildMesh(); },
         [](const engine::CameraPass& p) {
             // A new size does not split the batch; the merged mesh takes it in, and a height of 9
             // centred on y = 0 tops out at 4.5.
             ASSERT_EQ(p.opaque.size(), 1u);
             EXPECT_NEAR(p.opaque[0].mesh->bounds().max.y, 4.5f, 1e-4f);
         }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].change);
        // Each case works on a fresh scene of four merged boxes.
        m_run.load([&](engine::Scene& scene) {
            // Loading replaces the previous scene, so the old pointers must go before new boxes
            // are added.
            boxes.clear();
            camera(scene, "Main Camera", 0);
            for (int k = 0; k < 4; ++k) boxes.push_back(&box(scene, {static_cast<float>(k) * 2, 0, 10}, true));
        });
        m_run.frames(1);
        // Applied only after a frame has merged the boxes; done earlier, it would test the first
        // grouping and not the update.
        cases[i].apply(*boxes[1]);
        m_run.frames(1);
        cases[i].check(m_renderer->lastPlan().passes.at(0));
        // 48 in every case. A box drawn alone but left in the batch would give 60, and one dropped
        // altogether 36.
        EXPECT_EQ(m_renderer->stats().triangles, 4u * 12u);
    }
}

TEST_F(NullRenderer, KeepsTheFramesOverlayForReadingAndClearsItNextFrame) {
    // An empty scene is enough, since the overlay is filled straight through the renderer.
    m_run.load([](engine::Scene&) {});
    m_renderer->overlay().addQuad({0, 0, 10, 10}, {0, 0, 1, 1}, engine::Color::white(), nullptr);
    EXPECT_FALSE(m_renderer->overlay().empty());
    m_run.frames(1); // begins a frame: the old drawing goes
    EXPECT_TRUE(m_renderer->overlay().empty());
    EXPECT_FALSE(m_renderer->drawsPixels());
    EXPECT_TRUE(m_renderer->readPixels().empty());
}

TEST_F(NullRenderer, PicksTheNearestLocalLightsAndCountsIntensity) {
    m_run.load([&](engine::Scene& scene) {
        camera(scene, "Main Camera", 0);
        for (int i = 0; i < 12; ++i) {
            engine::SceneObject& o = scene.createObject("Lamp");
            o.transform().setPosition({0, 0, static_cast<float>(i * 10)});
            auto* l = o.addComponent<engine::Light>();
            l->type = i % 2 ? engine::LightType::Point : engine::LightType::Spot;
            // The range does not decide the choice: lamps up to 70 away are picked although their
            // light reaches only 5.
            l->range = 5;
            l->intensity = 2;
        }
        // The type is left at its default, which the pass lists as directional.
        scene.createObject("Sun").addComponent<engine::Light>()->color = {1, 0.5f, 0, 1};
    });
    m_run.frames(1);
    const auto& pass = m_renderer->lastPlan().passes.at(0);
    ASSERT_EQ(pass.directional.size(), 1u);
    EXPECT_NEAR(pass.directional[0].color.y, 0.5f, 1e-6f);
    // Twelve lamps stand 10 apart from z = 0, and a pass keeps eight, so the farthest one kept is
    // at 70.
    ASSERT_EQ(pass.local.size(), 8u);
    EXPECT_NEAR(pass.local[0].position.z, 0, 1e-6f);
    EXPECT_NEAR(pass.local[7].position.z, 70, 1e-6f);
    // Intensity is multiplied into the colour: white at 2 gives 2.
    EXPECT_NEAR(pass.local[0].color.x, 2, 1e-6f);
    EXPECT_GT(pass.local[0].cosOuter, -1.0f); // spot: has a cone
    // No real cosine lies below -1, so such a value marks a light without a cone.
    EXPECT_LT(pass.local[1].cosOuter, -1.0f); // point: none
}

} // namespace
