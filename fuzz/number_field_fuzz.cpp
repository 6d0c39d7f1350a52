// Text of any bytes typed or pasted into the engineer page's number fields, the XData fields,
// the USB id fields and the USB string: no crash, every value in its range, and what a value
// shows reads back as that value.
//
// Input: the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "image/image_layout.h"
#include "pointer/engineer_registers.h"
#include "pointer/number_fields.h"
#include "pointer/usb_identity.h"
#include "pointer/xdata_access.h"

namespace {

using namespace orvane;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckBase(std::string_view text, FieldBase base) {
  const std::string filtered = FilteredFieldText(text, base);
  Check(filtered.size() <= text.size());
  const auto value = FieldValue(filtered, base);
  Check(value.has_value());
  if (FieldValue(text, base)) Check(filtered == text);
  // A value below the ceiling shows as text that reads back as the value.
  if (*value < kFieldValueCeiling) Check(FieldValue(FieldText(*value, base), base) == *value);
  for (std::size_t digits = 0; digits <= 5; ++digits)
    if (FieldValueOfDigits(text, base, digits)) Check(!text.empty() && text.size() <= digits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckBase(text, FieldBase::kHex);
  CheckBase(text, FieldBase::kDecimal);

  const RegisterEdit edit = EditRegisterText(text);
  Check(edit.value.has_value() == !edit.text.empty());
  if (edit.value) Check(EditRegisterText(RegisterText(*edit.value)).value == edit.value);

  if (const auto address = ParseXDataAddress(text)) Check(text.size() <= 4);
  if (const auto value = ParseXDataValue(text)) Check(ParseXDataValue(XDataValueText(*value)) == value);
  if (const auto id = UsbIdOfText(text)) Check(UsbIdOfText(UsbIdText(*id)) == id);

  // A string the mouse can store comes back from the image exactly as it was typed.
  const auto bytes = UsbStringOfText(text);
  Check(bytes.has_value() == (CheckUsbString(text) == UsbStringCheck::kFits));
  if (bytes) {
    Mirror mirror{};
    for (std::size_t i = 0; i < bytes->size(); ++i) mirror[image::kUsbProductString.first + i] = (*bytes)[i];
    Check(UsbStringOfImage(mirror) == text);
  }
  return 0;
}
