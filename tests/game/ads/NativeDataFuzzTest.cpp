#include "engine/core/Random.h"
#include "engine/platform/WebRequests.h"
#include "tests/game/ads/NativeAdRig.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A seeded run of malformed native advert data handed straight to a live panel: keys without
// commas, repeated keys, megabyte values, invalid UTF-8 and every form of address. The panel
// must neither crash nor trip the sanitizers, and no download may leave the policy: only
// http(s) addresses of the loopback server are ever fetched. SNIPER_FUZZ_SEED replays a seed.
class NativeDataFuzz : public ::testing::Test {
protected:
    std::uint64_t seed() const {
        const char* text = std::getenv("SNIPER_FUZZ_SEED");
        return text && *text ? std::strtoull(text, nullptr, 10) : 20261230;
    }
};

TEST_F(NativeDataFuzz, malformedDataNeverCrashesNorFetchesOutsideThePolicy) {
    adtest::NativeAdRig rig(1);
    adtest::PanelParts parts;
    rig.start({game::ads::gnhw::CN}, [&](engine::Scene& s) {
        parts = rig.addPanel(s, "NativeAd", {50, 750}, {200, 100});
    });
    rig.server.set("/hop", test::LoopbackServer::redirect(302, "file:///etc/hostname"));
    rig.server.set("/text", test::LoopbackServer::ok("plain text", "text/plain"));
    rig.h.frames(3);
    SCOPED_TRACE("seed " + std::to_string(seed()));
    engine::Random random(seed());
    auto pick = [&](int n) { return static_cast<std::size_t>(random.range(0, n)); };

    const std::string port = std::to_string(rig.server.port());
    const std::string base = "http://127.0.0.1:" + port;
    const std::vector<std::string> addresses = {
        base + "/pattern.png",
        base + "/pattern.webp",
        base + "/pattern.jpg",
        base + "/pattern.png.short.webp",
        base + "/missing.png",
        base + "/text",
        base + "/hop",
        "HTTP://127.0.0.1:" + port + "/pattern.png",
        "http://localhost:" + port + "/pattern.png",
        "https://127.0.0.1:" + port + "/pattern.png",
        "file:///etc/hostname",
        "FILE:/etc/hostname",
        "ftp://127.0.0.1:" + port + "/pattern.png",
        "gopher://127.0.0.1:" + port,
        "data:image/png;base64,AAAA",
        "/etc/hostname",
        "../../etc/hostname",
        "pattern",
        "//127.0.0.1:" + port + "/pattern.png",
        "http:/127.0.0.1:" + port,
        "http://",
        "javascript:x",
        "",
        " " + base + "/pattern.png",
        base + "/pat\ttern.png",
        base + "/\x01\x02",
        base + "/\xc3\x28.png",
        base + "/" + std::string(9000, 'a'),
    };
    const std::vector<std::string> keys = {"clickBnText", "logo", "img",  "icon",    "",
                                           "title",       "IMG",  "img ", "\xff\xfe"};
    // What the server may see: our own paths (a value cut at a second comma keeps a prefix).
    const std::vector<std::string> ourPaths = {"/pattern", "/missing.png", "/text", "/hop", "(not http)"};

    auto junk = [&](std::size_t length) {
        std::string out;
        for (std::size_t i = 0; i < length; ++i) out += static_cast<char>(random.range(0, 256));
        return out;
    };
    auto value = [&]() -> std::string {
        switch (pick(6)) {
            case 0:
                return addresses[pick(static_cast<int>(addresses.size()))];
            case 1:
                return addresses[pick(static_cast<int>(addresses.size()))] + (pick(2) ? ".short.webp" : "/x,y");
            case 2:
                return junk(pick(40));
            case 3:
                return pick(8) == 0 ? std::string(1 << 20, static_cast<char>('a' + pick(26))) : "立即下载";
            case 4:
                return "\xe4\xb8";
            default:
                return "";
        }
    };

    for (int round = 0; round < 250; ++round) {
        std::string data;
        const std::size_t entries = pick(8);
        for (std::size_t e = 0; e < entries; ++e) {
            const std::string& key = keys[pick(static_cast<int>(keys.size()))];
            switch (pick(5)) {
                case 0:
                    data += key;
                    break; // no comma
                case 1:
                    data += key + "," + value() + "," + value();
                    break; // a second comma
                case 2:
                    data += key + "," + value() + ";" + key + "," + value();
                    break; // repeated
                default:
                    data += key + "," + value();
                    break;
            }
            data += pick(4) ? ";" : ";;";
        }
        if (pick(10) == 0) data += junk(pick(64));
        parts.panel->receive(data);
        rig.h.frames(1);
        if (round % 25 == 0) parts.panel->flushAd();
    }
    // Let every download end (each is bounded to 1 s).
    ASSERT_TRUE(rig.until([&] { return rig.pictures->pending() == 0; }));

    const auto asked = rig.server.requests();
    for (const std::string& path : asked)
        EXPECT_TRUE(std::any_of(ourPaths.begin(), ourPaths.end(), [&](const std::string& p) {
            return path.starts_with(p);
        })) << path;
    // Every transfer libcurl started reached our server: none went anywhere else.
    EXPECT_LE(rig.pictures->web().started(), asked.size());
    EXPECT_GT(rig.pictures->web().started(), 0u);
}

} // namespace
