#pragma once
// Lets the windows of this thread handle what is waiting in the queue, as a
// long job does between its steps.
void ProcessMessages();

// While one is alive on this thread, KeepResponsive() handles the waiting
// messages once a few milliseconds have passed since it last did; without
// one it does nothing. Long loops that cannot know whether a window waits
// (reading the registry) call it at every step.
class TResponsiveScope {
public:
  TResponsiveScope();
  ~TResponsiveScope();
  TResponsiveScope(const TResponsiveScope&) = delete;
  TResponsiveScope& operator=(const TResponsiveScope&) = delete;
};
void KeepResponsive();
