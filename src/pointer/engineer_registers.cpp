/*
 * Holds the engineer page's register fields, one hex edit per image byte from 9 to 41, and the
 * rules for their text and sending. Compile-time checks tie the table to the image, so a field's
 * index follows its byte's order. Typed text is filtered to hex and capped at one byte. A value is
 * shown as two upper-case hex digits and sent as a one-byte write through WriteField.
 */
#include "pointer/engineer_registers.h"

#include <array>

#include "image/write_back.h"
#include "pointer/number_fields.h"

namespace orvane {

namespace {

constexpr RegisterField kFields[] = {
    {9, "edt_Avg_lb_lq", "Smth_Misc:"},
    {10, "edt_Avg_hb_lq", "Avg_Diff_Thr_AE:"},
    {11, "edt_Avg_tg_lq", "Rpt_Thr:"},
    {12, "edt_Avg_lb", "Squal_Avg_downscale:"},
    {13, "edt_Avg_hb", "SrchRgDlt_Thr:"},
    {14, "edt_Avg_tg", "Frame_Period:"},
    {15, "edt_MiscBitCfg", "MiscBitCfg:"},
    {16, "edt_HSqDcrDiv_LSqDcrDiv", "HSqDcrDiv_LSqDcrDiv:"},
    {17, "edt_LfBpsShlThr", "LfBpsShlThr:"},
    {18, "edt_LfHfsqThr", "LfHfsqThr:"},
    {19, "edt_CrpThrGain1Sql", "CrpThrGain1Sql:"},
    {20, "edt_CrpThrGain1Sqh", "CrpThrGain1Sqh:"},
    {21, "edt_CrpThrGain2Sql", "CrpThrGain2Sql:"},
    {22, "edt_CrpThrGain2Sqh", "CrpThrGain2Sqh:"},
    {23, "edt_CrpThrGain4Sql", "CrpThrGain4Sql:"},
    {24, "edt_CrpThrGain4Sqh", "CrpThrGain4Sqh:"},
    {25, "edt_CrpThrGain8Sqx", "CrpThrGain8Sqx:"},
    {26, "edt_BpGainThr_LandThrWeight", "LiftLandThrWeight:"},
    {27, "edt_CrpCntThr_LftBpsGainThr", "CrpCntThr_LftBpsGainThr:"},
    {28, "edt_HsqCorBit_LsqCorBit", "HsqCorBit_LsqCorBit:"},
    {29, "edt_LftCorBitAvgThr", "LftCorBitAvgThr:"},
    {30, "edt_SubpixCorBit_MaxGain", "SubpixCorBit_MaxGain:"},
    {31, "edt_MaxShut", "MaxShut:"},
    {32, "edt_LandCntThr", "LandCntThr:"},
    {33, "edt_LiftCntThr", "LiftCntThr:"},
    {34, "edt_CorBitHfsqThr", "CorBitHfsqThr:"},
    {35, "edt_illumXledAvgThr", "illumXledAvgThr:"},
    {36, "edt_BpHfsqThr", "BpHfsqThr:"},
    {37, "edt_HgLsqCorBit_LgLsqCorBit", "HgLsqCorBit_LgLsqCorBit:"},
    {38, "edt_HgLsqThr", "HgLsqThr:"},
    {39, "edt_Misc_G8CorBit", "SrchRgDlt_G8CorBit:"},
    {image::kLedInit0, "edt_LEDInit0", "LED Init0:"},
    {image::kLedInit1, "edt_LEDInit1", "LED Init1:"},
};
static_assert(std::size(kFields) == kRegisterFieldCount);

// Offsets must rise by one from the first sensor register with no gaps, and the entry just after
// the sensor registers must be LED Init0, so SensorRegisterFields ends where the LED fields begin.
constexpr bool FieldsFollowTheImage() {
  for (std::size_t i = 0; i < std::size(kFields); ++i)
    if (kFields[i].offset != image::kSensorRegisters.first + i) return false;
  return kFields[image::kSensorRegisters.size].offset == image::kLedInit0;
}
static_assert(FieldsFollowTheImage(), "one field per byte 9..41, in image order");

constexpr std::uint8_t kLargestByte = 0xFF;

}  // namespace

std::span<const RegisterField> RegisterFields() { return kFields; }

// Takes the first kSensorRegisters.size fields and leaves out the LED Init0 and LED Init1 entries
// that follow them.
std::span<const RegisterField> SensorRegisterFields() {
  return std::span<const RegisterField>(kFields).first(image::kSensorRegisters.size);
}

// A linear search by exact control name; null when no field has that name.
const RegisterField* FindRegisterField(std::string_view control) {
  for (const RegisterField& f : kFields)
    if (f.control == control) return &f;
  return nullptr;
}

// Typed text is first filtered to hex characters; an empty result comes back with no value.
RegisterEdit EditRegisterText(std::string_view typed) {
  RegisterEdit edit{FilteredFieldText(typed, FieldBase::kHex), std::nullopt};
  if (edit.text.empty()) return edit;
  // Text that FieldValue cannot read falls back to kFieldValueCeiling and then goes through the
  // same cap as any other value.
  const std::uint32_t value = FieldValue(edit.text, FieldBase::kHex).value_or(kFieldValueCeiling);
  // Any value over 0xFF is capped; for example, "1A3" (419) becomes the text "FF" and the value
  // 255.
  if (value > kLargestByte) {
    edit.text = "FF";
    edit.value = kLargestByte;
  } else {
    edit.value = static_cast<std::uint8_t>(value);
  }
  return edit;
}

std::string RegisterText(std::uint8_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // High nibble, then low nibble, always two digits: 10 gives "0A" and 200 gives "C8".
  return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

// The value fills the whole byte; there are no bits to keep here, unlike the option lists, which
// send through the same WriteField.
bool SendRegister(DeviceLink& link, Mirror& mirror, const RegisterField& field, std::uint8_t value) {
  const std::array<std::uint8_t, 1> byte{value};
  return WriteField(link, mirror, field.offset, byte);
}

}  // namespace orvane
