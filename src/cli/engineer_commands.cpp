/*
 * Handles option, register, usb and customer. Each shows its fields from the session's image
 * mirror when given no arguments, and changes one field otherwise. The show paths open the mouse
 * and print a ReportNode as text or JSON. The change paths check every argument, and refuse it
 * with the allowed choices, before opening. They then go through OpenForChange, so a change is
 * sent only after a complete full read. Each change saves the old value from the mirror and prints
 * the new one from the same mirror after the send function has been given it. USB id and customer
 * id changes only print a description unless --yes is given; a USB string change needs no --yes.
 */
#include "cli/engineer_commands.h"

#include <array>
#include <string>
#include <vector>

#include "cli/cli_session.h"
#include "cli/feature_command.h"
#include "pointer/customer_ids.h"
#include "pointer/engineer_options.h"
#include "pointer/engineer_registers.h"
#include "pointer/number_fields.h"
#include "pointer/usb_identity.h"

namespace orvane::cli {

namespace {

// A register value is one byte, so two hex digits.
constexpr std::size_t kHexByteDigits = 2;

// "7-6" or "3": the bits a list owns.
std::string BitsText(const OptionField& list) {
  // For example, shift 6 and width 2 give high 7 and the text "7-6". Width 1 at shift 3 gives "3".
  const int high = list.shift + list.width - 1;
  return high == list.shift ? std::to_string(high) : std::to_string(high) + "-" + std::to_string(list.shift);
}

// What a list shows for the image: the entry's text, or "none" and the value no entry writes.
std::string EntryText(const OptionField& list, std::uint8_t byte) {
  // A byte whose field value matches no entry shows that raw value instead of failing.
  const auto entry = EntryOfByte(list, byte);
  if (!entry) return "none (value " + std::to_string(list.ValueIn(byte)) + ")";
  return std::string(list.entries[static_cast<std::size_t>(*entry)].text);
}

std::vector<std::string> Quoted(std::vector<std::string> texts) {
  // Wraps each entry in single quotes for the refusal's choice list, so 4th becomes '4th'.
  for (std::string& t : texts) t = "'" + t + "'";
  return texts;
}

// Without --yes a change that can lock the user out is only described: what it would send,
// and that nothing was sent. The usage status then.
int DescribeOnly(CommandContext& c, const std::string& wouldSend) {
  // The description goes to the output stream and the refusal to the error stream.
  c.out << "would send: " << wouldSend << '\n';
  c.err << "orvanectl: nothing was sent: this change can leave a mouse the tool no longer finds or "
           "accepts; give --yes to send it\n";
  return kExitUsage;
}

// ---- option ----

int ShowOptions(CommandContext& c) {
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  // The entries shown come from the session's mirror, with no request sent for each field.
  const Mirror& m = c.session.Session().State().ImageMirror;
  ReportNode report = ReportNode::Object();
  for (const OptionField* list : EngineerOptionLists()) {
    // Each list is keyed by its control name and holds its byte, bits and entry.
    ReportNode& node = report.Add(std::string(list->control), ReportNode::Object());
    node.Add("byte", static_cast<int>(list->offset));
    node.Add("bits", BitsText(*list));
    node.Add("entry", EntryText(*list, m[list->offset]));
  }
  PrintReport(c, report);
  return kExitOk;
}

int SetOption(CommandContext& c) {
  const auto& args = c.options.arguments;
  // RunOption calls this only with at least one argument, so this check refuses one argument, or
  // three or more.
  if (args.size() != 2) return Usage(c, "option NAME ENTRY");
  const OptionField* list = FindEngineerOptionList(args[0]);
  // cb_RepRate is not among the engineer lists. It gets its own refusal that points to the rate
  // command, because a new report rate restarts the mouse.
  if (!list && args[0] == "cb_RepRate") {
    c.err << "orvanectl: nothing was sent: a new report rate restarts the mouse; use 'orvanectl rate HZ'\n";
    return kExitUsage;
  }
  if (!list) {
    std::vector<std::string> names;
    for (const OptionField* l : EngineerOptionLists()) names.emplace_back(l->control);
    return Refuse(c, "option", "one of the option lists " + ChoiceList(names), args[0]);
  }
  // The entry is found by its text. An unknown text is refused with every entry of the list, each
  // quoted.
  const auto entry = FindOptionEntry(*list, args[1]);
  if (!entry) {
    std::vector<std::string> entries;
    for (const OptionEntry& e : list->entries) entries.emplace_back(e.text);
    return Refuse(c, "option " + args[0], ChoiceList(Quoted(entries)), args[1]);
  }
  // The mouse is opened only after both the name and the entry are valid.
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  Mirror& m = s.State().ImageMirror;
  // Saved before the send, so the line can show old -> new.
  const std::uint8_t before = m[list->offset];
  if (!SendOption(s.Link(), m, list->control, *entry)) return NotTaken(c, args[0]);
  // For example, a byte going from 0x40 to 0x80 ends the line with "(byte N: 40 -> 80)".
  c.out << args[0] << ": " << EntryText(*list, before) << " -> " << EntryText(*list, m[list->offset]) << " (byte "
        << list->offset << ": " << HexBytes(std::array{before}) << " -> " << HexBytes(std::array{m[list->offset]})
        << ")\n";
  return kExitOk;
}

// ---- register ----

int ShowRegisters(CommandContext& c) {
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  const Mirror& m = c.session.Session().State().ImageMirror;
  ReportNode report = ReportNode::Object();
  for (const RegisterField& f : RegisterFields()) {
    ReportNode& node = report.Add(std::string(f.control), ReportNode::Object());
    node.Add("byte", static_cast<int>(f.offset));
    node.Add("label", std::string(f.label));
    node.Add("value", RegisterText(m[f.offset]));
  }
  PrintReport(c, report);
  return kExitOk;
}

int SetRegister(CommandContext& c) {
  const auto& args = c.options.arguments;
  if (args.size() != 2) return Usage(c, "register NAME HEX");
  const RegisterField* field = FindRegisterField(args[0]);
  if (!field) {
    std::vector<std::string> names;
    for (const RegisterField& f : RegisterFields()) names.emplace_back(f.control);
    return Refuse(c, "register", "one of the register fields " + ChoiceList(names), args[0]);
  }
  // A value is read as hex, so "register edt_MaxShut 48" gives 0x48.
  const auto value = FieldValueOfDigits(args[1], FieldBase::kHex, kHexByteDigits);
  if (!value) return Refuse(c, "register " + args[0], "a byte of one or two hex digits, 00..FF", args[1]);
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  Mirror& m = s.State().ImageMirror;
  const std::uint8_t before = m[field->offset];
  // Two hex digits fit in a byte, so the cast keeps the value.
  if (!SendRegister(s.Link(), m, *field, static_cast<std::uint8_t>(*value))) return NotTaken(c, args[0]);
  c.out << args[0] << " (" << field->label << " byte " << field->offset << "): " << RegisterText(before) << " -> "
        << RegisterText(m[field->offset]) << '\n';
  return kExitOk;
}

// ---- usb ----

std::string Lower(std::string text) {
  // Only A to F are changed. The input is hex text from UsbIdText, and sysfs shows idVendor and
  // idProduct in lower-case hex.
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'F') ch = static_cast<char>(ch - 'A' + 'a');
  return text;
}

// The line of the udev rule that lets the user open a mouse with these ids.
std::string UdevRuleLine(std::uint16_t vendor, std::uint16_t product) {
  // For example, ids 1209:ABCD give SUBSYSTEM=="hidraw", ATTRS{idVendor}=="1209",
  // ATTRS{idProduct}=="abcd", TAG+="uaccess".
  return "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"" + Lower(UsbIdText(vendor)) + "\", ATTRS{idProduct}==\"" +
         Lower(UsbIdText(product)) + "\", TAG+=\"uaccess\"";
}

int ShowUsb(CommandContext& c) {
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  const Mirror& m = c.session.Session().State().ImageMirror;
  ReportNode report = ReportNode::Object();
  report.Add("vendor_id", UsbIdText(UsbIdOfImage(m, UsbIdField::kVendor)));
  report.Add("product_id", UsbIdText(UsbIdOfImage(m, UsbIdField::kProduct)));
  report.Add("string", UsbStringOfImage(m));
  PrintReport(c, report);
  return kExitOk;
}

int SetUsbId(CommandContext& c, const std::vector<std::string>& args) {
  // The table sends both vid and pid here. Any word other than vid means the product id.
  const UsbIdField field = args[0] == "vid" ? UsbIdField::kVendor : UsbIdField::kProduct;
  const auto id = UsbIdOfText(args[1]);
  if (!id) return Refuse(c, "usb " + args[0], "four hex digits, for example 1209", args[1]);
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  Mirror& m = s.State().ImageMirror;
  const std::uint16_t before = UsbIdOfImage(m, field);
  const std::size_t offset = UsbIdOffset(field);
  std::array<std::uint8_t, 2> bytes{};
  // Stored big-endian, so 0x1209 becomes the bytes 12 09, as the description shows.
  WriteBe16(bytes, 0, *id);
  const std::string zeroWarning = "warning: a USB id of 0000 leaves a mouse that no search finds, this tool's included";
  // A zero id is warned about, not refused. The warning is printed before the --yes check, so it
  // appears both when the change is described and when it is sent.
  if (*id == 0) c.out << zeroWarning << '\n';
  if (!c.options.yes)
    return DescribeOnly(c, "parameter write at " + std::to_string(offset) + ": " + HexBytes(bytes) +
                               ", then the vendor checksum at 163 (usb " + args[0] + " " + UsbIdText(before) +
                               " -> " + UsbIdText(*id) + ")");
  // Any result other than kSent reports the id as not taken.
  if (SendUsbId(s.Link(), m, field, *id, true) != UsbIdSend::kSent) return NotTaken(c, "the USB id");
  // Both ids are read back from the mirror after the send, so the id that did not change is shown
  // too.
  const std::uint16_t vendor = UsbIdOfImage(m, UsbIdField::kVendor), product = UsbIdOfImage(m, UsbIdField::kProduct);
  const std::string ids = UsbIdText(vendor) + ":" + UsbIdText(product);
  c.out << "usb " << args[0] << ": " << UsbIdText(before) << " -> " << UsbIdText(*id) << '\n';
  // With either id zero, no --device hint or udev line is printed.
  if (vendor == 0 || product == 0) {
    c.out << "The mouse announces " << ids << " once it is unplugged and plugged in again, and then no search finds it.\n";
    return kExitOk;
  }
  c.out << "The mouse announces " << ids << " once it is unplugged and plugged in again. From then on run\n"
        << "orvanectl with --device " << ids << ", and let udev give you access to it with the line\n"
        << "  " << UdevRuleLine(vendor, product) << '\n'
        << "in /etc/udev/rules.d/70-orvane-mouse.rules (then sudo udevadm control --reload).\n";
  return kExitOk;
}

int SetUsbString(CommandContext& c, const std::vector<std::string>& args) {
  // A text can fail for being too long or for having a character outside 8 bits. CheckUsbString
  // decides which of the two messages is printed.
  const auto bytes = UsbStringOfText(args[1]);
  if (!bytes) {
    const bool tooLong = CheckUsbString(args[1]) == UsbStringCheck::kTooLong;
    return Refuse(c, "usb string",
                  tooLong ? "at most 16 characters" : "characters of 8 bits (U+0001..U+00FF)",
                  args[1]);
  }
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  Mirror& m = s.State().ImageMirror;
  const std::string before = UsbStringOfImage(m);
  // The string is sent without asking for --yes.
  if (!SendUsbString(s.Link(), m, *bytes)) return NotTaken(c, "the USB string");
  c.out << "usb string: \"" << before << "\" -> \"" << UsbStringOfImage(m)
        << "\" (the mouse announces it once it is plugged in again)\n";
  return kExitOk;
}

// Each row takes the word and one value. vid and pid share SetUsbId, which tells them apart by the
// word.
constexpr SubCommand kUsbCommands[] = {
    {"vid", 2, "usb vid XXXX --yes", SetUsbId},
    {"pid", 2, "usb pid XXXX --yes", SetUsbId},
    {"string", 2, "usb string TEXT", SetUsbString},
};

// ---- customer ----

std::string ControllerText(DeviceType type) {
  // kNone prints as "none" instead of its type name.
  return type == DeviceType::kNone ? std::string("none") : std::string(DeviceTypeName(type));
}

int ShowCustomer(CommandContext& c) {
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  // Customer ids are shown only for controller types that have an info block offset. Other types
  // show just the controller.
  const auto blockOffset = InfoBlockOffsetOf(s.IdentifiedICType());
  ReportNode report = ReportNode::Object();
  report.Add("controller", ControllerText(s.IdentifiedICType()));
  if (blockOffset) {
    const CustomerIdPair ids = CustomerIdsOfImage(s.State(), *blockOffset);
    report.Add("info_block", static_cast<int>(*blockOffset));
    report.Add("vendor", static_cast<int>(ids.vendor));
    report.Add("product", static_cast<int>(ids.product));
    report.Add("accepted", CustomerIdsAccepted(s.Config(), ids));
  }
  PrintReport(c, report);
  return kExitOk;
}

int SetCustomer(CommandContext& c) {
  const auto& args = c.options.arguments;
  if (args.size() != 2) return Usage(c, "customer VENDOR PRODUCT --yes");
  // Decimal only, from 0 to 255: "255" passes, while "256" and "0x10" fail.
  const auto vendor = ParseNumberIn(args[0], 0, 255);
  const auto product = ParseNumberIn(args[1], 0, 255);
  if (!vendor) return Refuse(c, "customer", "a customer vendor id 0..255", args[0]);
  if (!product) return Refuse(c, "customer", "a customer product id 0..255", args[1]);
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  const auto blockOffset = InfoBlockOffsetOf(s.IdentifiedICType());
  // Checked after opening, because the controller type comes from the opened session.
  if (!blockOffset) {
    c.err << "orvanectl: nothing was sent: a " << ControllerText(s.IdentifiedICType())
          << " mouse keeps no info block the tool writes\n";
    return kExitUsage;
  }
  const CustomerIdPair ids{static_cast<std::uint8_t>(*vendor), static_cast<std::uint8_t>(*product)};
  const CustomerIdPair before = CustomerIdsOfImage(s.State(), *blockOffset);
  // The new ids are checked against the tool's config. An unaccepted pair only brings a warning,
  // and with --yes the change is still sent.
  const bool accepted = CustomerIdsAccepted(s.Config(), ids);
  const std::string change = std::to_string(before.vendor) + " " + std::to_string(before.product) + " -> " +
                             std::to_string(ids.vendor) + " " + std::to_string(ids.product);
  if (!accepted)
    c.out << "warning: this tool accepts no mouse with the customer ids " << int(ids.vendor) << ' ' << int(ids.product)
          << ": after this change it refuses the mouse\n";
  if (!c.options.yes)
    return DescribeOnly(c, "block write of the info block at " + std::to_string(*blockOffset) + ": " +
                               HexBytes(CustomerIdBlock(s.State(), *blockOffset, ids)) + " (customer ids " + change +
                               ")");
  // Any result other than kSent reports the ids as not taken.
  if (SendCustomerIds(s, ids, true) != CustomerIdsResult::kSent) return NotTaken(c, "the customer ids");
  c.out << "customer ids: " << change << " (info block at " << *blockOffset << ", " << ControllerText(s.IdentifiedICType())
        << " controller)\n";
  return kExitOk;
}

}  // namespace

// No arguments shows the options, and any arguments set one. SetOption checks the count itself.
int RunOption(CommandContext& c) { return c.options.arguments.empty() ? ShowOptions(c) : SetOption(c); }

int RunRegister(CommandContext& c) { return c.options.arguments.empty() ? ShowRegisters(c) : SetRegister(c); }

// The empty case is handled first, so DispatchSubCommand always has a first word to read.
int RunUsb(CommandContext& c) {
  if (c.options.arguments.empty()) return ShowUsb(c);
  return DispatchSubCommand(c, "usb", kUsbCommands);
}

int RunCustomer(CommandContext& c) { return c.options.arguments.empty() ? ShowCustomer(c) : SetCustomer(c); }

}  // namespace orvane::cli
