#pragma once
// Macro bodies and areas of a chosen shape for the tests of the mouse's macros.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "macros/device_macro_area.h"
#include "macros/macro_library.h"

namespace orvane::testing {

using Bytes = std::vector<std::uint8_t>;

// A body `length` bytes long, end byte included: left clicks, then 0x00.
inline Bytes BodyOfLength(std::size_t length) {
  Bytes body;
  for (std::size_t i = 0; i + 1 < length; ++i) body.push_back(i % 2 ? 0x21 : 0xA1);
  body.push_back(0x00);
  return body;
}

// A record of the mouse's area or of the library: the name bytes, then the body.
inline Bytes NamedRecord(const std::string& name, const Bytes& body) {
  const auto bytes = MacroNameStrToUnicode(name);
  Bytes record = bytes ? Bytes(bytes->begin(), bytes->end()) : Bytes(kMacroNameSize, 0);
  record.insert(record.end(), body.begin(), body.end());
  return record;
}

// A 512-byte area holding these records one after another, zero after them.
inline Bytes AreaOf(const std::vector<Bytes>& records, std::uint8_t filler = 0x00) {
  Bytes area;
  for (const Bytes& r : records) area.insert(area.end(), r.begin(), r.end());
  area.resize(kMacroAreaSize, filler);
  return area;
}

// A library holding a macro of each name with a body of each length.
inline MacroLibrary LibraryOf(const std::vector<std::pair<std::string, std::size_t>>& macros) {
  MacroLibrary library;
  for (const auto& [name, length] : macros) {
    Bytes record = NamedRecord(name, BodyOfLength(length));
    record.resize(kMacroRecordSize, 0);
    library.ImportOne(record);
  }
  return library;
}

}  // namespace orvane::testing
