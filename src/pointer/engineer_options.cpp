/*
 * Serves the engineer page's option lists from the shared controller option table, leaving out the
 * report rate list. It finds lists by control name, maps an image byte's bits to and from list
 * entries, matches entry texts loosely, and sends a chosen entry as a one-byte write through
 * WriteField.
 */
#include "pointer/engineer_options.h"

#include <array>
#include <cctype>
#include <string>

#include "image/write_back.h"

namespace orvane {

namespace {

// The report rate shares byte 4 with the IC type, but a change of it restarts the mouse.
constexpr std::string_view kReportRateList = "cb_RepRate";

// An entry below 0 or past the list's end counts as no entry.
bool HasEntry(const OptionField& list, int entry) {
  return entry >= 0 && static_cast<std::size_t>(entry) < list.entries.size();
}

// The text as it is compared: lower case, without blanks and degree signs.
std::string Folded(std::string_view text) {
  // The degree sign's two UTF-8 bytes are skipped together as one sign.
  constexpr std::string_view kDegree = "\xC2\xB0";
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, kDegree.size()) == kDegree) {
      i += kDegree.size() - 1;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    // Only the space character is dropped, and every other byte goes through std::tolower; "0 °C"
    // folds to "0c".
    if (c != ' ') out += static_cast<char>(std::tolower(c));
  }
  return out;
}

}  // namespace

std::vector<const OptionField*> EngineerOptionLists() {
  std::vector<const OptionField*> lists;
  for (const OptionField& f : OptionFields())
    if (f.control != kReportRateList) lists.push_back(&f);
  return lists;
}

const OptionField* FindEngineerOptionList(std::string_view control) {
  return control == kReportRateList ? nullptr : FindOptionField(control);
}

std::optional<int> EntryOfByte(const OptionField& list, std::uint8_t byte) {
  // A negative result from EntryFor means no entry writes these bits.
  const int entry = list.EntryFor(list.ValueIn(byte));
  if (entry < 0) return std::nullopt;
  return entry;
}

std::uint8_t WithEntry(const OptionField& list, std::uint8_t byte, int entry) {
  if (!HasEntry(list, entry)) return byte;
  return list.WithValue(byte, list.entries[static_cast<std::size_t>(entry)].value);
}

std::optional<int> FindOptionEntry(const OptionField& list, std::string_view text) {
  const std::string wanted = Folded(text);
  for (std::size_t i = 0; i < list.entries.size(); ++i)
    if (!wanted.empty() && Folded(list.entries[i].text) == wanted) return static_cast<int>(i);
  return std::nullopt;
}

bool SendOption(DeviceLink& link, Mirror& mirror, std::string_view control, int entry) {
  const OptionField* list = FindEngineerOptionList(control);
  if (!list || !HasEntry(*list, entry)) return false;
  // Only the list's bits of the mirror's current byte change before the whole byte is written.
  const std::array<std::uint8_t, 1> byte{WithEntry(*list, mirror[list->offset], entry)};
  return WriteField(link, mirror, list->offset, byte);
}

}  // namespace orvane
