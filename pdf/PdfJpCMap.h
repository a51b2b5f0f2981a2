#pragma once
#include <cstdint>
#include <span>

// Adobe-Japan1 data that the Japanese fonts measure text with: the widths of
// the proportional glyphs, and which codes reach them. A code goes into the
// file as two bytes; the CMap the font names (UniJIS-UCS2-H or -HW-H) gives
// it a CID, and the font's W array that CID's width. The code-to-CID tables
// here are those CMaps, cut to the CIDs the W arrays cover (PdfJpCIDTables.cpp).

// One block of the proportional W array: StartCID, then one width per CID.
struct TPdfCIDWidthBlock {
  int32_t StartCID;
  std::span<const uint16_t> Widths;
};
std::span<const TPdfCIDWidthBlock> ProportionalWidthBlocks();

// Codes First..Last map to FirstCID, FirstCID + 1, ...; rows in code order.
struct TPdfCIDRange {
  uint16_t First;
  uint16_t Last;
  int32_t FirstCID;
};
std::span<const TPdfCIDRange> ProportionalCIDTable();
std::span<const TPdfCIDRange> FixedCIDTable();

// The CID of a code; 0 (a CID without a width) for a code no row holds.
int32_t LookupCID(std::span<const TPdfCIDRange> table, char16_t code);

// The CID that the font's CMap gives a code as it is written in the file.
using TCharToCMap = int32_t (*)(char16_t ACode);
int32_t ProportionalCharToCID(char16_t ACode);
int32_t FixedCharToCID(char16_t ACode);
