#include "window/Gesture.h"

#include <algorithm>
#include <cmath>

#include "window/CommandTable.h"

// Left steps from all columns towards the simple layout, right steps back.
int ListGestureCommand(int id, TColumnLayout shown) {
  switch (id) {
    case gesture::Left:
      if (shown == TColumnLayout::Custom) return cid::SimpleView;
      if (shown == TColumnLayout::AllColumns) return cid::AllColumnsView;
      return shown == TColumnLayout::Simple ? 0 : cid::SimpleView;
    case gesture::Right:
      if (shown == TColumnLayout::Custom) return cid::AllColumnsView;
      if (shown == TColumnLayout::Simple) return cid::SimpleView;
      return shown == TColumnLayout::AllColumns ? 0 : cid::AllColumnsView;
    case gesture::DownUp: return cid::ShowUpdates;
    case gesture::RightLeft: return cid::RowNumbers;
    case gesture::ScratchOut: return cid::Refresh;
    case gesture::Circle: return cid::Preview;
    case gesture::ChevronUp: return cid::Compare;
    case gesture::ChevronDown: return cid::SaveAs;
  }
  return 0;
}

// The stroke becomes a list of compass directions (0 east, counting
// counter-clockwise in steps of 45 degrees); short wiggles drop out, and
// the shape is read from what is left.
namespace {

constexpr double MinSize = 40;

std::vector<int> Directions(const std::vector<TGesturePoint>& stroke, double step) {
  std::vector<int> dirs;
  TGesturePoint from = stroke.front();
  for (const auto& p : stroke) {
    double dx = p.X - from.X, dy = from.Y - p.Y;
    if (dx * dx + dy * dy < step * step) continue;
    double angle = std::atan2(dy, dx) * 4 / 3.14159265358979;
    int dir = (static_cast<int>(std::lround(angle)) + 8) % 8;
    if (dirs.empty() || dirs.back() != dir) dirs.push_back(dir);
    from = p;
  }
  return dirs;
}

// A run that leans one step off the direction on both its sides is a
// wobble of the hand, not a turn.
std::vector<int> Smooth(const std::vector<int>& dirs) {
  std::vector<int> out;
  for (size_t i = 0; i < dirs.size(); ++i) {
    int off = i > 0 ? (dirs[i] - dirs[i - 1] + 8) % 8 : 0;
    bool wobble = i > 0 && i + 1 < dirs.size() && dirs[i - 1] == dirs[i + 1] && (off == 1 || off == 7);
    if (!wobble && (out.empty() || out.back() != dirs[i])) out.push_back(dirs[i]);
  }
  return out;
}

bool Horizontal(int dir) { return dir == 0 || dir == 4; }

bool IsCircle(const std::vector<int>& dirs, double closing) {
  if (dirs.size() < 6 || closing > 0.35) return false;
  int turn = 0, sign = 0;
  for (size_t i = 1; i < dirs.size(); ++i) {
    int d = (dirs[i] - dirs[i - 1] + 8) % 8;
    int s = d == 1 ? 1 : d == 7 ? -1 : 0;
    if (s == 0 || (sign != 0 && s != sign)) return false;
    sign = s;
    turn += 1;
  }
  return turn >= 6;
}

}  // namespace

int RecognizeGesture(const std::vector<TGesturePoint>& stroke) {
  if (stroke.size() < 2) return 0;
  int left = stroke[0].X, right = left, top = stroke[0].Y, bottom = top;
  for (const auto& p : stroke) {
    left = std::min(left, p.X), right = std::max(right, p.X), top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
  }
  const double width = right - left, height = bottom - top, size = std::hypot(width, height);
  if (size < MinSize) return 0;
  const double step = std::max(size / 12, 4.0);
  auto dirs = Smooth(Directions(stroke, step));
  const auto& first = stroke.front();
  const auto& last = stroke.back();
  const double closing = std::hypot(last.X - first.X, last.Y - first.Y) / size;
  if (IsCircle(dirs, closing)) return gesture::Circle;
  if (dirs.size() >= 4 && std::all_of(dirs.begin(), dirs.end(), Horizontal)) return gesture::ScratchOut;
  if (dirs == std::vector<int>{4}) return gesture::Left;
  if (dirs == std::vector<int>{0}) return gesture::Right;
  if (dirs == std::vector<int>{6, 2}) return gesture::DownUp;
  if (dirs == std::vector<int>{0, 4}) return gesture::RightLeft;
  if (dirs == std::vector<int>{1, 7}) return gesture::ChevronUp;
  if (dirs == std::vector<int>{7, 1}) return gesture::ChevronDown;
  return 0;
}
