// The language manager: translating the whole generated menu scene (every label, image and
// selectable below its canvases) as its own manager does it, for an English player (the texts) and
// for a Chinese one (the pictures with words); one text-table lookup that misses; and the
// manager's creation with four Chinese picture folders, standing for a full set and as the game
// ships them. Run from a Release build:
//   build/bench/bench/bench_LocalisationBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/MissionBenchHost.h"
#include "engine/core/Log.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/ads/ADManager.h"
#include "game/core/SceneNames.h"
#include "game/localisation/LanguageManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

using game::localisation::LanguageManager;

struct Quiet {
    Quiet() { engine::log::setPrintLevel(engine::log::Level::Warning); }
};

/// The menu scene as the game loads it in one market, with its own language manager (Chinese
/// screens) and ad manager.
struct MenuRig {
    explicit MenuRig(game::ads::gnhw market = game::ads::gnhw::EN) { game::ads::ADManager::startMarket = market; }
    std::filesystem::path folder = bench::scratchFolder("localisation");
    std::unique_ptr<engine::platform::SettingsStore> settings = test::settingsAtLevel(folder, 1);
    std::unique_ptr<app::GameHost> host = test::missionHost(*settings);
    LanguageManager* manager = nullptr;
    std::vector<engine::SceneObject*> canvases;
    int labels = 0, images = 0, selectables = 0;

    bool start() {
        if (!host || !host->runtime().loadSceneNow(game::core::kMenuScene)) return false;
        engine::Scene& scene = host->runtime().scene();
        host->runtime().step();
        manager = LanguageManager::_instance.get();
        if (!manager || !manager->isChinese) return false;
        for (auto* canvas : scene.findComponents<engine::ui::Canvas>(true))
            if (!canvas->object().parent() || !canvas->object().parent()->getComponentInParent<engine::ui::Canvas>())
                canvases.push_back(&canvas->object());
        for (auto* c : canvases) {
            labels += static_cast<int>(c->getComponentsInChildren<engine::ui::Label>(true).size());
            images += static_cast<int>(c->getComponentsInChildren<engine::ui::Image>(true).size());
            selectables += static_cast<int>(c->getComponentsInChildren<engine::ui::Selectable>(true).size());
        }
        return game::ads::ADManager::_instance.get() != nullptr;
    }
    ~MenuRig() {
        game::ads::ADManager::startMarket.reset();
        host.reset();
        std::filesystem::remove_all(folder);
    }
};

/// Argument 0: an English player (labels and fonts); 1: a Chinese player (pictures).
void BM_TranslateMenuScene(benchmark::State& state) {
    static Quiet quiet;
    MenuRig rig(state.range(0) == 0 ? game::ads::gnhw::EN : game::ads::gnhw::CN);
    if (!rig.start()) {
        state.SkipWithError("the menu scene, its language manager or its ad manager did not load");
        return;
    }
    for (auto _ : state)
        for (engine::SceneObject* canvas : rig.canvases) rig.manager->changeTextPart(*canvas);
    state.counters["labels"] = rig.labels;
    state.counters["images"] = rig.images;
    state.counters["selectables"] = rig.selectables;
}
BENCHMARK(BM_TranslateMenuScene)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LookupThatMisses(benchmark::State& state) {
    static Quiet quiet;
    MenuRig rig;
    if (!rig.start()) {
        state.SkipWithError("the menu scene or its ad manager did not load");
        return;
    }
    const std::string text = "a text no row of the table holds";
    for (auto _ : state) benchmark::DoNotOptimize(LanguageManager::getLanguageText(text));
}
BENCHMARK(BM_LookupThatMisses)->Unit(benchmark::kNanosecond);

/// Pictures standing for a full set of Chinese interface pictures: titles, captions, level icons
/// and button state pictures of the sizes our screens use, spread over the four folders.
std::filesystem::path drawFolders() {
    const auto root = bench::scratchFolder("localisation-pictures");
    struct Group {
        const char* folder;
        int count, width, height;
    };
    const Group groups[] = {{"chinese/Textures", 8, 512, 128},
                            {"chinese/Textures/LevelIcon", 36, 96, 96},
                            {"chinese/UI 2.0", 16, 256, 96},
                            {"chinese/UI 2.0/2.0", 16, 256, 96}};
    int first = 0;
    for (const Group& g : groups) {
        std::filesystem::create_directories(root / g.folder);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(g.width * g.height * 4));
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 9));
        for (int i = 0; i < g.count; ++i)
            engine::image::writePng(root / g.folder / ("picture" + std::to_string(first + i) + ".png"), g.width,
                                    g.height, rgba);
        first += g.count;
    }
    return root;
}

/// Creates the language manager over the picture folders under `root`, a new runtime and resource
/// cache each time so that the load is the first one of a run; counts what it loaded. The number
/// of pictures loaded.
std::size_t createManagerOver(benchmark::State& state, const std::filesystem::path& root) {
    double bytes = 0;
    std::size_t pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<engine::Runtime>();
        runtime->addSystem(std::make_unique<engine::Resources>(root));
        runtime->setSceneBuilder(0, "bench", [](engine::Scene& s) {
            s.createObject("LanguageManager").addComponent<LanguageManager>()->isChinese = true;
        });
        state.ResumeTiming();
        runtime->loadSceneNow(0);
        state.PauseTiming();
        LanguageManager* manager = LanguageManager::_instance.get();
        bytes = 0;
        pictures = manager ? manager->ht.size() : 0;
        if (manager)
            for (const auto& [name, sprite] : manager->ht)
                bytes += static_cast<double>(sprite->texture->pixels().size());
        runtime.reset();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(pictures);
    state.counters["pixelMB"] = bytes / (1024.0 * 1024.0);
    return pictures;
}

void BM_CreateManagerWithFolders(benchmark::State& state) {
    static Quiet quiet;
    static const std::filesystem::path root = drawFolders();
    createManagerOver(state, root);
}
BENCHMARK(BM_CreateManagerWithFolders)->Unit(benchmark::kMillisecond);

/// The same with the folders as the game ships them (drawn by tools/artgen at build time).
void BM_CreateManagerWithTheGamesFolders(benchmark::State& state) {
    static Quiet quiet;
    const std::filesystem::path root = std::filesystem::path(SNIPER_MISSION_SCENE).parent_path().parent_path();
    if (createManagerOver(state, root) == 0) state.SkipWithError("no Chinese pictures under the generated assets");
}
BENCHMARK(BM_CreateManagerWithTheGamesFolders)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
