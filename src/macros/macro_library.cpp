/*
 * Keeps the PC macro library as parallel arrays of names, bodies and lengths indexed by slot, plus
 * a count. The operations keep the macros packed in slots 0..count-1. New and ImportOne fill the
 * slot at the count, Delete shifts the later slots down, and the whole-file paths overlay raw
 * bytes and then repack. Lengths are never read from a file; they come from the body scan.
 */
#include "macros/macro_library.h"

#include <algorithm>

namespace orvane {

MacroLibrary MacroLibrary::FromFileBytes(std::span<const std::uint8_t> bytes) {
  MacroLibrary library;
  library.Overlay(bytes);
  library.Pack();
  return library;
}

std::string MacroLibrary::Name(std::size_t slot) const { return MacroNameText(names_.at(slot)); }

std::vector<std::string> MacroLibrary::Names() const {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count_; ++i) names.push_back(Name(i));
  return names;
}

// The decoded text is compared, so byte patterns that decode to the same text count as one name.
std::optional<std::size_t> MacroLibrary::Find(std::string_view name) const {
  for (std::size_t i = 0; i < count_; ++i)
    if (Name(i) == name) return i;
  return std::nullopt;
}

DecodedMacro MacroLibrary::Rows(std::size_t slot) const {
  if (slot >= count_) return {};
  return MacroBytesToRows(bodies_[slot], lengths_[slot]);
}

bool MacroLibrary::NameTaken(std::string_view name) const { return Find(name).has_value(); }

LibraryResult MacroLibrary::New(std::string_view name) {
  if (Full()) return LibraryResult::kFull;
  const auto bytes = MacroNameStrToUnicode(name);
  if (!bytes) return LibraryResult::kBadName;
  // The checks run in this order, so a full library reports kFull even for a bad or taken name.
  if (NameTaken(name)) return LibraryResult::kExists;
  // A new macro is empty, whatever an earlier import left in the slot.
  ClearSlot(count_);
  names_[count_] = *bytes;
  // Length 1 is a body holding only the end byte; the rest of the slot is zero after ClearSlot.
  lengths_[count_] = 1;
  ++count_;
  return LibraryResult::kDone;
}

LibraryResult MacroLibrary::Rename(std::size_t slot, std::string_view name) {
  if (slot >= count_) return LibraryResult::kNoSuchMacro;
  const auto bytes = MacroNameStrToUnicode(name);
  if (!bytes) return LibraryResult::kBadName;
  if (NameTaken(name)) return LibraryResult::kExists;
  names_[slot] = *bytes;
  return LibraryResult::kDone;
}

LibraryResult MacroLibrary::Delete(std::size_t slot) {
  if (slot >= count_) return LibraryResult::kNoSuchMacro;
  const auto from = static_cast<std::ptrdiff_t>(slot);
  // The later slots move down one; the last slot keeps a copy of its old contents until ClearSlot
  // below.
  std::move(names_.begin() + from + 1, names_.end(), names_.begin() + from);
  std::move(bodies_.begin() + from + 1, bodies_.end(), bodies_.begin() + from);
  std::move(lengths_.begin() + from + 1, lengths_.end(), lengths_.begin() + from);
  ClearSlot(kLibrarySlots - 1);
  --count_;
  return LibraryResult::kDone;
}

LibraryResult MacroLibrary::StoreBody(std::size_t slot, const CompiledMacro& compiled) {
  if (slot >= count_) return LibraryResult::kNoSuchMacro;
  // A length of 0 or above 256 cannot describe a body; bytes past the length in compiled.body are
  // stored as given.
  if (compiled.length == 0 || compiled.length > kMacroBodySize) return LibraryResult::kBadRows;
  bodies_[slot] = compiled.body;
  lengths_[slot] = compiled.length;
  return LibraryResult::kDone;
}

