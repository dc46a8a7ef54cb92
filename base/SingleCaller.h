// One engine object serves one caller at a time: the host serialises its calls on an object.
// A thread that calls in while another is inside is refused at once, rather than letting two
// threads work on the same state. Calls that the thread inside makes on its own object (an
// operation's body calling another operation through the interface, a host's node calling
// back) pass, as they come from that thread. The engine's own threads (the preload thread,
// the worker pool) never call through the interface.
#pragma once

#include <atomic>
#include <thread>

class SingleCaller {
public:
    // body() when no other thread is inside, `busy` otherwise.
    template <typename Result, typename Body>
    Result Enter(Result busy, Body&& body) noexcept {
        const std::thread::id self = std::this_thread::get_id();
        // Only this thread stores its own id, so a relaxed look tells whether it is inside.
        if (inside_.load(std::memory_order_relaxed) == self) return body();
        std::thread::id none{};
        // Acquire and release order each caller's work on the object after the last one's.
        if (!inside_.compare_exchange_strong(none, self, std::memory_order_acquire,
                                             std::memory_order_relaxed))
            return busy;
        const Leave leave{inside_};
        return body();
    }

    // For an operation without a result: body() runs only when no other thread is inside.
    template <typename Body>
    void Enter(Body&& body) noexcept {
        Enter(false, [&] {
            body();
            return true;
        });
    }

private:
    struct Leave {
        std::atomic<std::thread::id>& inside;
        ~Leave() { inside.store(std::thread::id{}, std::memory_order_release); }
    };

    static_assert(std::atomic<std::thread::id>::is_always_lock_free);
    std::atomic<std::thread::id> inside_{};
};
