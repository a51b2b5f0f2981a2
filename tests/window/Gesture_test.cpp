#include "window/Gesture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "window/CommandTable.h"

namespace {

// A stroke through the given corners, a point every 3 pixels.
std::vector<TGesturePoint> Stroke(std::initializer_list<TGesturePoint> corners) {
  std::vector<TGesturePoint> points;
  auto it = corners.begin();
  TGesturePoint from = *it;
  for (++it; it != corners.end(); ++it) {
    int n = std::max(std::abs(it->X - from.X), std::abs(it->Y - from.Y)) / 3 + 1;
    for (int k = 0; k < n; ++k) points.push_back({from.X + (it->X - from.X) * k / n, from.Y + (it->Y - from.Y) * k / n});
    from = *it;
  }
  points.push_back(from);
  return points;
}

std::vector<TGesturePoint> Round() {
  std::vector<TGesturePoint> points;
  for (int a = 0; a <= 360; a += 5)
    points.push_back({100 + static_cast<int>(60 * std::cos(a * 3.14159 / 180)),
                      100 - static_cast<int>(60 * std::sin(a * 3.14159 / 180))});
  return points;
}

}  // namespace

TEST(Gesture, SwipesStepBetweenLayouts) {
  using namespace gesture;
  constexpr auto standard = TColumnLayout::Standard, all = TColumnLayout::AllColumns, simple = TColumnLayout::Simple,
                 custom = TColumnLayout::Custom;
  struct Case {
    int id;
    TColumnLayout shown;
    int command;
  } cases[] = {
      {Left, standard, cid::SimpleView}, {Left, all, cid::AllColumnsView},
      {Left, simple, 0},                 {Left, custom, cid::SimpleView},
      {Right, standard, cid::AllColumnsView}, {Right, all, 0},
      {Right, simple, cid::SimpleView},  {Right, custom, cid::AllColumnsView},
      {DownUp, standard, cid::ShowUpdates}, {RightLeft, standard, cid::RowNumbers},
      {ScratchOut, custom, cid::Refresh}, {Circle, standard, cid::Preview},
      {ChevronUp, standard, cid::Compare}, {ChevronDown, standard, cid::SaveAs},
      {3, standard, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ListGestureCommand(c.id, c.shown), c.command) << c.id << " " << static_cast<int>(c.shown);
}

TEST(Gesture, StrokesAreRecognised) {
  using namespace gesture;
  struct Case {
    const char* name;
    std::vector<TGesturePoint> stroke;
    int id;
  } cases[] = {
      {"left", Stroke({{200, 100}, {50, 104}}), Left},
      {"right", Stroke({{50, 100}, {200, 96}}), Right},
      {"down then up", Stroke({{100, 50}, {102, 200}, {104, 50}}), DownUp},
      {"right then left", Stroke({{50, 100}, {200, 102}, {50, 104}}), RightLeft},
      {"scratch-out", Stroke({{50, 100}, {150, 104}, {52, 108}, {150, 112}, {54, 116}}), ScratchOut},
      {"circle", Round(), Circle},
      {"chevron up", Stroke({{50, 200}, {120, 100}, {190, 200}}), ChevronUp},
      {"chevron down", Stroke({{50, 100}, {120, 200}, {190, 100}}), ChevronDown},
      {"a tap", Stroke({{100, 100}, {103, 101}}), 0},
      {"an L", Stroke({{50, 50}, {50, 200}, {200, 200}}), 0},
      {"one point", {{5, 5}}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RecognizeGesture(c.stroke), c.id) << c.name;
}
