/*
 * Runs delayed calls and coroutine routines once per frame, measured against game time or unscaled
 * time. Calls wait in two heaps ordered by due time and sequence number; routines wait in a vector
 * that runDue() walks and compacts. The scheduler owns the coroutine frames it accepts and
 * destroys them explicitly when a routine finishes, its owner goes or the scheduler ends. User
 * code run from here may schedule, start or stop more work, which shapes the copying and the order
 * of steps below.
 */
#include "engine/scene/Scheduler.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace engine {

namespace {
// Clocks add float frame times; a call due after five frames of 0.02 s must run in the fifth
// frame, not the sixth, despite the rounding.
constexpr double kDueSlack = 1e-6;
} // namespace

namespace {

// Zero, negative, infinite and NaN delays all become 0. A NaN due time would also break the heap's
// ordering.
float sanitiseDelay(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

// The epoch catches an owner that was switched off and on again: it is active, but its
// deactivation count has moved on from the one stored at start.
bool ownerRunning(const Ref<Component>& owner, std::uint32_t epoch) {
    const Component* c = owner.get();
    return c && c->object().activeInScene() && c->object().deactivationCount() == epoch;
}

} // namespace

Scheduler::~Scheduler() {
    for (RoutineEntry& r : m_routines) r.handle.destroy();
}

void Scheduler::schedule(float seconds, bool unscaled, bool owned, Ref<Component> owner, std::function<void()> fn) {
    const double now = unscaled ? m_clock.unscaledTime() : m_clock.frameGameTime();
    Call call{now + sanitiseDelay(seconds), m_seq++, owned, owner, std::move(fn)};
    (unscaled ? m_unscaled : m_game).push(std::move(call));
}

void Scheduler::after(float seconds, Ref<Component> owner, std::function<void()> fn, bool unscaled) {
    // An empty owner means none was given, not one that is already gone.
    const bool owned = !owner.id().empty();
    schedule(seconds, unscaled, owned, owner, std::move(fn));
}

void Scheduler::afterAlways(float seconds, std::function<void()> fn, bool unscaled) {
    schedule(seconds, unscaled, false, {}, std::move(fn));
}

// The operation is looked up now, so a wrong name fails at the call and `operation` need not
// outlive it. Operations with an argument are refused because the delayed call passes an empty
// Value.
bool Scheduler::invoke(Component& target, std::string_view operation, float seconds, bool unscaled) {
    const OperationInfo* op = target.type().operation(operation);
    if (!op) {
        log::error(cat("delayed call \"", operation, "\" on ", target.type().name(), " of \"", target.object().name(),
                       "\": the component has no such operation"));
        return false;
    }
    if (op->arg != ArgKind::None) {
        log::error(cat("delayed call \"", operation, "\" on ", target.type().name(), ": the operation needs an argument"));
        return false;
    }
    Ref<Component> ref(&target);
    schedule(seconds, unscaled, true, ref, [ref, op] {
        if (Component* c = ref.get()) op->call(*c, Value{});
    });
    return true;
}

void Scheduler::runHeap(std::priority_queue<Call, std::vector<Call>, Later>& heap, double now, std::uint64_t firstNew) {
    // Calls made during the step wait for the next frame, but they may sort before older calls
    // that are due within the slack; those older calls must not wait behind them.
    std::vector<Call> madeNow;
    while (!heap.empty()) {
        const Call& top = heap.top();
        if (top.due > now + kDueSlack) break;
        // Copied and popped before it runs, since the function may push onto this same heap.
        Call call = top;
        heap.pop();
        // At time 1.0 a new call with no delay is due at 1.0 and sorts before an older one due at
        // 1.0000005, which is within the slack. Setting the new one aside lets the older one run.
        if (call.seq >= firstNew) {
            madeNow.push_back(std::move(call));
            continue;
        }
        if (call.owned && !call.owner) continue;
        call.fn();
    }
    for (Call& c : madeNow) heap.push(std::move(c));
}

bool Scheduler::ready(const RoutineEntry& entry) const {
    const Routine::promise_type& p = entry.handle.promise();
    switch (p.wait.kind) {
    case Wait::Kind::Frame: return true;
    case Wait::Kind::GameSeconds: return m_clock.frameGameTime() + kDueSlack >= entry.due;
    case Wait::Kind::UnscaledSeconds: return m_clock.unscaledTime() + kDueSlack >= entry.due;
    case Wait::Kind::Condition: return !p.wait.condition || p.wait.condition();
    }
    return true;
}

// Returns false when the routine has finished. `entry` must not live in m_routines: the routine
// may start another, and the growing vector would leave m_running with a dangling pointer.
bool Scheduler::resumeAndPark(RoutineEntry& entry) {
    m_running.push_back(&entry);
    entry.handle.resume();
    m_running.pop_back();
    if (entry.handle.done()) return false;
    const Wait& w = entry.handle.promise().wait;
    entry.suspendedInFrame = m_clock.frameCount();
    entry.due = 0.0;
    // The wait counts from the suspension: 0.5 s asked for at game time 2.0 is due at 2.5.
    if (w.kind == Wait::Kind::GameSeconds) entry.due = m_clock.frameGameTime() + sanitiseDelay(w.seconds);
    if (w.kind == Wait::Kind::UnscaledSeconds) entry.due = m_clock.unscaledTime() + sanitiseDelay(w.seconds);
    return true;
}

void Scheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return;
    RoutineEntry entry{Ref<Component>(&owner), routine.release(), 0, 0.0, owner.object().deactivationCount()};
    // An inactive owner's routine is destroyed without running. The last test catches an owner
    // destroyed, or a stop requested, during the first stretch.
    if (!owner.object().activeInScene() || !resumeAndPark(entry) || !entry.owner) {
        entry.handle.destroy();
        return;
    }
    m_routines.push_back(entry);
}

// Only clears the owner, because the routine asking for the stop may itself be running and its
// frame cannot be destroyed yet.
void Scheduler::stopRoutines(const Component& owner) {
    for (RoutineEntry& r : m_routines)
        if (r.owner.get() == &owner) r.owner.reset();
    for (RoutineEntry* r : m_running)
        if (r->owner.get() == &owner) r->owner.reset();
}

void Scheduler::runDue() {
    // One limit serves both heaps, so an unscaled call made by a game-time call also waits a
    // frame.
    const std::uint64_t firstNew = m_seq;
    runHeap(m_game, m_clock.frameGameTime(), firstNew);
    runHeap(m_unscaled, m_clock.unscaledTime(), firstNew);

    // Routines started or suspended while this loop runs are appended and wait for the next frame.
    const std::uint64_t frame = m_clock.frameCount();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        // A copy, because resuming may append to m_routines and move its storage.
        RoutineEntry entry = m_routines[i];
        bool alive = ownerRunning(entry.owner, entry.epoch);
        // A routine parked in frame 7 resumes in frame 8 at the earliest. ready() comes last so
        // that a condition is not evaluated for a dead owner.
        if (alive && entry.suspendedInFrame < frame && ready(entry)) alive = resumeAndPark(entry);
        if (alive && !ownerRunning(entry.owner, entry.epoch)) alive = false;
        if (alive) {
            // `kept` never passes `i`, so no unread entry is overwritten and the order is
            // preserved.
            m_routines[kept++] = entry;
        } else {
            entry.handle.destroy();
        }
    }
    m_routines.resize(kept);
}

} // namespace engine