LibraryResult MacroLibrary::ImportOne(std::span<const std::uint8_t> file) {
  if (Full()) return LibraryResult::kFull;
  MacroRecord record{};
  // A short file is zero-padded to 272 bytes and bytes past 272 are ignored, so a file holding
  // only a name gives an empty body of length 1.
  std::copy_n(file.begin(), std::min(file.size(), record.size()), record.begin());
  const std::span<const std::uint8_t, kMacroNameSize> name(record.data(), kMacroNameSize);
  if (!LibraryNamePresent(name)) return LibraryResult::kNotAMacroFile;
  if (NameTaken(MacroNameText(name))) return LibraryResult::kExists;
  std::copy_n(record.begin(), kMacroNameSize, names_[count_].begin());
  std::copy_n(record.begin() + kMacroNameSize, kMacroBodySize, bodies_[count_].begin());
  lengths_[count_] = static_cast<std::uint16_t>(ScanMacroBody(bodies_[count_]).length);
  ++count_;
  return LibraryResult::kDone;
}

MacroRecord MacroLibrary::ExportOne(std::size_t slot) const {
  MacroRecord record{};
  std::copy(names_.at(slot).begin(), names_.at(slot).end(), record.begin());
  std::copy(bodies_.at(slot).begin(), bodies_.at(slot).end(), record.begin() + kMacroNameSize);
  return record;
}

LibraryResult MacroLibrary::ImportAll(std::span<const std::uint8_t> file) {
  if (file.empty()) return LibraryResult::kNotAMacroFile;
  Overlay(file);
  Pack();
  return LibraryResult::kDone;
}

std::vector<std::uint8_t> MacroLibrary::FileBytes() const {
  // Every slot is written, empty ones included, so the file is always 27,200 bytes; lengths are
  // not saved.
  std::vector<std::uint8_t> bytes(kLibraryFileSize);
  for (std::size_t i = 0; i < kLibrarySlots; ++i) {
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(i * kMacroRecordSize);
    std::copy(names_[i].begin(), names_[i].end(), at);
    std::copy(bodies_[i].begin(), bodies_[i].end(), at + kMacroNameSize);
  }
  return bytes;
}

void MacroLibrary::Overlay(std::span<const std::uint8_t> bytes) {
  const std::size_t n = std::min(bytes.size(), kLibraryFileSize);
  for (std::size_t at = 0; at < n; ++at) {
    // File byte 290, for example, is slot 1 at record offset 18, which is body byte 2.
    const std::size_t slot = at / kMacroRecordSize, inRecord = at % kMacroRecordSize;
    if (inRecord < kMacroNameSize) names_[slot][inRecord] = bytes[at];
    else bodies_[slot][inRecord - kMacroNameSize] = bytes[at];
  }
}

void MacroLibrary::Pack() {
  // A stable partition: the macros keep their order, and the bytes of empty slots are kept
  // behind them.
  std::array<std::size_t, kLibrarySlots> order{};
  std::size_t next = 0;
  // Two passes: first the indices of present slots, then those of empty slots, each in ascending
  // order.
  for (const bool present : {true, false})
    for (std::size_t i = 0; i < kLibrarySlots; ++i)
      if (LibraryNamePresent(names_[i]) == present) order[next++] = i;
  // Copies let each slot be read from its old position while the arrays are overwritten.
  const auto names = names_;
  const auto bodies = bodies_;
  count_ = 0;
  for (std::size_t i = 0; i < kLibrarySlots; ++i) {
    names_[i] = names[order[i]];
    bodies_[i] = bodies[order[i]];
    const bool present = LibraryNamePresent(names_[i]);
    // Empty slots get length 0, so Length() tells them apart from empty macros, which scan to 1.
    lengths_[i] = present ? static_cast<std::uint16_t>(ScanMacroBody(bodies_[i]).length) : 0;
    if (present) ++count_;
  }
}

void MacroLibrary::ClearSlot(std::size_t slot) {
  names_[slot].fill(0);
  bodies_[slot].fill(0);
  lengths_[slot] = 0;
}

}  // namespace orvane
