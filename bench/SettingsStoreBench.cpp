// The settings store on the paths play touches: a committed write (points after every kill,
// unlock flags at the end of a mission) and a read from the memory copy.
// SNIPER_BENCH_DIR chooses the folder the file goes in (default: the system temp folder), so
// the write can be measured on the disk the game will really use.

#include "engine/platform/SettingsStore.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredValues.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using engine::platform::SettingsStore;

// A store in a folder of its own holding every key the game keeps, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        const char* root = std::getenv("SNIPER_BENCH_DIR");
        m_folder = (root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path()) /
                   ("sniper-settings-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        m_store = SettingsStore::open(m_folder / "settings.db");
        using namespace game::core;
        m_store->setInt(kLevel, 12);
        game::core::setBoolArray(*m_store, kLevelControl, std::vector<bool>(kLevelCount, true));
        m_store->setInt(kPoints, 30250);
        m_store->setFloat(kBestDistance, 1200.5f);
        game::core::setBool(*m_store, kGameSound, true);
        m_store->setInt(kCurrentSniper, 2);
        game::core::setBoolArray(*m_store, kSniperBought, {true, true, true, false, false});
        m_store->setInt(kMissionStartCount, 40);
        m_store->setInt(kGameHubDay, 17);
    }
    ~BenchStore() {
        m_store.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    SettingsStore& store() { return *m_store; }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<SettingsStore> m_store;
};

void BM_SettingsCommittedWrite(benchmark::State& state) {
    BenchStore bench;
    engine::Settings& settings = bench.store();
    if (!bench.store().isPersistent()) state.SkipWithError("the store could not use its file");
    std::int32_t points = 0;
    for (auto _ : state) settings.setInt(game::core::kPoints, ++points);
}
BENCHMARK(BM_SettingsCommittedWrite)->Unit(benchmark::kMicrosecond);

void BM_SettingsRead(benchmark::State& state) {
    BenchStore bench;
    engine::Settings* settings = &bench.store();
    for (auto _ : state) {
        // Through the interface the game holds, and opaque, so the call is not folded away.
        benchmark::DoNotOptimize(settings);
        benchmark::DoNotOptimize(settings->getInt(game::core::kPoints));
    }
}
BENCHMARK(BM_SettingsRead);

} // namespace

BENCHMARK_MAIN();
