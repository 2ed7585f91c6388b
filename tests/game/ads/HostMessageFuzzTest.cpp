// Bad host messages against the bridge and the ad manager. A seeded run of mixed steps (frames,
// scene loads, the manager's own requests and valid host messages) is played twice: once as it
// is, and once with garbage messages woven in (unknown names, missing or mutated objects,
// invalid UTF-8, megabyte arguments, valid messages with junk arguments they ignore). Garbage
// must change nothing: after every step both runs show the same counters, stored callbacks,
// host calls and deliveries, and the deliveries are exactly the valid messages sent.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/ADManager.h"
#include "tests/game/ads/AdTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

namespace {

using engine::platform::HostMessage;
using game::ads::AdAction;
using game::ads::ADManager;
using game::ads::AdReceiver;

// The names in this list are treated as valid for "ADManager", and Probe needs an operation for
// each one: a name it lacks would be noted as sent but not heard, and the final comparison would
// fail.
constexpr std::array kHostMessages = {"onVideoShow",
                                      "onVideoComplete",
                                      "onVideoClose",
                                      "onVideoFailed",
                                      "onBannerClose",
                                      "onRetrurnBtnStr",
                                      "enterVivoGameCenterSucccess",
                                      "vormiExitGame"};

/// Sits beside the ad manager on its object and writes down every host message that reaches it.
struct Probe : engine::Component {
    // Messages find their method by these strings, so the spelling must match kHostMessages
    // exactly. Only data takes the argument; the other methods ignore it, which is why the noisy
    // run may send junk there.
    static void describe(engine::TypeBuilder<Probe>& type) {
        type.operation("onVideoShow", &Probe::videoShow)
            .operation("onVideoComplete", &Probe::videoComplete)
            .operation("onVideoClose", &Probe::videoClose)
            .operation("onVideoFailed", &Probe::videoFailed)
            .operation("onBannerClose", &Probe::bannerClose)
            .operation("onRetrurnBtnStr", &Probe::data)
            .operation("enterVivoGameCenterSucccess", &Probe::entered)
            .operation("vormiExitGame", &Probe::exiting);
    }
    void videoShow() { heard.push_back("onVideoShow"); }
    void videoComplete() { heard.push_back("onVideoComplete"); }
    void videoClose() { heard.push_back("onVideoClose"); }
    void videoFailed() { heard.push_back("onVideoFailed"); }
    void bannerClose() { heard.push_back("onBannerClose"); }
    void data(const std::string& text) { heard.push_back("onRetrurnBtnStr:" + text); }
    void entered() { heard.push_back("enterVivoGameCenterSucccess"); }
    void exiting() { heard.push_back("vormiExitGame"); }
    // Static because every scene load builds a new Probe, while the record has to cover the whole
    // run. play clears it at the start.
    static inline std::vector<std::string> heard;
};

// A failed comparison prints the kind as a number, from 0 for Frames to 4 for Garbage.
enum class Kind { Frames, LoadScene, Request, Valid, Garbage };

struct Step {
    Step(Kind k, int n = 0, float s = 0, HostMessage m = {}) : kind(k), number(n), seconds(s), message(std::move(m)) {}

    Kind kind;
    int number;          // frames, scene index or request number
    float seconds;       // a timed callback's wait
    HostMessage message; // Valid and Garbage
    std::string junk;    // Valid: the argument the garbage run sends to a message that ignores it
};

/// Operations of the ad manager's object: a message naming one of them for "ADManager" is valid.
std::set<std::string> operationsOfTheManagersObject() {
    // Both types are read, since either component on the object can answer a message.
    std::set<std::string> names;
    for (const auto& op : engine::Registry::global().typeFor<ADManager>().operations()) names.insert(op.name);
    for (const auto& op : engine::Registry::global().typeFor<Probe>().operations()) names.insert(op.name);
    return names;
}

class Generator {
public:
    // All random draws happen here, before anything is played, so both runs get the very same
    // steps.
    explicit Generator(std::uint64_t seed) : m_random(seed), m_operations(operationsOfTheManagersObject()) {}

    std::vector<Step> steps(int count) {
        std::vector<Step> out;
        for (int i = 0; i < count; ++i) {
            // Of 100 rolls, 20 give frames, 3 a scene load, 15 a request, 17 a valid message and
            // 45 garbage. In 1500 steps that is about 675 garbage messages.
            const int roll = below(100);
            if (roll < 20)
                out.emplace_back(Kind::Frames, 1 + below(40));
            else if (roll < 23)
                out.emplace_back(Kind::LoadScene, below(2));
            else if (roll < 38)
                out.emplace_back(Kind::Request, below(9), static_cast<float>(below(300)) / 100.0f);
            else if (roll < 55)
                out.push_back(valid());
            else
                out.emplace_back(Kind::Garbage, 0, 0.0f, garbage());
        }
        return out;
    }

private:
    // The distribution includes both ends, hence n - 1: below(3) gives 0, 1 or 2. n must be at
    // least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    std::string bytes(std::size_t size) {
        std::string text(size, '\0');
        for (char& c : text) c = static_cast<char>(below(256));
        return text;
    }

