#pragma once
// A wait during which the UI keeps running: the sign-off waits a second twice
// while windows open and close. Tests pass a delay that returns at once.

#include <functional>

namespace qinglan {

using Delay = std::function<void(int milliseconds)>;

// Processes events for the given time, then returns.
Delay eventLoopDelay();

}  // namespace qinglan
