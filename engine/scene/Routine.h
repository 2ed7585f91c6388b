#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended routine waits for before it goes on.
struct Wait {
    enum class Kind { Frame, GameSeconds, UnscaledSeconds, Condition };
    Kind kind = Kind::Frame;
    float seconds = 0.0f;
    std::function<bool()> condition;
};

/// A step that waits and goes on, written as a coroutine:
///
///     Routine TextTyping::typeOut() {
///         for (...) { ...; co_await waitSeconds(letterPause); }
///     }
///
/// Started through Component::startRoutine, it runs at once up to its first wait; the scheduler
/// resumes it among the frame's delayed calls, never in the frame it suspended in.
class Routine {
public:
    struct promise_type {
        Wait wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    /// Hands the coroutine over; the caller destroys it.
    Handle release() { return std::exchange(m_handle, {}); }

private:
    void reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

/// The awaitable behind the wait helpers below.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

/// Goes on in the next frame.
inline WaitAwaiter nextFrame() { return {Wait{Wait::Kind::Frame, 0.0f, {}}}; }
/// Goes on once `seconds` of game time have passed (never while the time scale is 0).
inline WaitAwaiter waitSeconds(float seconds) { return {Wait{Wait::Kind::GameSeconds, seconds, {}}}; }
/// Goes on once `seconds` of unscaled time have passed.
inline WaitAwaiter waitUnscaledSeconds(float seconds) { return {Wait{Wait::Kind::UnscaledSeconds, seconds, {}}}; }
/// Goes on in the first frame in which `condition` holds (tested once per frame).
inline WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Condition, 0.0f, std::move(condition)}};
}

} // namespace engine
