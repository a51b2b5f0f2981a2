#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// Adobe-Japan1 data that the Japanese fonts measure text with: the widths of
// the proportional glyphs, and the code-to-CID tables. The tables are keyed
// by UTF-16 code units and serve measuring only; the text itself reaches the
// file as UCS-2 and the viewer maps it through the named CMap.

// One block of the proportional W array: StartCID, then one width per CID.
struct TPdfCIDWidthBlock {
  int32_t StartCID;
  std::span<const uint16_t> Widths;
};
std::span<const TPdfCIDWidthBlock> ProportionalWidthBlocks();

// Codes First..Last map to FirstCID, FirstCID + 1, ...
struct TPdfCIDRange {
  uint16_t First;
  uint16_t Last;
  int32_t FirstCID;
};
std::span<const TPdfCIDRange> ProportionalCIDTable();
std::span<const TPdfCIDRange> FixedCIDTable();

// The first row holding the code decides; no row gives CID 0.
int32_t LookupCID(std::span<const TPdfCIDRange> table, char16_t code);

// The CID of the code unit at 1-based position APos of AText.
using TCharToCMap = int32_t (*)(std::u16string_view AText, int APos);
int32_t ProportionalCharToCID(std::u16string_view AText, int APos);
int32_t FixedCharToCID(std::u16string_view AText, int APos);
