/*
 * Converts fire-key settings between the image mirror and button codes, corrects the numbers typed
 * into the panels, and writes the global fire options in byte 6. A key's count and interval come
 * from its info-block bytes; its continue flag comes from the 0x80 bit of a button code that
 * carries the key. SettingFireKey changes those codes and the block in the mirror first, then
 * sends them.
 */
#include "fire/fire_keys.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "buttons/button_assignment.h"
#include "buttons/function_names.h"
#include "image/write_back.h"

namespace orvane {

namespace {

constexpr std::uint8_t kContinueBit = 0x80;
constexpr std::uint8_t kFrequencyBits = 0x0C;
constexpr std::uint8_t kTimesBits = 0x03;

// The number a field of digits holds; nothing when it is empty or holds anything else.
std::optional<long> NumberOf(std::string_view text) {
  // At most nine characters keeps the value inside a long. from_chars must consume the whole text,
  // so "12a" gives nothing.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Clamped(std::string_view text, long low, const char* lowText, long high, const char* highText) {
  const auto value = NumberOf(text);
  // Text in range is returned as typed, so leading zeros stay. With the repeat rule: "" or "0"
  // gives "2", "20" gives "15", and "07" stays "07".
  if (!value || *value < low) return lowText;
  if (*value > high) return highText;
  return std::string(text);
}

bool WriteOptionBits(DeviceLink& link, Mirror& m, std::uint8_t bits, int shift, int entry) {
  // Bits outside the mask are kept, and an entry wider than the mask is cut off. Example: byte
  // 0x5F with frequency entry 2 gives (0x5F & ~0x0C) | 0x08 = 0x5B.
  const auto value = static_cast<std::uint8_t>((m[image::kOptions6] & ~bits) | ((entry << shift) & bits));
  const std::array<std::uint8_t, 1> byte{value};
  return WriteField(link, m, image::kOptions6, byte);
}

}  // namespace

FireKeySetting FireKeyOfBlock(const Mirror& m, int key) {
  FireKeySetting s;
  s.repeatCount = m[image::FireKeyCountOffset(key)] + 1;
  s.delay = ReadBe16(m, image::FireKeyTimeOffset(key));
  // The block holds no continue flag, so it starts false until FireKeysOfImage sets it from the
  // buttons.
  s.continuous = false;
  return s;
}

FireKeys FireKeysOfImage(const Mirror& m) {
  FireKeys keys{};
  for (int k = 1; k <= kFireKeyCount; ++k) keys[static_cast<std::size_t>(k - 1)] = FireKeyOfBlock(m, k);
  const FireKeys named = keys;
  for (const int p : {kOfficeProfile, kGameProfile})
    for (int b = 1; b <= kProfileButtons; ++b) {
      const FunctionCode code = ButtonCode(m, p, b);
      if (const auto key = FireKeyOfCode(code, named))
        keys[static_cast<std::size_t>(*key - 1)].continuous = (code[1] & kContinueBit) != 0;
    }
  return keys;
}

FunctionCode FireKeyCode(const FireKeySetting& key) {
  // Only the low four bits of count - 1 are kept. Example: count 3, continuous, interval 300 gives
  // 06 92 01 2C.
  auto byte1 = static_cast<std::uint8_t>(0x10 + ((key.repeatCount - 1) & 0x0F));
  if (key.continuous) byte1 |= kContinueBit;
  const auto interval = static_cast<std::uint16_t>(key.delay);
  return FunctionCode(0x06, byte1, static_cast<std::uint8_t>(interval >> 8), static_cast<std::uint8_t>(interval & 0xFF));
}

FireKeyChange SettingFireKey(DeviceLink& link, ImageState& image, DeviceType icType,
                             FireKeyScreenState& state, const FireKeys& keys) {
  Mirror& m = image.ImageMirror;
  FireKeyChange change;
  // The buttons are recognised by the values held before the change.
  const FireKeys before = state.keys;
  for (const int p : {kOfficeProfile, kGameProfile})
    for (int b = 1; b <= kProfileButtons; ++b)
      if (const auto key = FireKeyOfCode(ButtonCode(m, p, b), before)) {
        StoreButtonCode(m, p, b, FireKeyCode(keys[static_cast<std::size_t>(*key - 1)]));
        ++change.buttons;
      }
  for (int k = 1; k <= kFireKeyCount; ++k) {
    const FireKeySetting& key = keys[static_cast<std::size_t>(k - 1)];
    m[image::FireKeyCountOffset(k)] = static_cast<std::uint8_t>(key.repeatCount - 1);
    WriteBe16(m, image::FireKeyTimeOffset(k), static_cast<std::uint16_t>(key.delay));
  }
  // state.keys is replaced after the buttons are rewritten but before the send, so it holds the
  // new values even when the send fails.
  state.keys = keys;
  if (HasConfigImage(icType)) {
    // The block is copied out of the mirror into the send buffer first, so the write carries the
    // counts and intervals just set.
    std::copy_n(m.begin() + image::kInfoBlock.first, image::kInfoBlock.size, image.infoSendBuffer.begin());
    change.sent = WriteProfilesAndInfoBlock(link, image);
  } else {
    change.sent = ReselectAfterProfileWrite(link, m);
  }
  return change;
}

std::string CorrectedRepeatText(std::string_view text) {
  return Clamped(text, 1, "2", kMaxRepeatCount, "15");
}

std::string LeftRepeatText(std::string_view text) {
  // Only an exact "1" is raised to "2" here; any other text goes through the typing rule.
  return text == "1" ? "2" : CorrectedRepeatText(text);
}

std::string CorrectedIntervalText(std::string_view text) {
  return Clamped(text, 1, "1", kMaxFireInterval, "4094");
}

std::string CorrectedTimeText(std::string_view text) {
  const auto value = NumberOf(text);
  // Only the top is clamped, so empty text or 0 passes through.
  if (value && *value > kMaxFireInterval) return "4094";
  return std::string(text);
}

int FireFrequencyEntry(std::uint8_t byte6) { return (byte6 & kFrequencyBits) >> 2; }
int FireTimesEntry(std::uint8_t byte6) { return byte6 & kTimesBits; }

bool WriteFireFrequency(DeviceLink& link, Mirror& m, int entry) {
  return WriteOptionBits(link, m, kFrequencyBits, 2, entry);
}

bool WriteFireTimes(DeviceLink& link, Mirror& m, int entry) {
  return WriteOptionBits(link, m, kTimesBits, 0, entry);
}

}  // namespace orvane
