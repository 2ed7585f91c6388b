/*
 * Runs the picture downloader against a loopback web server and a temporary assets folder. The
 * fixture publishes three sample pictures and hands each test a PictureDownloads with tight
 * limits. A test asks for pictures, gets request handles back at once, and calls poll until the
 * handles finish with either a texture or an error text. The server keeps a list of the paths it
 * was asked for, so tests can also prove what was not sent. The last test uses WebRequests
 * directly, without the picture layer.
 */
#include "engine/core/Log.h"
#include "engine/platform/PictureDownloads.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using engine::platform::PictureDownloads;
using engine::platform::PictureRequest;
using engine::platform::WebLimits;
using engine::platform::WebRequests;
using Answer = test::LoopbackServer::Answer;

std::string fixture(const std::string& name) {
    std::ifstream in(test::fixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The numbers are tied to the tests below. The 1 s total must stay under the 3000 ms delay of
// /slow.png and well under the 5 s that pump waits, and 64 * 1024 is the 65536 that the size
// errors are expected to quote.
WebLimits quick() {
    WebLimits limits;
    limits.connectSeconds = 2;
    limits.totalSeconds = 1;
    limits.maxBytes = 64 * 1024;
    return limits;
}

// Polls as the game's frames would, 5 ms apart, for at most 5 s.
void pump(PictureDownloads& pictures, const std::vector<std::shared_ptr<const PictureRequest>>& requests) {
    // Reaching the deadline is not reported here: pump simply returns, so callers check finished()
    // or texture() themselves.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto allDone = [&] {
        for (auto& r : requests)
            if (!r->finished()) return false;
        return true;
    };
    while (!allDone() && std::chrono::steady_clock::now() < until) {
        pictures.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The constructor body runs after the members exist, so the pages are in place before a test makes
// its first request. Printing is switched off for the whole process, which is why the destructor
// has to switch it on again.
class PictureDownloadsTest : public ::testing::Test {
protected:
    PictureDownloadsTest() {
        server.set("/pattern.png", test::LoopbackServer::ok(fixture("render/pattern.png"), "image/png"));
        server.set("/pattern.jpg", test::LoopbackServer::ok(fixture("render/pattern.jpg"), "image/jpeg"));
        server.set("/pattern.webp", test::LoopbackServer::ok(fixture("render/pattern.webp"), "image/webp"));
        engine::log::setPrinting(false);
    }
    ~PictureDownloadsTest() override { engine::log::setPrinting(true); }

    test::LoopbackServer server;
    test::TempDir folder;
    engine::log::Capture log;
    // Declared last because it is built from the folder's path. It is therefore destroyed first,
    // while the server and the folder still exist.
    PictureDownloads pictures{folder.path(), quick()};
};

TEST_F(PictureDownloadsTest, decodesEachFormatFromTheServerAndNeverBeforeAPoll) {
    std::vector<std::shared_ptr<const PictureRequest>> requests;
    for (const char* name : {"/pattern.png", "/pattern.jpg", "/pattern.webp"})
        requests.push_back(pictures.download(server.url(name)));
    // Nothing has polled yet, so a request may not be finished even if its bytes have already
    // arrived over loopback.
    for (auto& r : requests) EXPECT_FALSE(r->finished());
    EXPECT_EQ(pictures.web().inFlight(), 3u);
    pump(pictures, requests);
    for (auto& r : requests) {
        SCOPED_TRACE(r->source());
        ASSERT_TRUE(r->finished());
        // Fatal, because the lines below dereference the texture.
        ASSERT_TRUE(r->texture()) << r->error();
        EXPECT_GT(r->texture()->width(), 0);
        EXPECT_FALSE(r->texture()->placeholder);
    }
    EXPECT_EQ(pictures.web().inFlight(), 0u);
}

// Every failure has to end as a finished request with no texture and a readable error. The cases
// are requested together and then pumped together, so the whole set waits for the slowest one and
// not for the sum.
TEST_F(PictureDownloadsTest, failuresGiveNoTextureAndSayWhy) {
    Answer slow = test::LoopbackServer::ok(fixture("render/pattern.png"), "image/png");
    slow.delay = std::chrono::milliseconds(3000);
    server.set("/slow.png", slow);
    // 200 * 1024 is 204800 bytes, about three times the limit of 65536.
    server.set("/big", test::LoopbackServer::ok(std::string(200 * 1024, 'x')));
    Answer unannounced = test::LoopbackServer::ok(std::string(200 * 1024, 'x'), "image/png");
    // The same oversized body must end in the same error when noLength is set on the answer.
    unannounced.noLength = true;
    server.set("/big-unannounced", unannounced);
    server.set("/text", test::LoopbackServer::ok("<html>no picture here</html>", "text/html"));
    // A PNG signature and its IHDR chunk take 8 + 25 = 33 bytes, so 40 bytes keep the image header
    // but no complete chunk of pixel data.
    server.set("/truncated.png", test::LoopbackServer::ok(fixture("render/pattern.png").substr(0, 40), "image/png"));
    server.set("/loop", test::LoopbackServer::redirect(302, "/loop"));
    server.set("/to-file", test::LoopbackServer::redirect(302, "file:///etc/passwd"));
    server.set("/to-ftp", test::LoopbackServer::redirect(302, "ftp://127.0.0.1/x.png"));
    struct Case {
        const char* path;
        const char* why;
    };
    // /missing.png is deliberately not set on the server, which makes it answer 404. The requests
    // are pushed in this order, so index i means the same case in both lists.
    const Case cases[] = {
        {"/slow.png", "timed out"},
        {"/big", "larger than 65536 bytes"},
        {"/big-unannounced", "larger than 65536 bytes"},
        {"/missing.png", "the server answered 404"},
        {"/text", "not"},
        {"/truncated.png", ""},
        {"/loop", "more than 3 redirects"},
        {"/to-file", "not http or https"},
        {"/to-ftp", "not http or https"},
    };
    std::vector<std::shared_ptr<const PictureRequest>> requests;
    for (const Case& c : cases) requests.push_back(pictures.download(server.url(c.path)));
    pump(pictures, requests);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        ASSERT_TRUE(requests[i]->finished());
        EXPECT_FALSE(requests[i]->texture());
        EXPECT_FALSE(requests[i]->error().empty());
        EXPECT_NE(requests[i]->error().find(cases[i].why), std::string::npos) << requests[i]->error();
    }
    // The redirect loop stopped after three hops; the file and ftp targets were never fetched.
    const auto asked = server.requests();
    // Four and not three, since the first fetch counts as well: 1 request plus 3 followed
    // redirects.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/loop"), 4);
}

// Exactly three hops, the most that is allowed, mixing status codes and both relative and absolute
// targets. One hop more is the failure that /loop covers above.
TEST_F(PictureDownloadsTest, followsUpToThreeRedirectsToAPicture) {
    server.set("/r1", test::LoopbackServer::redirect(301, "/r2"));
    server.set("/r2", test::LoopbackServer::redirect(302, server.url("/r3")));
    server.set("/r3", test::LoopbackServer::redirect(307, "/pattern.png"));
    auto request = pictures.download(server.url("/r1"));
    pump(pictures, {request});
    ASSERT_TRUE(request->texture()) << request->error();
    const auto asked = server.requests();
    EXPECT_EQ(asked, (std::vector<std::string>{"/r1", "/r2", "/r3", "/pattern.png"}));
}

TEST_F(PictureDownloadsTest, refusesEveryAddressOutsideHttpAndHttpsWithoutSendingAnything) {
    // The live server's port goes into the bad addresses, so one that slipped through would show
    // up in server.requests().
    const std::string port = std::to_string(server.port());
    const std::string refused[] = {
        "file:///etc/passwd",
        "FILE:///etc/passwd",
        "ftp://127.0.0.1:" + port + "/pattern.png",
        "data:image/png;base64,iVBORw0KGgo=",
        "/pattern.png",
        "../assets/pattern.png",
        "pattern.png",
        "//127.0.0.1:" + port + "/pattern.png",
        "http:/127.0.0.1:" + port + "/pattern.png",
        "http:///pattern.png",
        "http://",
        "",
        " http://127.0.0.1:" + port + "/pattern.png",
        "http://127.0.0.1:" + port + "/pattern.png\n",
        "http://127.0.0.1:" + port + "/pat tern.png",
        "http://127.0.0.1:" + port + "/\x01.png",
        std::string("http://127.0.0.1:") + port + "/\xff\xfe.png",
        "javascript:alert(1)",
        "gopher://127.0.0.1:" + port + "/",
        "http://127.0.0.1:" + port + "/" + std::string(9000, 'a'),
    };
    for (const std::string& url : refused) {
        // Cut to 80 characters to keep the 9000-letter address out of the failure message.
        SCOPED_TRACE(url.substr(0, 80));
        EXPECT_FALSE(WebRequests::refusal(url).empty());
        // Cleared for each address, so the count of 1 belongs to this download alone.
        log.clear();
        auto request = pictures.download(url);
        EXPECT_EQ(log.count("web: refused"), 1);
        pump(pictures, {request});
        EXPECT_TRUE(request->finished());
        EXPECT_FALSE(request->texture());
    }
    EXPECT_EQ(pictures.web().started(), 0u);
    EXPECT_TRUE(server.requests().empty());
    // The counterpart: an upper-case scheme, an IPv6 host, and a query with a fragment are
    // accepted. They are only checked here, not fetched.
    for (const std::string& url : {server.url("/pattern.png"), "HTTPS://127.0.0.1:" + port + "/x",
                                   "http://[::1]:" + port + "/x", "http://localhost:" + port + "/x?a=1#b"})
        EXPECT_EQ(WebRequests::refusal(url), "") << url;
}

TEST_F(PictureDownloadsTest, readsPackagedPicturesByNameOnlyFromTheAssetsFolder) {
    {
        // The enclosing block closes both streams, so the bytes are in the files before they are
        // asked for.
        std::ofstream out(folder / "button.png", std::ios::binary);
        out << fixture("render/pattern.png");
        std::ofstream bad(folder / "broken.png", std::ios::binary);
        bad << "no picture";
    }
    auto good = pictures.packaged("button");
    EXPECT_FALSE(good->finished());
    std::vector<std::shared_ptr<const PictureRequest>> bad;
    for (const char* name : {"broken", "missing", "../button", "sub/button", "", "..", "a\\b", "x\x01"})
        bad.push_back(pictures.packaged(name));
    // A single poll must finish all packaged requests, good and bad, as no network is involved.
    pictures.poll();
    ASSERT_TRUE(good->finished());
    ASSERT_TRUE(good->texture()) << good->error();
    for (auto& r : bad) {
        SCOPED_TRACE(r->source());
        EXPECT_TRUE(r->finished());
        EXPECT_FALSE(r->texture());
        EXPECT_FALSE(r->error().empty());
    }
    EXPECT_EQ(pictures.web().started(), 0u);
}

TEST(WebRequestsTest, aDestroyedSystemEndsItsTransfersWithoutWaitingForThem) {
    test::LoopbackServer server;
    Answer slow = test::LoopbackServer::ok("x");
    slow.delay = std::chrono::milliseconds(2000);
    server.set("/slow", slow);
    const auto start = std::chrono::steady_clock::now();
    // Declared outside the block so that the handle outlives the system that made it and can still
    // be asked afterwards.
    std::shared_ptr<const engine::platform::WebRequest> request;
    {
        WebRequests web;
        request = web.get(server.url("/slow"));
        web.poll();
        EXPECT_EQ(web.inFlight(), 1u);
    }
    EXPECT_FALSE(request->finished());
    // The answer is held back for 2000 ms, so a destructor that waited for it could not stay below
    // 1500 ms. The clock is read before the server itself is destroyed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

} // namespace
