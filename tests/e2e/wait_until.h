// The one way the end-to-end cases wait: for what they need to be true (a window shown, a
// screen repainted, a grab let go, a process ended), never for a fixed time.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Asks the condition until it holds or the timeout has passed; answers whether it held. What
// the cases wait for happens in other processes (the program, the X server, the compositor),
// which send this one no notice it could block on, so the condition is polled. The interval
// only bounds how soon a change is seen; it decides nothing a case checks.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    constexpr std::chrono::milliseconds kPollInterval{10};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}
