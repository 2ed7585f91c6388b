#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Vec3;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerRenderComponents(engine::Registry::global());
        m_run.runtime().addSystem(engine::RenderSystem::createNull(800, 400));
        m_run.load([this](engine::Scene& scene) {
            engine::SceneObject& object = scene.createObject("Main Camera");
            object.transform().setPosition({1, 2, 3});
            object.transform().setEulerAngles({10, 30, 0});
            m_camera = object.addComponent<engine::Camera>();
            m_camera->fieldOfView = 50;
        });
    }
    test::Headless m_run;
    engine::Camera* m_camera = nullptr;
};

TEST_F(CameraTest, ProjectsAlongTheViewAxisToTheScreenCentre) {
    const Vec3 ahead = m_camera->transform().position() + m_camera->transform().forward() * 7.0f;
    const Vec3 p = m_camera->worldToScreenPoint(ahead);
    EXPECT_NEAR(p.x, 400, 1e-2f);
    EXPECT_NEAR(p.y, 200, 1e-2f);
    EXPECT_NEAR(p.z, 7, 1e-4f);
    // Up in the view is up on the screen (origin bottom-left), right is right.
    const Vec3 upper = m_camera->worldToScreenPoint(ahead + m_camera->transform().up());
    const Vec3 righter = m_camera->worldToScreenPoint(ahead + m_camera->transform().right());
    EXPECT_GT(upper.y, 200);
    EXPECT_GT(righter.x, 400);
    // A point behind the camera has a negative depth.
    EXPECT_LT(m_camera->worldToScreenPoint(m_camera->transform().position() - m_camera->transform().forward()).z, 0);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    const Vec3 screenPoints[] = {{0, 0, 1}, {800, 400, 50}, {123, 321, 0.3f}, {400, 200, 900}, {-100, 500, 10}};
    for (const Vec3& s : screenPoints) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y << "," << s.z);
        const Vec3 world = m_camera->screenToWorldPoint(s);
        const Vec3 back = m_camera->worldToScreenPoint(world);
        EXPECT_NEAR(back.x, s.x, 1e-2f * (1 + s.z));
        EXPECT_NEAR(back.y, s.y, 1e-2f * (1 + s.z));
        EXPECT_NEAR(back.z, s.z, 1e-3f * (1 + s.z));
    }
}

TEST_F(CameraTest, ScreenEdgesFollowTheFieldOfViewAndTheRect) {
    // The top edge of the screen lies fov/2 above the view axis.
    const Vec3 top = m_camera->screenToWorldPoint({400, 400, 10});
    const Vec3 local = m_camera->transform().inverseTransformPoint(top);
    EXPECT_NEAR(std::atan2(local.y, local.z) * engine::kRadToDeg, 25.0f, 1e-2f);
    // With the right half of the screen as viewport, the view axis lands at its centre.
    m_camera->rect = {0.5f, 0, 0.5f, 1};
    const Vec3 p = m_camera->worldToScreenPoint(m_camera->transform().position() + m_camera->transform().forward());
    EXPECT_NEAR(p.x, 600, 1e-2f);
    // And the ray through a pixel passes through the world point seen there.
    const engine::Ray ray = m_camera->screenPointToRay({700, 100});
    const Vec3 seen = m_camera->screenToWorldPoint({700, 100, 20});
    const Vec3 along = ray.origin + ray.direction * engine::distance(ray.origin, seen);
    EXPECT_NEAR(engine::distance(along, seen), 0.0f, 1e-3f);
}

TEST_F(CameraTest, TheScreenSizeComesFromTheRenderer) {
    EXPECT_EQ(m_camera->screenSize(), (engine::Vec2{800, 400}));
    m_run.runtime().system<engine::RenderSystem>()->setSize(300, 600);
    EXPECT_NEAR(m_camera->worldToScreenPoint(m_camera->transform().position() + m_camera->transform().forward()).x, 150, 1e-2f);
}

// A marker behind the camera is drawn where the projection puts it, mirrored through the
// screen centre; a bullet spawned at the screen centre at depth 0 starts at the camera.
TEST_F(CameraTest, PointsBehindMirrorAndDepthZeroIsTheCameraItself) {
    const engine::Transform& t = m_camera->transform();
    const Vec3 ahead = m_camera->worldToScreenPoint(t.position() + t.forward() * 5.0f + t.right() + t.up());
    const Vec3 behind = m_camera->worldToScreenPoint(t.position() - t.forward() * 5.0f + t.right() + t.up());
    EXPECT_NEAR(behind.x - 400, -(ahead.x - 400), 1e-2f);
    EXPECT_NEAR(behind.y - 200, -(ahead.y - 200), 1e-2f);
    EXPECT_NEAR(behind.z, -5.0f, 1e-4f);
    const Vec3 spawn = m_camera->screenToWorldPoint({400, 200, 0});
    EXPECT_NEAR(engine::distance(spawn, t.position()), 0.0f, 1e-5f);
}

// The bullet-time camera eases its field of view toward a target that starts at 0, and scene
// data may hold anything; the projection stays finite for every value.
TEST_F(CameraTest, AnyFieldOfViewProjectsToFiniteNumbers) {
    const float values[] = {0.0f, -10.0f, 1e-8f, 179.9f, 360.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    const Vec3 world = m_camera->transform().position() + m_camera->transform().forward() * 3.0f + Vec3{0.2f, 0.1f, 0};
    for (float fov : values) {
        SCOPED_TRACE(fov);
        m_camera->fieldOfView = fov;
        const Vec3 p = m_camera->worldToScreenPoint(world);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        const Vec3 back = m_camera->screenToWorldPoint({10, 20, 5});
        EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y) && std::isfinite(back.z));
        const engine::Mat4 m = m_camera->projectionMatrix(2.0f);
        for (float v : m.m) EXPECT_TRUE(std::isfinite(v));
    }
}

} // namespace