    // Makes one to three edits: flip a bit, insert a byte, delete a byte or append up to four.
    // Edits can cancel out, as when the same bit is flipped twice, so the result may equal the
    // input and callers must not rely on a difference.
    std::string mutate(std::string text) {
        const int edits = 1 + below(3);
        for (int e = 0; e < edits; ++e) {
            // Drawn anew for each edit because the length changes. Empty text gets position 0,
            // since below(0) would have no valid range; inserting at 0 still works.
            const std::size_t at = text.empty() ? 0 : static_cast<std::size_t>(below(static_cast<int>(text.size())));
            switch (below(4)) {
                case 0:
                    if (!text.empty()) text[at] = static_cast<char>(text[at] ^ (1 << below(8)));
                    break;
                case 1:
                    text.insert(at, 1, static_cast<char>(below(256)));
                    break;
                case 2:
                    if (!text.empty()) text.erase(at, 1);
                    break;
                default:
                    text += bytes(1 + below(4));
                    break;
            }
        }
        return text;
    }

    std::string argument() {
        switch (below(6)) {
            case 0:
                return {};
            case 1:
                return bytes(1 + below(64)); // mostly invalid UTF-8
            case 2:
                return "clickBnText,打开,;img,http://x/a.png,;";
            case 3:
                return std::string("\xed\xa0\x80\xc0\xaf", 5); // surrogate and overlong forms
            case 4:
                // One draw in 40 of this case gives 1 << 20 = 1048576 bytes, which keeps the huge
                // arguments rare enough for a long run.
                return below(40) == 0 ? std::string(1 << 20, 'x') : "ok";
            default:
                return mutate("logo,http://x/l.png,;");
        }
    }

    Step valid() {
        Step step(Kind::Valid);
        const std::string method = kHostMessages[static_cast<std::size_t>(below(kHostMessages.size()))];
        // The data message's argument is the same in both runs; the others ignore theirs, so the
        // garbage run sends junk there.
        step.message = {"ADManager", method, method == "onRetrurnBtnStr" ? argument() : std::string()};
        step.junk = method == "onRetrurnBtnStr" ? step.message.argument : argument();
        return step;
    }

    // Builds candidates until one is not valid. A mutated name can come back unchanged or turn
    // into another operation, and such a message would be delivered and make the runs differ.
    HostMessage garbage() {
        for (;;) {
            HostMessage m;
            const std::string method = kHostMessages[static_cast<std::size_t>(below(kHostMessages.size()))];
            switch (below(6)) {
                case 0:
                    m = {"ADManager", mutate(method), argument()};
                    break;
                case 1:
                    m = {mutate("ADManager"), method, argument()};
                    break;
                case 2:
                    m = {"Nobody", method, argument()};
                    break;
                case 3:
                    m = {bytes(below(12)), bytes(below(24)), argument()};
                    break;
                case 4:
                    m = {"Canvas_AD", method, argument()};
                    break; // an object without the operation
                default:
                    m = {"ADManager", "", argument()};
                    break;
            }
            // A message is valid only if both parts fit, so one wrong part is enough. The "Nobody"
            // case passes at once, so the loop does not depend on lucky mutations.
            if (m.object != "ADManager" || !m_operations.contains(m.method)) return m;
        }
    }

    std::mt19937_64 m_random;
    std::set<std::string> m_operations;
};

