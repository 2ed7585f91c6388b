#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;
class Component;

/// Delayed calls and routines, run in the frame's delayed-call step. Calls are ordered by due
/// time, then by the order they were made; game-time calls run before unscaled ones. A call
/// made during the step waits for the next frame. Calls and routines hold their owner weakly
/// and are dropped once it is destroyed. Main thread only.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : m_clock(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs `fn` after `seconds`, unless `owner` (when given) is gone by then.
    void after(float seconds, Ref<Component> owner, std::function<void()> fn, bool unscaled = false);
    /// Runs `fn` after `seconds` whatever happens to the scene meanwhile.
    void afterAlways(float seconds, std::function<void()> fn, bool unscaled = false);
    /// Runs the operation `operation` of `target` after `seconds`; false (and one log line)
    /// when the target has no such operation.
    bool invoke(Component& target, std::string_view operation, float seconds, bool unscaled = false);
    /// Starts `routine` for `owner`: it runs now up to its first wait.
    void start(Component& owner, Routine routine);
    /// Stops every routine `owner` started; they are dropped in the next delayed-call step.
    void stopRoutines(const Component& owner);

    /// The frame's delayed-call step.
    void runDue();
    std::size_t pendingCalls() const { return m_game.size() + m_unscaled.size(); }
    std::size_t runningRoutines() const { return m_routines.size(); }

private:
    struct Call {
        double due;
        std::uint64_t seq;
        bool owned;
        Ref<Component> owner;
        std::function<void()> fn;
    };
    struct Later {
        bool operator()(const Call& a, const Call& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    struct RoutineEntry {
        Ref<Component> owner;
        Routine::Handle handle;
        std::uint64_t suspendedInFrame;
        double due;
        std::uint32_t epoch; // the owner object's deactivation count when the routine started
    };

    void schedule(float seconds, bool unscaled, bool owned, Ref<Component> owner, std::function<void()> fn);
    void runHeap(std::priority_queue<Call, std::vector<Call>, Later>& heap, double now, std::uint64_t firstNew);
    bool resumeAndPark(RoutineEntry& entry);
    bool ready(const RoutineEntry& entry) const;

    const Clock& m_clock;
    std::uint64_t m_seq = 0;
    std::priority_queue<Call, std::vector<Call>, Later> m_game;
    std::priority_queue<Call, std::vector<Call>, Later> m_unscaled;
    std::vector<RoutineEntry> m_routines;
    // Routines being resumed right now (a routine may start another), held outside
    // m_routines while they run, so a stop asked for from inside one still reaches it.
    std::vector<RoutineEntry*> m_running;
};

} // namespace engine
