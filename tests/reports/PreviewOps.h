#pragma once
#include <string>
#include <variant>
#include <vector>

#include "reports/PreviewRecorder.h"

// Picking recorded operations out of a page.
template <class Op>
std::vector<Op> OpsOf(const TPreviewPage& page) {
  std::vector<Op> out;
  for (const auto& op : page)
    if (auto* p = std::get_if<Op>(&op)) out.push_back(*p);
  return out;
}

inline std::vector<TTextOp> TextsStartingWith(const TPreviewPage& page, std::u16string_view head) {
  std::vector<TTextOp> out;
  for (const auto& t : OpsOf<TTextOp>(page))
    if (t.Text.starts_with(head)) out.push_back(t);
  return out;
}

inline const TTextOp* FindText(const TPreviewPage& page, std::u16string_view text) {
  for (const auto& op : page)
    if (auto* t = std::get_if<TTextOp>(&op); t && t->Text == text) return t;
  return nullptr;
}
