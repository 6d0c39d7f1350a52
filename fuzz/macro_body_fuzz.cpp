// Macro bodies of any bytes and any length, scanned and decoded as selecting a macro does:
// the scan stays inside the bytes and 256, decoding reads no further, and the rows it shows
// compile back into a body that decodes to the same rows.
//
// Input: byte 0 and 1 the length decoding is given (big-endian), then the body bytes.

#include <cstddef>
#include <cstdint>
#include <span>

#include "macros/macro_body.h"
#include "macros/macro_conversion.h"
#include "macros/macro_rows.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  if (size < 2) return 0;
  const std::size_t givenLength = (static_cast<std::size_t>(data[0]) << 8) | data[1];
  // An exact-size copy, so a read past the body is caught by the sanitizers.
  const std::vector<std::uint8_t> body(data + 2, data + size);
  const std::span<const std::uint8_t> bytes(body);

  const BodyScan scan = ScanMacroBody(bytes);
  Check(scan.length <= std::min(bytes.size(), kMacroBodySize));
  if (scan.terminated) Check(scan.length >= 1 && bytes[scan.length - 1] == opcode::kEnd);

  for (const std::size_t length : {givenLength, scan.length}) {
    const DecodedMacro decoded = MacroBytesToRows(bytes, length);
    if (length <= 1) {
      Check(decoded.rows.empty() && !decoded.delay && !decoded.release);
      continue;
    }
    Check(!decoded.rows.empty() && decoded.delay.has_value());
    for (std::size_t i = 1; i < decoded.rows.size(); ++i) {
      Check(MacroRowKind(decoded.rows[i]).has_value());
      (void)MacroRowDisplayText(decoded.rows[i]);
    }
    const ReleaseChoice release = decoded.release.value_or(ReleaseChoice{});
    const auto compiled = MacroRowsToBytes(decoded.rows, release);
    if (!compiled) continue;  // the repeat block's bytes made it longer than 256
    Check(compiled->length <= kMacroBodySize && compiled->hex.size() == 2u * compiled->length);
    const BodyScan again = ScanMacroBody(compiled->body);
    Check(again.terminated && again.length == compiled->length);
    const DecodedMacro redecoded = MacroBytesToRows(compiled->body, again.length);
    if (decoded.rows.size() > 1) Check(redecoded.rows == decoded.rows);
  }
  return 0;
}
