/*
 * Runs the xdata, patch and reset commands, which change the controller's data memory, its patch
 * header or its sections. Arguments and patch files are checked before the mouse is opened, so bad
 * input sends nothing. Without --yes, an xdata write or a patch only prints what it would send and
 * returns the usage status. Patch and reset restart the mouse. FinishWaits ends the progress
 * output, and success depends on the mouse being read in full again afterwards.
 */
#include "cli/controller_commands.h"

#include <array>
#include <string>
#include <vector>

#include "cli/cli_session.h"
#include "cli/feature_command.h"
#include "image/checksum.h"
#include "image/whole_image_ops.h"
#include "pointer/patch_program.h"
#include "pointer/usb_identity.h"
#include "pointer/xdata_access.h"

namespace orvane::cli {

namespace {

constexpr const char* kAddressWanted = "an XData address of 1..4 hex digits, 0..FFFF";
constexpr const char* kValueWanted = "a byte of one or two hex digits, 00..FF";

std::string AddressText(std::uint16_t address) { return "0x" + UsbIdText(address); }

// Returns kExitUsage even when the input is valid, which marks that nothing was sent.
int DescribeOnly(CommandContext& c, const std::string& wouldSend, const char* risk) {
  c.out << "would send: " << wouldSend << '\n';
  c.err << "orvanectl: nothing was sent: " << risk << "; give --yes to send it\n";
  return kExitUsage;
}

// ---- xdata ----

int ReadXData(CommandContext& c, const std::vector<std::string>& args) {
  const auto address = ParseXDataAddress(args[1]);
  if (!address) return Refuse(c, "xdata read", kAddressWanted, args[1]);
  // The mouse is opened only after the address has parsed.
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  const auto value = ReadXDataByte(c.session.Session().Link(), *address);
  if (!value) {
    c.err << "orvanectl: the mouse did not answer the XData read of " << AddressText(*address) << '\n';
    return kExitNoMouse;
  }
  c.out << "xdata " << AddressText(*address) << ": " << XDataValueText(*value) << '\n';
  return kExitOk;
}

int WriteXData(CommandContext& c, const std::vector<std::string>& args) {
  const auto address = ParseXDataAddress(args[1]);
  const auto value = ParseXDataValue(args[2]);
  // Both values are parsed first. When both are bad, the address is reported.
  if (!address) return Refuse(c, "xdata write", kAddressWanted, args[1]);
  if (!value) return Refuse(c, "xdata write", kValueWanted, args[2]);
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  const std::string what = "XData write " + AddressText(*address) + " = " + XDataValueText(*value);
  // The mouse is opened before the --yes check, so the description is printed only for a mouse
  // that opened.
  if (!c.options.yes)
    return DescribeOnly(c, what, "a byte of the controller's data memory changes how the controller works");
  if (!WriteXDataByte(c.session.Session().Link(), *address, *value)) return NotTaken(c, "the XData write");
  c.out << "xdata " << AddressText(*address) << " <- " << XDataValueText(*value) << '\n';
  return kExitOk;
}

constexpr SubCommand kXDataCommands[] = {
    {"read", 2, "xdata read ADDR", ReadXData},
    {"write", 3, "xdata write ADDR VALUE --yes", WriteXData},
};

}  // namespace

int RunXData(CommandContext& c) { return DispatchSubCommand(c, "xdata", kXDataCommands); }

int RunPatch(CommandContext& c) {
  // The file first: a file that cannot be read sends nothing at all.
  PatchFile file;
  std::string error;
  if (!LoadPatchFile(file, c.options.arguments[0], error)) {
    c.err << error << '\n';
    return kExitFile;
  }
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  // The file may hold fewer than 16 bytes. The header is built from the header held in the state
  // together with the file's bytes, and the count printed is how many bytes came from the file.
  const PatchHeaderBytes header = HeaderOfPatchFile(s.State().patchHeader, file.headerBytes);
  // Taken before programming, so the result can be printed as before -> after.
  const std::uint16_t checkBefore = PatchCheckValue(s.State());
  c.out << "patch header from " << file.path << " (" << file.headerBytes.size() << " of 16 bytes): " << HexBytes(header)
        << '\n';
  if (!SectionChecksumValid(header, image::kPatchLedSection, image::kPatchHeader.first))
    c.out << "note: its checksum byte (1023) does not match bytes 1016..1022; it is sent as the file has it\n";
  if (!c.options.yes)
    return DescribeOnly(c, "block write of the patch header at 1008, then the restart of the mouse (about 17 s)",
                        "a patch header changes the controller's program");
  const PatchProgramResult result = ProgramPatch(s, file);
  // Ends any progress line printed during the restart before the result messages are written.
  c.session.FinishWaits();
  // Success is judged by the full read after the restart, not by the send. A failed read is
  // reported whether or not the header was sent.
  if (!result.readBack) {
    c.err << "the patch header was " << (result.sent ? "sent" : "not sent")
          << " but the mouse could not be read in full after its restart\n";
    return kExitNoMouse;
  }
  c.out << "patch check value: " << UsbIdText(checkBefore) << " -> " << UsbIdText(PatchCheckValue(s.State())) << '\n';
  return kExitOk;
}

int RunReset(CommandContext& c) {
  // OpenForChange also requires a complete full read, so the reset is never sent without one.
  if (const int status = OpenForChange(c); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  const int reads = s.FullReadCount();
  if (!ResetToBuiltInValues(s)) {
    // Waits are finished on both paths, so the progress line ends before any message is printed.
    c.session.FinishWaits();
    c.err << "orvanectl: nothing was written: the mouse's own bytes could not be read before the reset\n";
    return kExitNoMouse;
  }
  c.session.FinishWaits();
  const int status = AfterRestart(c, reads);
  if (status == kExitOk) c.out << "reset the mouse to the built-in values\n";
  return status;
}

}  // namespace orvane::cli
