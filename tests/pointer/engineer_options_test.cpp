// The engineer page's option lists: which lists there are, what each shows for a byte, the
// byte a choice gives, the entry a typed name finds, and what a choice sends to the mouse.

#include "pointer/engineer_options.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "device/sim_fixture.h"
#include "image/checksum.h"

namespace orvane {
namespace {

using testing::SimStack;
using testing::Writes;

TEST(EngineerOptions, TwentyOneListsWithoutTheReportRate) {
  const auto lists = EngineerOptionLists();
  ASSERT_EQ(lists.size(), kEngineerOptionListCount);
  std::set<std::string_view> names;
  for (const OptionField* list : lists) {
    names.insert(list->control);
    EXPECT_EQ(FindEngineerOptionList(list->control), list);
  }
  EXPECT_EQ(names.size(), kEngineerOptionListCount);
  // The rate restarts the mouse: it has an operation of its own.
  EXPECT_EQ(FindEngineerOptionList("cb_RepRate"), nullptr);
  EXPECT_EQ(FindEngineerOptionList("cb_Nothing"), nullptr);
}

// Every entry of every list, over bytes with all, none and some bits set: the byte it gives
// shows that entry again, keeps every bit outside the list, and its text finds it.
TEST(EngineerOptions, EveryEntryRoundTrips) {
  for (const OptionField* list : EngineerOptionLists()) {
    for (int entry = 0; entry < static_cast<int>(list->entries.size()); ++entry) {
      for (const std::uint8_t byte : {0x00, 0xFF, 0xA5}) {
        const std::uint8_t with = WithEntry(*list, byte, entry);
        EXPECT_EQ(EntryOfByte(*list, with), entry) << list->control << " entry " << entry;
        EXPECT_EQ(with & ~list->Mask(), byte & ~list->Mask()) << list->control;
      }
      EXPECT_EQ(FindOptionEntry(*list, list->entries[static_cast<std::size_t>(entry)].text), entry)
          << list->control << " " << list->entries[static_cast<std::size_t>(entry)].text;
    }
    EXPECT_EQ(WithEntry(*list, 0x5A, static_cast<int>(list->entries.size())), 0x5A) << "no such entry";
    EXPECT_EQ(WithEntry(*list, 0x5A, -1), 0x5A);
  }
}

TEST(EngineerOptions, WhatAListShowsAndFinds) {
  struct Case {
    const char* control;
    std::uint8_t byte;
    std::optional<int> shown;
  } shows[] = {
      {"cb_CPIIndication", 0x00, 0},  // 0 and 1 are both "No Indication"
      {"cb_CPIIndication", 0x10, 0},
      {"cb_CPIIndication", 0x20, 1},
      {"cb_Package", 0x40, std::nullopt},  // value 1: no entry writes it
      {"cb_CPILevel", 0x0D, 1},            // "4th"
      {"cb_CPIPrescaleSel", 0x7F, 0},      // "1.00x" is 3
      {"cb_EFTrelyNAK", 0xAF, 1},
  };
  for (const Case& c : shows) EXPECT_EQ(EntryOfByte(*FindEngineerOptionList(c.control), c.byte), c.shown) << c.control;

  struct Find {
    const char* control;
    const char* text;
    std::optional<int> entry;
  } finds[] = {
      {"cb_CPIIndication", "fade", 1},  // the entry is "Fade " with a blank
      {"cb_SensorRotation", "0", 3},    // "0 °"
      {"cb_SensorRotation", "0\xC2\xB0", 3},
      {"cb_SensorRotation", "270", 0},
      {"cb_FireKeyCount", "4 TIMES", 1},
      {"cb_CPILevel", "5th", std::nullopt},
      {"cb_CPILevel", "", std::nullopt},
      {"cb_CPILevel", "  ", std::nullopt},
  };
  for (const Find& f : finds) EXPECT_EQ(FindOptionEntry(*FindEngineerOptionList(f.control), f.text), f.entry) << f.text;
}

using SendOptionTest = testing::ReadMouseTest;

TEST_F(SendOptionTest, AChoiceSendsTheWholeByteWithTheOtherBitsKept) {
  struct Case {
    const char* control;
    const char* entry;
    std::size_t offset;
    std::uint8_t before, after;
    const char* write;
  } cases[] = {
      {"cb_CPILevel", "4th", 5, 0x0F, 0x0D, "05=0D"},
      {"cb_CPIPrescaleSel", "1.25x", 6, 0x7F, 0x6F, "06=6F"},
      {"cb_ICType", "Wren", 4, 0xFF, 0x3F, "04=3F"},
      {"cb_LEDCtrl0", "open drain", 7, 0x7F, 0x7F, "07=7F"},  // already so: sent all the same
      {"cb_ProfileLEDFlash", "Disable", 8, 0xAF, 0xAE, "08=AE"},
  };
  for (const Case& c : cases) {
    s.trace.Clear();
    ASSERT_EQ(m()[c.offset], c.before) << c.control;
    const OptionField* list = FindEngineerOptionList(c.control);
    ASSERT_TRUE(SendOption(s.link, m(), c.control, *FindOptionEntry(*list, c.entry))) << c.control;
    EXPECT_EQ(Writes(s), (std::vector<std::string>{c.write, "A3"})) << c.control;
    EXPECT_EQ(m()[c.offset], c.after);
    const Image mouse = s.sim.Image();
    EXPECT_EQ(mouse[c.offset], c.after);
    EXPECT_TRUE(SectionChecksumValid(mouse, image::kVendorSection));
  }
}

TEST_F(SendOptionTest, UnknownListsAndEntriesSendNothing) {
  const Mirror before = m();
  EXPECT_FALSE(SendOption(s.link, m(), "cb_RepRate", 0));
  EXPECT_FALSE(SendOption(s.link, m(), "cb_Unknown", 0));
  EXPECT_FALSE(SendOption(s.link, m(), "cb_CPILevel", 4));
  EXPECT_FALSE(SendOption(s.link, m(), "cb_CPILevel", -1));
  EXPECT_TRUE(Writes(s).empty());
  EXPECT_EQ(m(), before);
}

TEST_F(SendOptionTest, AWriteTheMouseDidNotTakeIsAFailure) {
  s.sim.AddFault(FailSendsFrom(s.sim.SetFeatureCount() + 1));
  EXPECT_FALSE(SendOption(s.link, m(), "cb_CPILevel", 1));
}

}  // namespace
}  // namespace orvane
