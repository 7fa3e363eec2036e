// The dialog room's seams, for tests alone: the product includes no testing.h.
#pragma once

#include <chrono>
#include <functional>

// Replaces the input guard's clock (input_guard.h); nullptr restores the steady clock.
void SetInputGuardClock(std::function<std::chrono::steady_clock::time_point()> clock);
