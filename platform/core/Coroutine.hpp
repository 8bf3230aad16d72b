#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended step sequence waits for; read by the scheduler after each resume.
struct CoroutineWait {
    enum class Kind { NextFrame, Seconds, EndOfFrame, Until } kind = Kind::NextFrame;
    double seconds = 0;   // Seconds: how long, in scaled time
    double resumeAt = 0;  // Seconds: set by the scheduler when the wait starts
    bool armed = false;
    std::function<bool()> until;
};

// A timed step sequence: a C++20 coroutine run by the engine's scheduler on its owner.
class Coroutine {
public:
    struct promise_type {
        CoroutineWait wait;
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

namespace detail {
template <class F>
struct WaitAwaiter {
    F fill;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) {
        auto& w = h.promise().wait;
        w = CoroutineWait{};
        fill(w);
    }
    void await_resume() const noexcept {}
};
template <class F>
WaitAwaiter<F> MakeWait(F f) {
    return WaitAwaiter<F>{std::move(f)};
}
}  // namespace detail

// co_await WaitForSeconds(1.0f): resumes after that much scaled game time.
inline auto WaitForSeconds(double seconds) {
    return detail::MakeWait([seconds](CoroutineWait& w) {
        w.kind = CoroutineWait::Kind::Seconds;
        w.seconds = seconds;
    });
}
// Resumes after this frame has been rendered.
inline auto WaitForEndOfFrame() {
    return detail::MakeWait([](CoroutineWait& w) { w.kind = CoroutineWait::Kind::EndOfFrame; });
}
// Resumes in the next frame.
inline auto NextFrame() {
    return detail::MakeWait([](CoroutineWait& w) { w.kind = CoroutineWait::Kind::NextFrame; });
}
// Resumes in the first frame (checked once per frame) in which the condition holds.
inline auto WaitUntil(std::function<bool()> condition) {
    return detail::MakeWait([c = std::move(condition)](CoroutineWait& w) mutable {
        w.kind = CoroutineWait::Kind::Until;
        w.until = std::move(c);
    });
}

}  // namespace engine
