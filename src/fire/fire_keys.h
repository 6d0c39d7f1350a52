#pragma once
// The three fire keys. Their repeat counts and intervals live in the info block (292..300);
// a button bound to one carries 06, 0x10 + repeat count - 1 (+ 0x80 to keep firing while
// held), interval high, interval low, and is recognised by its count and interval alone.
// The continue flag lives only in the codes and in the screens' check boxes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "buttons/function_catalogue.h"
#include "buttons/function_code.h"
#include "device/device_link.h"
#include "image/device_types.h"
#include "image/image_state.h"

namespace orvane {

using FireKeys = std::array<FireKeySetting, kFireKeyCount>;

inline constexpr int kMaxRepeatCount = 15;
inline constexpr int kMaxFireInterval = 4094;

// What the screens hold beside the image: the repeat count and interval each key's buttons
// are recognised by, and each key's continue box.
struct FireKeyScreenState {
  FireKeys keys{};
  // A continue toggle of the fire-key panel is being sent: naming leaves the boxes alone.
  bool toggleInProgress = false;
};

// Key n (1..3) as the info block holds it: repeat count = count byte + 1.
FireKeySetting FireKeyOfBlock(const Mirror& m, int key);
// The screens' fire keys after an image is shown: each key's count and interval from the
// block; its continue box from the last button of profile 1, then profile 2, that carries
// the key, cleared when none does.
FireKeys FireKeysOfImage(const Mirror& m);

// The code a button bound to the key gets.
FunctionCode FireKeyCode(const FireKeySetting& key);

struct FireKeyChange {
  int buttons = 0;    // button codes rewritten
  bool sent = false;  // everything reached the mouse
};
// Takes the three keys' new settings: the buttons named after a key by the values held so far
// (`state.keys`) get the key's new code, the info block its counts and intervals, and the
// held values become the new ones. Then the profiles and the info block are written (on mice
// that keep an image) and the mouse re-selects its profile.
FireKeyChange SettingFireKey(DeviceLink& link, ImageState& image, DeviceType icType,
                             FireKeyScreenState& state, const FireKeys& keys);

// ---- What the fire-key panel's fields accept ----

// The repeat field while typing: empty or 0 becomes "2", above 15 "15".
std::string CorrectedRepeatText(std::string_view text);
// The repeat field when it is left: 1 becomes "2".
std::string LeftRepeatText(std::string_view text);
// The interval field: empty or 0 becomes "1", above 4094 "4094".
std::string CorrectedIntervalText(std::string_view text);
// The engineer page's time field: above 4094 becomes "4094".
std::string CorrectedTimeText(std::string_view text);

// ---- The global fire options, in image byte 6 ----

inline constexpr std::array<std::string_view, 4> kFireFrequencyEntries{"Random", "3Hz", "4Hz", "5Hz"};
inline constexpr std::array<std::string_view, 4> kFireTimesEntries{"Continue", "4 times", "3 times", "2 times"};
int FireFrequencyEntry(std::uint8_t byte6);  // bits 3-2
int FireTimesEntry(std::uint8_t byte6);      // bits 1-0
bool WriteFireFrequency(DeviceLink& link, Mirror& m, int entry);
bool WriteFireTimes(DeviceLink& link, Mirror& m, int entry);

}  // namespace orvane
