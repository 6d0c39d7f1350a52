/*
 * Maps device types to names and type codes, and lighting types to names and forced package
 * entries, by a linear search of two small tables. A value that no row holds gives an empty name,
 * kNone, code 0 or no entry; kNone itself has no row in either table.
 */
#include "image/device_types.h"

#include "image/image_layout.h"

namespace orvane {

namespace {
struct TypeRow {
  DeviceType type;
  std::string_view name;
  std::uint8_t code;
};
// The first row with a matching code wins, so the codes must stay distinct for DeviceTypeFromCode
// to give back one type.
constexpr TypeRow kTypes[] = {
    {DeviceType::kI2C, "I2C", image::kTypeCodeI2C},
    {DeviceType::kQL840, "QL840", image::kTypeCodeQL840},
    {DeviceType::kFlash, "Flash", image::kTypeCodeFlash},
};

struct LedRow {
  LedType type;
  std::string_view name;
  int packageEntry;  // the LED package entry the screens force for the type
};
constexpr LedRow kLeds[] = {{LedType::kRGB, "RGB", 2},
                            {LedType::kSync, "Sync", 0},
                            {LedType::kMCULED, "MCULED", 0},
                            {LedType::kBMRLED, "BMRLED", 2}};
}  // namespace

std::string_view DeviceTypeName(DeviceType type) {
  for (const TypeRow& row : kTypes)
    if (row.type == type) return row.name;
  return {};
}

DeviceType DeviceTypeFromCode(std::uint8_t code) {
  for (const TypeRow& row : kTypes)
    if (row.code == code) return row.type;
  return DeviceType::kNone;
}

std::uint8_t DeviceTypeCode(DeviceType type) {
  for (const TypeRow& row : kTypes)
    if (row.type == type) return row.code;
  return 0;
}

std::string_view LedTypeName(LedType type) {
  for (const LedRow& row : kLeds)
    if (row.type == type) return row.name;
  return {};
}

}  // namespace orvane

namespace orvane {
LedType LedTypeFromImage(DeviceType deviceType, std::uint8_t ledModeByte, LedType previous) {
  // A QL840 mouse gets kBMRLED whatever the byte holds.
  if (deviceType == DeviceType::kQL840) return LedType::kBMRLED;
  // Only the top two bits choose, except that 0x80 also needs the 0x70 bits clear. For example,
  // 0x80 gives kMCULED, while 0x90 and 0xC0 keep the previous type.
  switch (ledModeByte & 0xC0) {
    case 0x00: return LedType::kRGB;
    case 0x40: return LedType::kSync;
    case 0x80: return (ledModeByte & 0x70) == 0 ? LedType::kMCULED : previous;
    default: return previous;
  }
}

std::optional<int> ForcedPackageEntry(LedType type) {
  for (const LedRow& row : kLeds)
    if (row.type == type) return row.packageEntry;
  return std::nullopt;
}
}  // namespace orvane
