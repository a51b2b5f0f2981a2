#include "mainwindow/Gesture.h"

#include "mainwindow/CommandTable.h"

// Left steps from all columns towards the simple layout, right steps back.
int ListGestureCommand(int id, bool wide, bool kanso, bool custom) {
  switch (id) {
    case gesture::Left:
      if (custom) return cid::Kanso;
      if (wide) return cid::Wide;
      return kanso ? 0 : cid::Kanso;
    case gesture::Right:
      if (custom) return cid::Wide;
      if (kanso) return cid::Kanso;
      return wide ? 0 : cid::Wide;
    case gesture::DownUp: return cid::Update;
    case gesture::RightLeft: return cid::Number;
    case gesture::ScratchOut: return cid::Refresh;
    case gesture::Circle: return cid::Preview;
    case gesture::ChevronUp: return cid::Open;
    case gesture::ChevronDown: return cid::SaveAs;
  }
  return 0;
}
