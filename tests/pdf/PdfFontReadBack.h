#pragma once
// What a reader makes of the Japanese text in a written file: the codes of
// a "Tj" operand, the CIDs that the font's predefined CMap gives them (read
// from Adobe's CMap files, as poppler-data installs them), and the widths
// that the font's own W array and DW give those CIDs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

inline const std::filesystem::path kAdobeJapan1CMaps = "/usr/share/poppler/cMap/Adobe-Japan1";

// Two-byte codes to CIDs; -1 for a code outside the code space.
class TCMapFile {
public:
  // Loads the named CMap and the one it builds on ("usecmap"); false when
  // the file is not there.
  bool Load(const std::string& name) {
    std::ifstream in(kAdobeJapan1CMaps / name, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    size_t use = text.find(" usecmap");
    if (use != std::string::npos) {
      size_t slash = text.rfind('/', use);
      if (!Load(text.substr(slash + 1, use - slash - 1))) return false;
    }
    Read(text, "codespacerange", [&](unsigned first, unsigned last, long) {
      for (unsigned c = first; c <= last; ++c) if (cids_[c] < 0) cids_[c] = 0;
    });
    Read(text, "notdefrange", [&](unsigned first, unsigned last, long cid) {
      for (unsigned c = first; c <= last; ++c) notdef_[c] = static_cast<int32_t>(cid);
    });
    Read(text, "cidrange", [&](unsigned first, unsigned last, long cid) {
      for (unsigned c = first; c <= last; ++c) mapped_[c] = static_cast<int32_t>(cid + (c - first));
    });
    Read(text, "cidchar", [&](unsigned code, unsigned, long cid) { mapped_[code] = static_cast<int32_t>(cid); });
    return true;
  }

  // A code that only a notdef range maps: readers differ on its CID (the
  // notdef CID, or 0) and so on its width.
  bool OnlyNotdef(uint16_t code) const { return !mapped_.count(code) && notdef_.count(code); }

  // A mapped code's CID, else its notdef CID, else 0.
  int32_t CID(uint16_t code) const {
    if (cids_[code] < 0) return -1;
    auto m = mapped_.find(code);
    if (m != mapped_.end()) return m->second;
    auto n = notdef_.find(code);
    return n != notdef_.end() ? n->second : 0;
  }

private:
  // Each "N beginKIND ... endKIND" block: "<first> <last> cid" lines, or
  // "<code> cid" for cidchar, or "<first> <last>" for the code space.
  template <class F>
  static void Read(const std::string& text, const std::string& kind, F add) {
    const std::string begin = "begin" + kind + "\n", end = "end" + kind;
    for (size_t at = text.find(begin); at != std::string::npos; at = text.find(begin, at)) {
      at += begin.size();
      std::istringstream block(text.substr(at, text.find(end, at) - at));
      for (std::string line; std::getline(block, line);) {
        std::vector<std::string> hex;
        long cid = 0;
        std::istringstream words(line);
        for (std::string w; words >> w;) {
          if (w.front() == '<') hex.push_back(w.substr(1, w.size() - 2));
          else cid = std::stol(w);
        }
        if (hex.empty()) continue;
        unsigned first = std::stoul(hex[0], nullptr, 16);
        unsigned last = hex.size() > 1 ? std::stoul(hex[1], nullptr, 16) : first;
        add(first, last, cid);
      }
    }
  }

  std::vector<int32_t> cids_ = std::vector<int32_t>(0x10000, -1);
  std::map<unsigned, int32_t> mapped_, notdef_;
};

// The W array and DW of a written CIDFont dictionary ("/W [1 [305 219 ] 326 400 500 ]").
class TWrittenWidths {
public:
  explicit TWrittenWidths(const std::string& cidFont) {
    size_t dw = cidFont.find("/DW ");
    if (dw != std::string::npos) dw_ = std::stoi(cidFont.substr(dw + 4));
    std::string array = cidFont.substr(cidFont.find("/W [") + 4);
    for (size_t i = 0; i < array.size(); ++i)
      if (array[i] == '[' || array[i] == ']') array.replace(i, 1, std::string(" ") + array[i] + " "), i += 2;
    std::istringstream w(array);
    std::vector<long> pending;
    int depth = 0;
    for (std::string token; w >> token;) {
      if (token == "[") {
        ++depth;
        continue;
      }
      if (token == "]") {
        if (depth-- == 0) break;
        pending.clear();  // "c [w1 w2 ...]" is done
        continue;
      }
      long n = std::stol(token);
      if (depth == 1) {  // inside "c [...]"
        widths_[pending[0]++] = static_cast<int>(n);
        continue;
      }
      pending.push_back(n);
      if (pending.size() == 3) {  // "first last width"
        for (long cid = pending[0]; cid <= pending[1]; ++cid) widths_[cid] = static_cast<int>(pending[2]);
        pending.clear();
      }
    }
  }
  int Width(int32_t cid) const {
    auto it = widths_.find(cid);
    return it != widths_.end() ? it->second : dw_;
  }

private:
  int dw_ = 1000;
  std::map<long, int> widths_;
};

// The two-byte codes of every "<...> Tj" in a content stream, in order.
inline std::vector<uint16_t> ShownCodes(const std::string& contents) {
  std::vector<uint16_t> codes;
  for (size_t end = contents.find("> Tj"); end != std::string::npos; end = contents.find("> Tj", end + 1)) {
    size_t begin = contents.rfind('<', end) + 1;
    for (size_t i = begin; i + 4 <= end; i += 4)
      codes.push_back(static_cast<uint16_t>(std::stoul(contents.substr(i, 4), nullptr, 16)));
  }
  return codes;
}
