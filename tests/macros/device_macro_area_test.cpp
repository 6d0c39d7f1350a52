// The mouse's macro area taken apart into its tables and packed again: where the parse ends,
// the addresses, and the 512-byte limit.

#include "macros/device_macro_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macro_area_support.h"

namespace orvane {
namespace {

using namespace orvane::testing;
using Names = std::vector<std::string>;

// Collects the addresses of the present slots in slot order. Empty slots are skipped, so the
// result is shorter than slots when some slots are unused.
std::vector<int> Addresses(const DeviceMacroTables& t) {
  std::vector<int> out;
  for (const DeviceMacroRecord& r : t.slots)
    if (r.Present()) out.push_back(r.address);
  return out;
}

TEST(DeviceMacroArea, TheParseEndsWhereTheRecordsEnd) {
  // Each record takes its body plus 16 bytes: ten is 26, twenty 36 and thirty 46. The addresses
  // therefore run 0x200, 0x21A (0x200+26) and 0x23E (0x21A+36), and the total is 108.
  const Bytes ten = NamedRecord("ten", BodyOfLength(10)), twenty = NamedRecord("twenty", BodyOfLength(20)),
              thirty = NamedRecord("thirty", BodyOfLength(30));
  // Parsing stops at this record, so twenty after it is never reached and the total stays at ten's
  // 26.
  Bytes badBody = NamedRecord("bad", {0x82, 0x04, 0x77, 0x00});
  Bytes ffName = NamedRecord("x", BodyOfLength(3));
  // An 0xFF in the second byte of the record ends the list there.
  ffName[1] = 0xFF;
  // 272 + 228 bytes: the next name starts at area offset 500 and would cross 1007.
  const Bytes big = NamedRecord("big", BodyOfLength(256)), fill = NamedRecord("fill", BodyOfLength(212));
  // A last body that runs to the end of the area without its end byte.
  Bytes runsOut = NamedRecord("runs", Bytes(200, 0xA1));
  struct Case {
    const char* name;
    Bytes area;
    Names names;
    std::vector<int> addresses;
    int total;
  } cases[] = {
      {"erased mouse", Bytes(kMacroAreaSize, 0xFF), {}, {}, 0},
      {"empty area", Bytes(kMacroAreaSize, 0x00), {}, {}, 0},
      {"three records", AreaOf({ten, twenty, thirty}), {"ten", "twenty", "thirty"}, {0x200, 0x21A, 0x23E}, 108},
      {"an empty macro is 17 bytes", AreaOf({NamedRecord("e", {0x00}), ten}), {"e", "ten"}, {0x200, 0x211}, 43},
      {"a name with FF ends the list", AreaOf({ten, ffName, twenty}, 0xFF), {"ten"}, {0x200}, 26},
      {"a body with no opcode ends the parse", AreaOf({ten, badBody, twenty}), {"ten"}, {0x200}, 26},
      {"a record crossing the end", AreaOf({big, fill, NamedRecord("late", BodyOfLength(2))}), {"big", "fill"},
       {0x200, 0x310}, 500},
      {"a body that runs out", AreaOf({big, runsOut}, 0xA1), {"big"}, {0x200}, 272},
  };
  // Each parse is checked for names, addresses and total, and CheckMacroLenQuill must report that
  // same total.
  for (const Case& c : cases) {
    const DeviceMacroTables t = ParseMacroArea(c.area);
    EXPECT_EQ(t.Names(), c.names) << c.name;
    EXPECT_EQ(Addresses(t), c.addresses) << c.name;
    EXPECT_EQ(t.total, c.total) << c.name;
    EXPECT_EQ(CheckMacroLenQuill(t), c.total) << c.name;
  }
  // A span shorter than the area is read as far as it goes.
  const Bytes area = AreaOf({ten, twenty});
  // 40 bytes hold ten (26 bytes) but not all of twenty (36 bytes).
  EXPECT_EQ(ParseMacroArea(std::span(area).first(40)).Names(), (Names{"ten"}));
}

TEST(DeviceMacroArea, PackingMovesTheRecordsTogether) {
  const Bytes ten = NamedRecord("ten", BodyOfLength(10)), twenty = NamedRecord("twenty", BodyOfLength(20)),
              thirty = NamedRecord("thirty", BodyOfLength(30));
  std::array<std::uint8_t, kMacroAreaSize> area{};
  const Bytes original = AreaOf({ten, twenty, thirty}, 0x5A);
  std::copy(original.begin(), original.end(), area.begin());
  DeviceMacroTables t = ParseMacroArea(area);
  // Clearing slot 0 drops ten. Packing then moves twenty to 0x200, places thirty after it and
  // zeroes everything that follows.
  t.slots[0] = {};
  ASSERT_TRUE(PackMacroArea(t, area));
  EXPECT_EQ(Bytes(area.begin(), area.end()), AreaOf({twenty, thirty})) << "the rest of the area is zero";
  EXPECT_EQ(ParseMacroArea(area).Names(), (Names{"twenty", "thirty"}));
  EXPECT_EQ(ParseMacroArea(area).slots[1].address, 0x224) << "0x200 + the 36 bytes of the first record";

  // Records of more than 512 bytes together are not packed.
  DeviceMacroTables over = ParseMacroArea(area);
  // twenty (36) plus thirty (46) plus two copies of big (272 each) come to 626 bytes, which is
  // over 512, so packing is refused and the area is left untouched.
  over.slots[2] = over.slots[3] = ParseMacroArea(AreaOf({NamedRecord("big", BodyOfLength(256))})).slots[0];
  const auto before = area;
  EXPECT_FALSE(PackMacroArea(over, area));
  EXPECT_EQ(area, before);
}

TEST(DeviceMacroArea, SlotsAsButtonNamingSeesThem) {
  const DeviceMacroTables t = ParseMacroArea(AreaOf({NamedRecord("a", BodyOfLength(4)), NamedRecord("b", {0x00})}));
  const auto slots = DeviceMacroSlots(t);
  EXPECT_TRUE(slots[0].used && slots[0].address == 0x200 && slots[0].name == "a");
  // a is 4 + 16 = 20 bytes, so b starts at 0x214; an unused slot reports address 0.
  EXPECT_TRUE(slots[1].used && slots[1].address == 0x214 && slots[1].name == "b");
  EXPECT_FALSE(slots[2].used);
  EXPECT_EQ(slots[2].address, 0);
  EXPECT_TRUE(t.Rows(1).rows.empty()) << "a 17-byte record shows no rows";
  EXPECT_EQ(t.Rows(0).rows, (Names{"00", "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021", "1 LeftKey CODE:00A1"}));
}

}  // namespace
}  // namespace orvane
