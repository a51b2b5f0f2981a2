#pragma once
#include <vector>

// The standard gestures the grid enables, by their platform ids.
namespace gesture {
constexpr int Left = 1, Right = 2, DownUp = 14, RightLeft = 16, ScratchOut = 21, Circle = 27, ChevronUp = 31,
              ChevronDown = 32;
}

// The command a gesture executes, given the view commands' check states;
// 0 for none.
int ListGestureCommand(int gestureId, bool wideChecked, bool kansoChecked, bool customChecked);

struct TGesturePoint {
  int X, Y;  // y grows downwards
};

// The standard gesture that one stroke draws, among the eight above; 0 when
// it is none of them (or too small to be one: a tap, a short slide).
int RecognizeGesture(const std::vector<TGesturePoint>& stroke);
