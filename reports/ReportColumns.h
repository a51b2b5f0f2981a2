#pragma once
#include <vector>

// What the printed and the PDF report share about a table: the column
// widths the job sets and the x positions of the column lines.
// Lengths are tenths of a millimetre.

enum class TPrinterOrientation { Portrait, Landscape };

// Stores a report width by column position. An index past the end is
// ignored unless the value is -1, which grows the array to index + 1
// entries (new ones 0); positions above 255 are ignored.
void SetColumnWidth(std::vector<int>& widths, int index, int value);

// Column lines 0..n for n widths, from left. A negative last width with a
// positive right margin ends the table at the right margin.
std::vector<int> ColumnLines(int left, int right, const std::vector<int>& widths);
