// The register fields and the hex and decimal number fields under them: the table, what a
// typed text becomes and sends, and the byte reaching the mouse.

#include "pointer/engineer_registers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "device/sim_fixture.h"
#include "image/checksum.h"
#include "pointer/number_fields.h"

namespace orvane {
namespace {

using testing::SimStack;
using testing::Writes;

// Covers both bases for reading, showing and filtering texts. An empty text reads as 0 and leading
// zeros add nothing ("0010" is 0x10). A text too large for 32 bits saturates at kFieldValueCeiling
// rather than wrapping. Any character outside the base makes the whole text invalid, and in
// decimal that includes a minus sign.
TEST(NumberFields, ValuesTextsAndFilters) {
  struct Case {
    const char* text;
    FieldBase base;
    std::optional<std::uint32_t> value;
  } values[] = {
      {"", FieldBase::kHex, 0},
      {"ff", FieldBase::kHex, 0xFF},
      {"1FF", FieldBase::kHex, 0x1FF},
      {"0010", FieldBase::kHex, 0x10},
      {"FFFFFFFFFF", FieldBase::kHex, kFieldValueCeiling},  // stops, never wraps to a small value
      {"1G", FieldBase::kHex, std::nullopt},
      {"12", FieldBase::kDecimal, 12},
      {"1A", FieldBase::kDecimal, std::nullopt},
      {"-1", FieldBase::kDecimal, std::nullopt},
      {"99999999999", FieldBase::kDecimal, kFieldValueCeiling},
  };
  // Streaming c.text into the failure message names the case that failed, since the loop hides
  // which row it was.
  for (const Case& c : values) EXPECT_EQ(FieldValue(c.text, c.base), c.value) << c.text;

  // Zero and a negative value both show as an empty text, so a zero field and a cleared field look
  // the same. Hex comes back upper case with no padding: 15 shows as "F".
  EXPECT_EQ(FieldText(0, FieldBase::kHex), "");
  EXPECT_EQ(FieldText(-5, FieldBase::kDecimal), "");
  EXPECT_EQ(FieldText(15, FieldBase::kHex), "F");
  EXPECT_EQ(FieldText(0x1A2B, FieldBase::kHex), "1A2B");
  EXPECT_EQ(FieldText(255, FieldBase::kDecimal), "255");

  // Filtering keeps only the base's digits, in their order, and drops everything else. "0x1g-Fz"
  // keeps 0, 1 and F to give "01F", and in decimal " 2a5 " keeps "25".
  EXPECT_EQ(FilteredFieldText("0x1g-Fz", FieldBase::kHex), "01F");
  EXPECT_EQ(FilteredFieldText(" 2a5 ", FieldBase::kDecimal), "25");
}

TEST(RegisterFields, OneFieldPerByteWithItsOwnName) {
  ASSERT_EQ(RegisterFields().size(), kRegisterFieldCount);
  ASSERT_EQ(SensorRegisterFields().size(), image::kSensorRegisters.size);
  std::set<std::string_view> names;
  for (const RegisterField& f : RegisterFields()) {
    names.insert(f.control);
    // The lookup must hand back the table's own entry, so the addresses compare equal.
    EXPECT_EQ(FindRegisterField(f.control), &f);
    EXPECT_FALSE(f.label.empty());
  }
  // A duplicate control name would shrink the set, so an equal size proves every name is distinct.
  EXPECT_EQ(names.size(), kRegisterFieldCount);
  EXPECT_EQ(FindRegisterField("edt_MaxShut")->offset, 31u);
  EXPECT_EQ(FindRegisterField("edt_LEDInit1")->offset, image::kLedInit1);
  // A name missing from the table gives nullptr.
  EXPECT_EQ(FindRegisterField("edt_VID"), nullptr);
}

// A register takes one byte, so any typed value above 255 shows and sends FF, even one far beyond
// 32 bits. Text in range keeps its case and leading zeros as typed. An empty text, or one filtered
// down to nothing, sends no byte.
TEST(RegisterFields, TypedTextAndTheByteItSends) {
  struct Case {
    const char* typed;
    const char* shown;
    std::optional<std::uint8_t> sent;
  } cases[] = {
      {"1FF", "FF", 0xFF},           // above 255
      {"100", "FF", 0xFF},
      {"FFFFFFFFFFFF", "FF", 0xFF},  // far above, no wrap
      {"0f", "0f", 0x0F},
      {"0", "0", 0x00},
      {"a1", "a1", 0xA1},
      {"x4-5", "45", 0x45},  // pasted text keeps its hex digits
      {"", "", std::nullopt},  // emptied to type anew: nothing sent
      {"zz", "", std::nullopt},
  };
  for (const Case& c : cases) {
    const RegisterEdit edit = EditRegisterText(c.typed);
    EXPECT_EQ(edit.text, c.shown) << c.typed;
    EXPECT_EQ(edit.value, c.sent) << c.typed;
  }
  // Unlike the typed text, RegisterText is always two upper-case digits with a leading zero.
  EXPECT_EQ(RegisterText(0x0F), "0F");
  EXPECT_EQ(RegisterText(0xA0), "A0");
}

TEST(RegisterFields, AFieldSendsItsByteAndTheChecksum) {
  SimStack s;
  // The device must be found before anything is sent. Clearing the trace afterwards leaves only
  // these sends in Writes(s).
  ASSERT_TRUE(s.session.ReFindDev());
  s.trace.Clear();
  Mirror& m = s.session.State().ImageMirror;
  // "1FF" is clamped to 0xFF before SendRegister sees it.
  const RegisterEdit edit = EditRegisterText("1FF");
  ASSERT_TRUE(edit.value);
  ASSERT_TRUE(SendRegister(s.link, m, *FindRegisterField("edt_MaxShut"), *edit.value));
  ASSERT_TRUE(SendRegister(s.link, m, *FindRegisterField("edt_LEDInit0"), 0x12));
  // Each byte write is followed by its own A3 write for the checksum. edt_MaxShut sits at offset
  // 31 (0x1F) and edt_LEDInit0 at 0x28 (40).
  EXPECT_EQ(Writes(s), (std::vector<std::string>{"1F=FF", "A3", "28=12", "A3"}));
  const Image mouse = s.sim.Image();
  EXPECT_EQ(mouse[31], 0xFF);
  EXPECT_EQ(mouse[40], 0x12);
  // The mouse's own image must hold both bytes and a vendor checksum that matches them.
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kVendorSection));
}

}  // namespace
}  // namespace orvane
