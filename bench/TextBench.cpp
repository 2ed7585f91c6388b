// Laying out a 100-character Chinese label whose glyphs are already in the atlas: the work a
// label does each time its text or size changes (a briefing being typed out, a score read-out).
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kBriefing =
    "敌军指挥官藏在山顶的雷达站里，周围有八名士兵巡逻。请在三分钟内找到他，"
    "用狙击步枪在六百米外一枪击毙目标，不要惊动巡逻队。油罐车停在北面的公路上，"
    "必要时可以击中油罐制造混乱，然后撤离到安全地点等待直升机。";

void BM_LayoutCachedChineseLabel(benchmark::State& state) {
    using namespace engine::ui;
    Font& font = *Font::defaultFont();
    std::vector<char32_t> text = decodeUtf8(kBriefing);
    text.resize(100);
    TextSettings settings;
    settings.pixelSize = 24;
    settings.boxWidth = 600;
    settings.boxHeight = 300;
    settings.alignment = TextAnchor::UpperLeft;
    TextLayout layout;
    layoutText(font, text, settings, layout); // rasterise once; the loop measures cached layout
    for (auto _ : state) {
        layoutText(font, text, settings, layout);
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
    state.counters["lines"] = static_cast<double>(layout.lines.size());
}
BENCHMARK(BM_LayoutCachedChineseLabel);

void BM_DecodeAndLayoutCachedChineseLabel(benchmark::State& state) {
    using namespace engine::ui;
    Font& font = *Font::defaultFont();
    std::vector<char32_t> all = decodeUtf8(kBriefing);
    std::string utf8;
    for (std::size_t i = 0; i < 100; ++i) appendUtf8(utf8, all[i]);
    TextSettings settings;
    settings.pixelSize = 24;
    settings.boxWidth = 600;
    std::vector<char32_t> text;
    TextLayout layout;
    decodeUtf8(utf8, text);
    layoutText(font, text, settings, layout);
    for (auto _ : state) {
        decodeUtf8(utf8, text);
        layoutText(font, text, settings, layout);
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
}
BENCHMARK(BM_DecodeAndLayoutCachedChineseLabel);

} // namespace

BENCHMARK_MAIN();
