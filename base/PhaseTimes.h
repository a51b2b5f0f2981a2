#pragma once
#include <string>

// Where a run's time goes, for the listing benchmarks: with the environment
// variable DUZA_PHASE_TIMES set, each phase's own time (not that of a phase
// begun inside it) adds up, and PhaseTimesText tells the totals. Without
// it a phase scope costs one flag test.
enum class TPhase { Startup, Machine, Registry, Entries, Sorting, Text, Writing, Count };

class TPhaseScope {
public:
  explicit TPhaseScope(TPhase phase);
  ~TPhaseScope();
  TPhaseScope(const TPhaseScope&) = delete;
  TPhaseScope& operator=(const TPhaseScope&) = delete;

private:
  TPhase outer_ = TPhase::Count;
  bool on_ = false;
};

bool PhaseTimesOn();
// Time spent before the first phase began, measured by the caller.
void AddPhaseTime(TPhase phase, double seconds);
// One line per phase with its milliseconds; empty when not on.
std::string PhaseTimesText();
