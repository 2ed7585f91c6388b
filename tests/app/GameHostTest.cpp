/*
 * Starts the game's host on fixture assets and a settings store in a temporary folder, and checks
 * that its runtime offers input, physics and audio. It then writes a small canvas scene to disk,
 * loads it through scene slot 0 and runs three frames, so that finding a picture by name and
 * drawing it are tried together.
 */
#include "app/host/GameHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneDescription.h"
#include "engine/ui/Image.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(GameHost, HeadlessHostRunsEveryServiceAndScenesFindTheirPictures) {
    app::registerAllComponents(engine::Registry::global());
    test::TempDir folder;
    auto settings = engine::platform::SettingsStore::open(folder / "settings.db");
    app::HostOptions options;
    options.assets = test::fixturePath("render");
    // The host gets a plain pointer to the store, so the store is declared first and outlives it.
    options.settings = settings.get();
    auto host = app::GameHost::create(options);
    ASSERT_TRUE(host);
    engine::Runtime& rt = host->runtime();
    EXPECT_NE(rt.system<engine::Input>(), nullptr);
    EXPECT_NE(rt.system<engine::PhysicsWorld>(), nullptr);
    EXPECT_NE(rt.system<engine::AudioSystem>(), nullptr);

    const auto scene = folder / "hud.json";
    // The unnamed stream is destroyed when this statement ends, which closes the file before the
    // load below reads it.
    std::ofstream(scene) << R"({"format": "sniper-scene", "version": 1, "objects": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
          {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": "pattern"}}]}]}]})";
    rt.setSceneFile(0, scene);
    ASSERT_TRUE(rt.loadSceneNow(0));
    EXPECT_EQ(host->run(3), 3);
    auto* image = rt.scene().findByName("Canvas/Icon")->getComponent<engine::ui::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->sprite);
    EXPECT_FALSE(image->sprite->texture->placeholder) << "the picture came from the assets folder";
    EXPECT_FALSE(host->renderer().overlay().empty()) << "the canvas drew into the renderer's overlay";
}

} // namespace