/// One run of the steps, with or without the garbage; what it saw after each step.
std::vector<std::string> play(const std::vector<Step>& steps, bool withGarbage, std::vector<std::string>& sentValid,
                              int& droppedLines) {
    // Clears what the previous run left in the static record.
    Probe::heard.clear();
    adtest::AdRig rig(2);
    for (int index = 0; index < 2; ++index)
        rig.h.runtime().setSceneBuilder(index, "scene" + std::to_string(index), [](engine::Scene& s) {
            // Probe goes on the manager's own object, so a message for "ADManager" reaches both.
            adtest::addManager(s, {.area = game::ads::gnhw::CN}).object().addComponent<Probe>();
            s.createObject("Other");
        });
    EXPECT_TRUE(rig.h.runtime().loadSceneNow(0));
    int rewards = 0, noRewards = 0, closes = 0, timed = 0;
    std::vector<std::string> data;
    std::vector<std::string> trace;
    for (const Step& step : steps) {
        // Fetched again at every step, because a scene load may have changed which manager is
        // current.
        ADManager* ads = ADManager::_instance.get();
        switch (step.kind) {
            case Kind::Frames:
                rig.h.frames(step.number);
                break;
            case Kind::LoadScene:
                rig.h.runtime().loadScene(step.number);
                break;
            case Kind::Request:
                switch (step.number) {
                    case 0:
                        ads->showInsert();
                        break;
                    case 1:
                        ads->showInsertId("p" + std::to_string(step.seconds));
                        break;
                    case 2:
                        ads->setTimeOut(AdAction("timed " + std::to_string(step.seconds), [&] { ++timed; }),
                                        step.seconds);
                        break;
                    case 3:
                        ads->showVideo(AdAction("reward", [&] { ++rewards; }), AdAction("none", [&] { ++noRewards; }));
                        // Noted at the time of the request, so that it keeps its place among the
                        // messages sent before and after it.
                        sentValid.push_back("onVideoFailed"); // the desktop host's own answer: it has no videos
                        break;
                    case 4:
                        ads->showNativeImage(AdReceiver("data", [&](std::optional<std::string_view> d) {
                            // The first 64 bytes and the full size identify the text without
                            // copying a megabyte into every later trace line. A missing value is
                            // kept apart from an empty one, which gives "#0".
                            data.push_back(d ? std::string(d->substr(0, 64)) + "#" + std::to_string(d->size())
                                             : "<none>");
                        }));
                        break;
                    case 5:
                        ads->showBanner(AdAction("closed", [&] { ++closes; }));
                        break;
                    case 6:
                        ads->enterVivoGameCenter(AdAction("entered", [&] { ++closes; }));
                        break;
                    case 7:
                        ads->onEvent("level" + std::to_string(step.seconds));
                        break;
                    default:
                        ads->hideBanner();
                        break;
                }
                break;
            case Kind::Valid: {
                // A copy, because the same list of steps is played twice.
                HostMessage m = step.message;
                bool repaired = false;
                // The bridge mends bad UTF-8 before the game sees it.
                sentValid.push_back(m.method == "onRetrurnBtnStr"
                                        ? m.method + ":" + engine::platform::repairUtf8(m.argument, repaired)
                                        : m.method);
                // Swapped in after the expected entry is noted. For the data message junk equals
                // the argument, so what is heard stays the same.
                if (withGarbage) m.argument = step.junk;
                rig.host->send(std::move(m));
                break;
            }
            case Kind::Garbage:
                // The clean run skips the message but still writes a trace line, so index i means
                // the same step in both traces.
                if (withGarbage) rig.host->send(step.message);
                break;
        }
        // Taken after the step without running an extra frame, so a message just sent may show up
        // in a later line; both runs must lag alike.
        const ADManager::Readout r = ADManager::_instance->readout();
        std::ostringstream seen;
        seen << r.insertTimeLimit << ' ' << r.insertTimeCount << ' ' << r.bjgcount << ' ' << r.insertcount << ' '
             << r.ADIndex << ' ' << r.hasAction << r.hasFalsecb << r.hasAdcallback << r.hasBaneradcallback
             << r.hasSnircb << r.hasEvgcsuccb << r.hasExitcb << ' ' << r.timedCallbacks << " | calls "
             << rig.host->calls().size() << " | heard " << Probe::heard.size() << " | " << rewards << ' ' << noRewards
             << ' ' << closes << ' ' << timed << ' ' << data.size() << (data.empty() ? "" : " " + data.back())
             << " | scene " << rig.h.scene().buildIndex() << ' ' << rig.h.scene().objectCount();
        trace.push_back(seen.str());
    }
    // Messages are delivered when a frame runs, so any sent since the last frame would be missing
    // from the comparison below.
    rig.h.frames(1); // the last messages
    EXPECT_EQ(Probe::heard, sentValid) << "exactly the valid messages, in order";
    droppedLines = rig.h.log().count("host: ");
    return trace;
}

TEST(HostMessageFuzz, GarbageFromTheHostChangesNothingAndValidMessagesAllArrive) {
    std::uint64_t seed = 20261230;
    // The variable replaces the built-in seed. Text that does not start with a number gives 0,
    // which still works as a seed.
    if (const char* given = std::getenv("SNIPER_FUZZ_SEED")) seed = std::strtoull(given, nullptr, 10);
    SCOPED_TRACE(testing::Message() << "seed " << seed << " (set SNIPER_FUZZ_SEED to replay another)");
    const std::vector<Step> steps = Generator(seed).steps(1500);
    std::vector<std::string> validA, validB;
    int droppedA = 0, droppedB = 0;
    const std::vector<std::string> clean = play(steps, false, validA, droppedA);
    const std::vector<std::string> noisy = play(steps, true, validB, droppedB);
    // Stops the test here on a mismatch, since the loop below indexes both traces by the length of
    // the first.
    ASSERT_EQ(clean.size(), noisy.size());
    for (std::size_t i = 0; i < clean.size(); ++i)
        ASSERT_EQ(clean[i], noisy[i]) << "step " << i << " of kind " << static_cast<int>(steps[i].kind);
    std::size_t garbage = 0;
    for (const Step& s : steps) garbage += s.kind == Kind::Garbage;
    // Guards against a run that proves little: if the mix in steps changed to send far less
    // garbage, this would fail.
    EXPECT_GT(garbage, 400u);
    // The clean run's host lines are subtracted, leaving those that the garbage run added.
    EXPECT_GE(droppedB - droppedA, static_cast<int>(garbage)) << "every garbage message is logged";
}

} // namespace
