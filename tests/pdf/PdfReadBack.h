#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// Reads a saved file back the way a viewer starts: from startxref to the
// cross-reference section, and from every entry to its object. Returns the
// offsets of objects 1..N-1 (index 0 is the free entry's 0).
inline std::vector<long> ReadBackXref(const std::string& pdf) {
  std::vector<long> offsets;
  size_t start = pdf.rfind("startxref\r\n");
  EXPECT_NE(start, std::string::npos);
  if (start == std::string::npos) return offsets;
  long xref = std::stol(pdf.substr(start + 11));
  EXPECT_EQ(pdf.substr(start + 11 + std::to_string(xref).size()), "\r\n%%EOF\r\n");
  EXPECT_EQ(pdf.compare(static_cast<size_t>(xref), 8, "xref\r\n0 "), 0);
  size_t at = static_cast<size_t>(xref) + 8;
  int count = std::stoi(pdf.substr(at));
  at = pdf.find("\r\n", at) + 2;
  EXPECT_EQ(pdf.substr(at, 20), "0000000000 65535 f\r\n");
  offsets.push_back(0);
  for (int i = 1; i < count; ++i) {
    std::string entry = pdf.substr(at + 20 * static_cast<size_t>(i), 20);
    EXPECT_EQ(entry.substr(10), " 00000 n\r\n") << "entry " << i;
    long offset = std::stol(entry.substr(0, 10));
    std::string head = std::to_string(i) + " 0 obj\r\n";
    EXPECT_EQ(pdf.compare(static_cast<size_t>(offset), head.size(), head), 0) << "entry " << i;
    offsets.push_back(offset);
  }
  size_t trailer = at + 20 * static_cast<size_t>(count);
  std::string expected = "trailer\r\n<<\r\n/Size " + std::to_string(count) + "\r\n/Root 1 0 R\r\n/Info ";
  EXPECT_EQ(pdf.compare(trailer, expected.size(), expected), 0);
  return offsets;
}

// The checking tools (qpdf, pdfinfo) are optional here: tests skip without them.
inline bool ToolAvailable(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

struct TToolRun {
  int Status;
  std::string Output;
};

// Runs a tool on the bytes saved as a file; its exit status and output.
inline TToolRun RunTool(const std::string& command, const std::string& pdf, const std::string& name) {
  std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << pdf;
  TToolRun run{-1, ""};
  if (FILE* pipe = popen((command + " '" + path + "' 2>&1").c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) run.Output.append(buf, n);
    run.Status = pclose(pipe);
  }
  std::remove(path.c_str());
  return run;
}
