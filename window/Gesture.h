#pragma once
#include <vector>

#include "list/ColumnLayout.h"

// The standard gestures the grid enables, by their platform ids.
namespace gesture {
constexpr int Left = 1, Right = 2, DownUp = 14, RightLeft = 16, ScratchOut = 21, Circle = 27, ChevronUp = 31,
              ChevronDown = 32;
}

// The command a gesture executes, given the layout the view commands show;
// 0 for none.
int ListGestureCommand(int gestureId, TColumnLayout shown);

struct TGesturePoint {
  int X, Y;  // y grows downwards
};

// The standard gesture that one stroke draws, among the eight above; 0 when
// it is none of them (or too small to be one: a tap, a short slide).
int RecognizeGesture(const std::vector<TGesturePoint>& stroke);
