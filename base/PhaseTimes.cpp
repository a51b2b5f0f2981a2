#include "base/PhaseTimes.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

struct TPhaseClock {
  bool on = std::getenv("DUZA_PHASE_TIMES") != nullptr;
  std::array<double, static_cast<size_t>(TPhase::Count)> seconds{};
  TPhase current = TPhase::Count;
  Clock::time_point since;

  // Charges the time since the last switch to the phase that ran, and
  // starts `next`.
  void SwitchTo(TPhase next) {
    const Clock::time_point now = Clock::now();
    if (current != TPhase::Count) seconds[static_cast<size_t>(current)] += std::chrono::duration<double>(now - since).count();
    current = next;
    since = now;
  }
};

// Each thread's own: only the console's one thread tells its times.
TPhaseClock& PhaseClock() {
  thread_local TPhaseClock clock;
  return clock;
}

}  // namespace

TPhaseScope::TPhaseScope(TPhase phase) : on_(PhaseClock().on) {
  if (!on_) return;
  outer_ = PhaseClock().current;
  PhaseClock().SwitchTo(phase);
}

TPhaseScope::~TPhaseScope() {
  if (on_) PhaseClock().SwitchTo(outer_);
}

bool PhaseTimesOn() { return PhaseClock().on; }

void AddPhaseTime(TPhase phase, double seconds) {
  if (PhaseClock().on) PhaseClock().seconds[static_cast<size_t>(phase)] += seconds;
}

std::string PhaseTimesText() {
  if (!PhaseClock().on) return {};
  static const char* const names[] = {"start-up", "machine values", "registry", "entries", "sorting", "text", "writing"};
  std::string text;
  double total = 0;
  char line[64];
  for (size_t i = 0; i < PhaseClock().seconds.size(); ++i) {
    total += PhaseClock().seconds[i];
    std::snprintf(line, sizeof line, "phase %-15s %8.1f ms\n", names[i], PhaseClock().seconds[i] * 1000);
    text += line;
  }
  std::snprintf(line, sizeof line, "phase %-15s %8.1f ms\n", "total", total * 1000);
  return text + line;
}
