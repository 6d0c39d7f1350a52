/*
 * Walks a HID report descriptor item by item and adds up, for each report kind and report id, the
 * bits that Input, Output and Feature main items contribute. ParseReportDescriptor decodes each
 * short item's prefix and little-endian data and passes the prefix, with its size bits removed, to
 * Parser::Apply. Long items are skipped whole. Apply tracks the current Report Size, Report Count
 * and Report ID, with a Push/Pop stack of that state, and adds size times count to the current id
 * on each main item. A truncated or rejected item stops the walk, after which Finish turns the
 * totals into byte lengths and id lists.
 */
#include "device/report_descriptor.h"

#include <algorithm>
#include <bitset>

namespace orvane {
namespace {

constexpr std::uint8_t kLongItemPrefix = 0xFE;
// Indexed by the prefix's low two bits; size code 3 means four data bytes, not three.
constexpr std::array<std::size_t, 4> kShortItemDataSizes = {0, 1, 2, 4};

// Item prefixes with the size bits masked off.
constexpr std::uint8_t kReportSizeItem = 0x74;
constexpr std::uint8_t kReportIdItem = 0x84;
constexpr std::uint8_t kReportCountItem = 0x94;
constexpr std::uint8_t kPushItem = 0xA4;
constexpr std::uint8_t kPopItem = 0xB4;

struct MainItem {
  std::uint8_t prefix;
  ReportKind kind;
};
// Main items that add Report Size × Report Count bits to a report. Other main items, such as
// Collection, fall through to Apply's default case.
constexpr std::array<MainItem, kReportKindCount> kMainItems = {{
    {0x80, ReportKind::kInput},
    {0x90, ReportKind::kOutput},
    {0xB0, ReportKind::kFeature},
}};

// A Push beyond this depth is rejected as malformed.
constexpr std::size_t kMaxPushDepth = 16;
// One slot per possible id byte. Slot 0 holds reports without ids, including main items that come
// before the first Report ID.
constexpr std::size_t kReportIdCount = 256;
// Largest bit count whose byte length, with an id byte, still fits 16 bits.
constexpr std::uint64_t kMaxReportBits = 65534ull * 8;

// The global items that decide a main item's bit count; Push saves all three and Pop restores all
// three.
struct GlobalState {
  std::uint32_t reportSize = 0;
  std::uint32_t reportCount = 0;
  std::uint8_t reportId = 0;
};

class Parser {
 public:
  // False when the item is malformed.
  bool Apply(std::uint8_t prefix, std::uint32_t value) {
    // Main items are tried first, so their prefixes never reach the switch.
    for (const MainItem& item : kMainItems) {
      if (item.prefix == prefix) {
        AddBits(item.kind);
        return true;
      }
    }
    switch (prefix) {
      case kReportSizeItem:
        state_.reportSize = value;
        return true;
      case kReportCountItem:
        state_.reportCount = value;
        return true;
      case kReportIdItem:
        // Ids must be 1..255. An accepted id also marks the descriptor as using ids.
        if (value == 0 || value >= kReportIdCount) return false;
        state_.reportId = static_cast<std::uint8_t>(value);
        usesReportIds_ = true;
        return true;
      case kPushItem:
        if (stack_.size() >= kMaxPushDepth) return false;
        stack_.push_back(state_);
        return true;
      case kPopItem:
        if (stack_.empty()) return false;
        state_ = stack_.back();
        stack_.pop_back();
        return true;
      default:
        return true;  // usage pages, logical ranges, local items, collections: no length
    }
  }

  // For each kind, takes the longest report over all present ids. Ids come out ascending because
  // the loop counts up, and id 0 is never listed.
  void Finish(ReportDescriptorSummary& summary) const {
    summary.usesReportIds = usesReportIds_;
    // The report id byte counts also where the descriptor has no ids (it is then 0), as the
    // lengths the mouse's tools compare with 8 have always counted it.
    constexpr std::uint64_t idBytes = 1;
    for (std::size_t kind = 0; kind < kReportKindCount; ++kind) {
      ReportKindSummary& out = summary.kinds[kind];
      std::uint64_t longest = 0;
      for (std::size_t id = 0; id < kReportIdCount; ++id) {
        if (!present_[kind][id]) continue;
        // Bits are rounded up to whole bytes, plus the id byte. For example, 56 bits give (56+7)/8
        // = 7 bytes, plus 1, so 8.
        longest = std::max(longest, (bits_[kind][id] + 7) / 8 + idBytes);
        if (id != 0) out.reportIds.push_back(static_cast<std::uint8_t>(id));
      }
      // Cannot exceed 16 bits: the bits are capped at 65534*8, giving at most 65534 + 1 = 65535.
      out.length = static_cast<std::uint16_t>(longest);
    }
  }

 private:
  void AddBits(ReportKind kind) {
    const std::uint64_t itemBits =
        static_cast<std::uint64_t>(state_.reportSize) * state_.reportCount;
    // Zero size or zero count adds nothing and leaves the id absent, so such items create no
    // report.
    if (itemBits == 0) return;
    const auto k = static_cast<std::size_t>(kind);
    std::uint64_t& total = bits_[k][state_.reportId];
    // Clamps both the item and the running sum so the total stays at or below kMaxReportBits
    // however many items pile up.
    total = std::min(kMaxReportBits, total + std::min(itemBits, kMaxReportBits));
    present_[k][state_.reportId] = true;
  }

  GlobalState state_;
  std::vector<GlobalState> stack_;
  bool usesReportIds_ = false;
  std::array<std::array<std::uint64_t, kReportIdCount>, kReportKindCount> bits_{};
  std::array<std::bitset<kReportIdCount>, kReportKindCount> present_{};
};

// Assembles up to four bytes, least significant first; a size of 0 yields 0.
std::uint32_t LittleEndianValue(const std::uint8_t* data, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(data[i]) << (8 * i);
  return value;
}

}  // namespace

ReportDescriptorSummary ParseReportDescriptor(std::span<const std::uint8_t> descriptor) {
  ReportDescriptorSummary summary;
  Parser parser;
  const std::size_t size = descriptor.size();
  std::size_t pos = 0;
  while (pos < size) {
    const std::uint8_t prefix = descriptor[pos];
    // Counts only the bytes after the prefix, so each check below is made before any data byte is
    // read.
    const std::size_t left = size - pos - 1;
    if (prefix == kLongItemPrefix) {
      // Long items: data size byte, tag byte, data. Nothing in them changes a length.
      if (left < 2 || left - 2 < descriptor[pos + 1]) {
        summary.complete = false;
        break;
      }
      // For example, a data size of 5 skips 3 + 5 = 8 bytes.
      pos += 3 + descriptor[pos + 1];
      continue;
    }
    const std::size_t dataSize = kShortItemDataSizes[prefix & 0x03];
    if (left < dataSize) {
      summary.complete = false;
      break;
    }
    const std::uint32_t value = LittleEndianValue(descriptor.data() + pos + 1, dataSize);
    // Strips the size bits, so for example 0x75 and 0x76 both reach Report Size.
    if (!parser.Apply(static_cast<std::uint8_t>(prefix & 0xFC), value)) {
      summary.complete = false;
      break;
    }
    pos += 1 + dataSize;
  }
  // After an early stop, pos still points at the failing item's prefix.
  summary.parsedBytes = pos;
  // Runs even after an early stop, so the summary keeps what the earlier items gave.
  parser.Finish(summary);
  return summary;
}

}  // namespace orvane
