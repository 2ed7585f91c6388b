// The native advert's hot paths: one frame's poll of the picture downloads with four transfers in
// flight (a loopback server that holds its answers), decoding a 512 x 512 WebP picture, and
// reading a 4 KB native data string. Run from a Release build:
//   build/bench/bench/bench_NativeAdBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/core/Log.h"
#include "engine/platform/PictureDownloads.h"
#include "engine/render/ImageLoader.h"
#include "game/ads/NativeAdData.h"
#include "tests/support/LoopbackServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

std::string fileBytes(const std::string& relative) {
    std::ifstream in(std::string(SNIPER_SOURCE_DIR) + "/" + relative, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void BM_PollWithFourDownloadsInFlight(benchmark::State& state) {
    engine::log::setPrinting(false);
    test::LoopbackServer server(16, std::chrono::seconds(600));
    test::LoopbackServer::Answer held = test::LoopbackServer::ok("x", "image/png");
    held.delay = std::chrono::seconds(600);
    for (int i = 0; i < 4; ++i) server.set("/held" + std::to_string(i), held);
    engine::platform::WebLimits limits;
    limits.totalSeconds = 600;
    engine::platform::PictureDownloads pictures(".", limits);
    std::vector<std::shared_ptr<const engine::platform::PictureRequest>> requests;
    for (int i = 0; i < 4; ++i) requests.push_back(pictures.download(server.url("/held" + std::to_string(i))));
    // Connected and asked before timing starts: the frames in between are what is measured.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.requests().size() < 4 && std::chrono::steady_clock::now() < until) {
        pictures.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (server.requests().size() < 4) state.SkipWithError("the four downloads did not reach the server");
    for (auto _ : state) pictures.poll();
    if (pictures.web().inFlight() != 4) state.SkipWithError("a download ended while measuring");
    server.stop();
    engine::log::setPrinting(true);
}
BENCHMARK(BM_PollWithFourDownloadsInFlight)->UseRealTime();

void BM_DecodeWebp512(benchmark::State& state) {
    const std::string bytes = fileBytes("tests/fixtures/render/native-512.webp");
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::string error;
    for (auto _ : state) {
        auto texture = engine::image::decode("native", {data, bytes.size()}, error);
        if (!texture || texture->width() != 512) state.SkipWithError("the picture did not decode");
        benchmark::DoNotOptimize(texture);
    }
}
BENCHMARK(BM_DecodeWebp512)->Unit(benchmark::kMillisecond);

void BM_ParseNativeData4KB(benchmark::State& state) {
    // The keys the host sends, with long addresses, and descriptive entries to fill 4 KB.
    std::string data = "clickBnText,立即下载;logo,https://cdn.example.test/ads/logo/" + std::string(120, 'l') +
                       ".png;img,https://cdn.example.test/ads/creative/" + std::string(300, 'i') +
                       ".jpg.short.webp;icon,;";
    for (int i = 0; data.size() < 4096 - 80; ++i) data += "desc" + std::to_string(i) + "," + std::string(60, 'd') + ";";
    data.resize(4096, 'x');
    for (auto _ : state) {
        auto parsed = game::ads::NativeAdData::parse(data);
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["bytes"] = static_cast<double>(data.size());
}
BENCHMARK(BM_ParseNativeData4KB);

} // namespace
BENCHMARK_MAIN();
