/*
 * Holds the widths of the proportional design's W array as blocks keyed by start CID, and turns a
 * code into a CID by a binary search of a range table. ProportionalCharToCID and FixedCharToCID
 * bind that search to the proportional and fixed tables, so either can serve as a TCharToCMap.
 */
#include "pdf/PdfJpCMap.h"

#include <algorithm>

namespace {

// Widths of the proportional Gothic and Mincho designs, in thousandths of
// the font size, for the CID blocks that differ from the full width.
constexpr uint16_t kWidths1[] = {
    305, 219, 500, 500, 500, 500, 594, 203, 305, 305, 500, 500, 203, 500, 203, 500, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 203, 203, 500, 500, 500, 453, 668, 633, 637, 664, 648, 566,
    551, 680, 641, 246, 543, 598, 539, 742, 641, 707, 617, 707, 625, 602, 590, 641, 633, 742, 602,
    590, 566, 336, 504, 336, 414, 305, 414, 477, 496, 500, 496, 500, 305, 461, 500, 211, 219, 461,
    211, 734, 500, 508, 496, 496, 348, 461, 352, 500, 477, 648, 461, 477, 457, 234, 234, 234, 414
};
// A block covers one CID per width from its start: kWidths1 has 95 widths, so it covers CIDs 1 to
// 95, and this one covers CIDs 326 to 389.
constexpr uint16_t kWidths326[] = {
    500, 441, 441, 441, 441, 441, 547, 523, 445, 480, 469, 516, 523, 504, 438, 500, 641, 617, 566,
    625, 598, 637, 563, 652, 539, 621, 523, 664, 590, 637, 645, 555, 527, 602, 602, 602, 461, 645,
    598, 578, 648, 492, 637, 516, 547, 613, 641, 605, 453, 660, 508, 609, 664, 641, 520, 559, 512,
    656, 566, 559, 590, 563, 250, 230
};
constexpr uint16_t kWidths633[] = {
    664, 664, 664, 664, 664, 500, 500, 500, 1000, 1000, 500, 500, 500, 500, 500, 500, 1000, 1000,
    746, 746, 734, 699, 1000, 1000, 1000, 1000, 1000, 961, 1000, 500, 1000, 1000, 1000, 1000, 1000,
    1000, 1000, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500,
    500, 500, 500, 500, 500, 1000, 1000, 1000, 1000
};
constexpr uint16_t kWidths771[] = {
    1000, 1000, 1000, 1000, 1000, 500, 500, 500
};
constexpr uint16_t kWidths780[] = {
    684, 684, 684, 684, 684, 684, 684, 684, 684, 684
};
constexpr uint16_t kWidths790[] = {
    715, 777, 742, 758, 711, 633, 773, 770, 273, 605, 754, 629, 934, 770, 805, 711, 805, 758, 742,
    617, 770, 715, 980, 652, 648, 648
};
constexpr uint16_t kWidths816[] = {
    574, 602, 563, 602, 563, 297, 578, 621, 250, 250, 594, 250, 938, 621, 605, 605, 602, 379, 570,
    336, 621, 512, 777, 520, 496, 508
};
constexpr uint16_t kWidths842[] = {
    746, 941, 805, 945, 602, 707, 750, 902, 805, 945, 1000, 1000, 844, 902, 590, 816, 945, 980, 797,
    895, 766, 883, 766, 766, 961, 980, 1000, 1000, 922, 961, 922, 922, 863, 902, 805, 953, 957, 902,
    902, 766, 883, 902, 941, 1000, 1000, 1000, 1000, 1000, 1000, 961, 961, 961, 1000, 1000, 1000,
    1000, 1000, 1000, 1000, 1000, 1000, 891, 1000, 980, 980, 805, 844, 1000, 844, 980, 727, 863,
    805, 746, 863, 1000, 844, 863, 1000, 1000, 1000, 855, 961
};
constexpr uint16_t kWidths925[] = {
    758, 898, 652, 824, 754, 941, 742, 895, 809, 934, 824, 922, 961, 965, 805, 941, 930, 961, 797,
    891, 1000, 1000, 898, 898, 902, 965, 914, 980, 805, 883, 766, 922, 910, 961, 734, 863, 922, 887,
    961, 648, 707, 941, 910, 824, 930, 707, 1000, 1000, 1000, 766, 863, 863, 805, 883, 883, 945,
    945, 945, 922, 953, 953, 902, 668
};
constexpr uint16_t kWidths988[] = {
    977, 719, 898, 805, 980, 813, 961, 629, 727, 809, 746, 1000, 852, 863, 766, 941, 1000, 1000,
    805, 863, 961, 727, 777
};

// Blocks go in rising StartCID order and each ends before the next starts (kWidths790 covers 790
// to 815, kWidths816 starts at 816), so the runs read back from the W array are ordered and apart.
constexpr TPdfCIDWidthBlock kProportionalBlocks[] = {
    {1, kWidths1},     {326, kWidths326}, {633, kWidths633}, {771, kWidths771},
    {780, kWidths780}, {790, kWidths790}, {816, kWidths816}, {842, kWidths842},
    {925, kWidths925}, {988, kWidths988},
};

}  // namespace

std::span<const TPdfCIDWidthBlock> ProportionalWidthBlocks() { return kProportionalBlocks; }

// The last row that starts at or before the code holds it, if any does.
int32_t LookupCID(std::span<const TPdfCIDRange> table, char16_t code) {
  // upper_bound gives the first row whose First is above the code; it needs the rows sorted by
  // First.
  auto after = std::upper_bound(table.begin(), table.end(), code,
                                [](char16_t c, const TPdfCIDRange& row) { return c < row.First; });
  // A code below the first row's First has no row.
  if (after == table.begin()) return 0;
  const TPdfCIDRange& row = *(after - 1);
  // A code past the row's Last falls in a gap and gives 0. Example: a row with First 0x41, Last
  // 0x5A and FirstCID 34 gives 0x43 the CID 36.
  return code <= row.Last ? row.FirstCID + (code - row.First) : 0;
}

// Matches the TCharToCMap signature, so it can be handed to a font as its code-to-CID function.
int32_t ProportionalCharToCID(char16_t ACode) { return LookupCID(ProportionalCIDTable(), ACode); }

int32_t FixedCharToCID(char16_t ACode) { return LookupCID(FixedCIDTable(), ACode); }
