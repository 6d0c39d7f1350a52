/*
 * Holds the top-level command table, the handlers for list, info, read, write, preset and show,
 * and the sub-command lookup and dispatch that other command files use. FindCommand scans
 * kCommands by exact name. Each row gives a minimum and maximum argument count and a handler,
 * which receives a CommandContext holding the parsed options, the CLI session and the output and
 * error streams. Most mouse handlers call OpenMouse first and stop on any status but kExitOk.
 * Write and preset note FullReadCount before sending, and AfterRestart then requires a later full
 * read. A sub-command table is matched on the first argument, and the chosen handler gets every
 * argument, that word included.
 */
#include "cli/commands.h"

#include <cstdio>

#include "cli/assign_command.h"
#include "cli/cli_session.h"
#include "cli/controller_commands.h"
#include "cli/engineer_commands.h"
#include "cli/feature_command.h"
#include "cli/fire_command.h"
#include "cli/image_report.h"
#include "cli/light_command.h"
#include "cli/macro_command.h"
#include "cli/pointer_commands.h"
#include "device/hidraw_backend.h"
#include "image/file_io.h"
#include "image/whole_image_ops.h"

namespace orvane::cli {

namespace {

// Always four upper-case hex digits, zero-padded: 0x1209 gives "1209" and 0xAB gives "00AB". The
// 8-byte buffer holds the digits and the terminator.
std::string Hex4(std::uint16_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", v);
  return buf;
}

// Gives the pair as shown by list and info, for example 1209:0001.
std::string Ids(std::uint16_t vid, std::uint16_t pid) { return Hex4(vid) + ":" + Hex4(pid); }

// Why an interface is or is not the mouse the tool looks for.
std::string Verdict(const HidInterfaceInfo& i, const std::array<UsbIds, 2>& search) {
  // The interface must equal one of the two search pairs. A pair whose IsZero holds is skipped, so
  // it never matches.
  bool idsMatch = false;
  for (const UsbIds& ids : search)
    if (!ids.IsZero() && ids.vendorId == i.vendorId && ids.productId == i.productId) idsMatch = true;
  if (!idsMatch) return "not the mouse: other USB ids";
  // Matching ids are not enough. Only an interface whose feature reports are kReportSize bytes
  // long counts as the mouse.
  if (i.featureReportLength != kReportSize)
    return "not the mouse's vendor interface: feature reports of " +
           std::to_string(i.featureReportLength) + " bytes, not 8";
  return "the mouse";
}

// A mouse that is there but may not be opened: the reason and what to do, and status 2.
int AccessVerdict(CommandContext& c) {
  // An empty problem text gives kExitOk. Otherwise the reason goes to the error stream and list
  // ends with kExitNoMouse, even though it opened nothing.
  const std::string why = c.session.Session().AccessProblem();
  if (why.empty()) return kExitOk;
  c.err << why << '\n';
  return kExitNoMouse;
}

int RunList(CommandContext& c) {
  const auto search = c.session.Session().SearchIds();
  // With the hidraw backend, every node under the root is diagnosed, including nodes whose ids or
  // descriptor could not be read. Other backends only list the interfaces they enumerate.
  if (HidrawBackend* hidraw = c.session.Hidraw()) {
    const auto nodes = hidraw->Diagnose();
    if (nodes.empty()) c.out << "no hidraw nodes under " << c.options.hidrawRoot << '\n';
    for (const HidrawNodeDiagnosis& n : nodes) {
      c.out << n.path;
      if (n.idsKnown) c.out << "  " << Ids(n.vendorId, n.productId);
      if (n.descriptorRead)
        c.out << "  feature " << n.featureReportLength << "  input " << n.inputReportLength;
      // A verdict needs both the ids and the report lengths. The info built here passes 0 for the
      // field between the product id and the feature length, and Verdict does not read that field.
      if (n.idsKnown && n.descriptorRead) {
        HidInterfaceInfo info{n.path, n.vendorId, n.productId, 0, n.featureReportLength,
                              n.inputReportLength};
        c.out << "  " << Verdict(info, search);
      }
      if (!n.problem.empty()) c.out << "  (" << n.problem << ")";
      c.out << '\n';
    }
    return AccessVerdict(c);
  }
  for (const HidInterfaceInfo& i : c.session.Backend().Enumerate()) {
    c.out << i.path << "  " << Ids(i.vendorId, i.productId) << "  feature "
          << i.featureReportLength << "  input " << i.inputReportLength << "  "
          << Verdict(i, search) << '\n';
  }
  return AccessVerdict(c);
}

int RunInfo(CommandContext& c) {
  // info still reports when OpenMouse fails, as long as the command channel is open. Only a
  // no-mouse status with a closed channel returns here, so a refused mouse still has its reply
  // printed, with "accepted: no".
  const int status = c.session.OpenMouse();
  MouseSession& s = c.session.Session();
  if (!s.Transport().CommandChannelOpen() && status == kExitNoMouse) return status;
  const DeviceInfoReply& reply = s.LastDeviceInfo();
  const UsbIds ids = s.Transport().CurrentIds();
  // snprintf truncates the text rather than overrunning if it is longer than 160 bytes.
  char line[160];
  std::snprintf(line, sizeof line, "usb ids: %s\nstatus: %u  marker: %02X  type byte: %02X\n",
                Ids(ids.vendorId, ids.productId).c_str(), reply.status, reply.marker, reply.type);
  c.out << line;
  const auto customer = s.LastCustomerIds();
  c.out << "device type: " << DeviceTypeName(s.DeviceICType()) << '\n';
  c.out << "customer ids: " << int(customer[0]) << ' ' << int(customer[1]) << '\n';
  c.out << "accepted: " << (status == kExitOk ? "yes" : "no") << '\n';
  // Messages that the screens collected while the mouse was opened are repeated on the output
  // stream.
  for (const std::string& m : c.session.Screens().Messages()) c.out << "message: " << m << '\n';
  return status;
}

int RunRead(CommandContext& c) {
  // arguments[0] exists because the table gives read exactly one argument.
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  // Only a whole read is saved: bytes the mouse did not send are not filled in.
  if (!c.session.Session().LastFullRead().Complete()) {
    c.err << "nothing was written to " << c.options.arguments[0] << '\n';
    return kExitNoMouse;
  }
  std::string error;
  // The session's DataBuf goes to the file through WriteFileAtomically. On failure, error holds
  // the reason and the status is kExitFile.
  if (!WriteFileAtomically(c.options.arguments[0], c.session.Session().State().DataBuf, error)) {
    c.err << error << '\n';
    return kExitFile;
  }
  c.out << "saved the mouse's image to " << c.options.arguments[0] << '\n';
  return kExitOk;
}

int RunWrite(CommandContext& c) {
  // Read the file first: a file that cannot be read sends nothing at all.
  std::vector<std::uint8_t> probe;
  std::string error;
  // At most kImageSize bytes are read, to check that the file opens. LoadProfile is given the
  // path, not these bytes.
  if (!ReadFilePrefix(c.options.arguments[0], kImageSize, probe, error)) {
    c.err << error << '\n';
    return kExitFile;
  }
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  // AfterRestart succeeds only if a later full read raises this count, which means the mouse was
  // read again after its restart.
  const int reads = s.FullReadCount();
  switch (LoadProfile(s, c.options.arguments[0], error)) {
    case ProfileLoadResult::kNoDevice: return kExitNoMouse;
    case ProfileLoadResult::kUnreadable: c.err << error << '\n'; return kExitFile;
    // kWrongType returns kExitFile without printing a message here.
    case ProfileLoadResult::kWrongType: return kExitFile;
    case ProfileLoadResult::kWritten: break;
  }
  const int status = AfterRestart(c, reads);
  if (status == kExitOk) c.out << "wrote " << c.options.arguments[0] << " into the mouse\n";
  return status;
}

int RunPreset(CommandContext& c) {
  const std::string& arg = c.options.arguments[0];
  // Exactly one character from 1 to 3. Input such as "01", "4" or an empty string is refused
  // before the mouse is opened.
  if (arg.size() != 1 || arg[0] < '1' || arg[0] > '3') {
    c.err << "preset wants 1, 2 or 3\n";
    return kExitUsage;
  }
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  MouseSession& s = c.session.Session();
  const int reads = s.FullReadCount();
  // arg[0] - '0' turns the character '2' into the number 2.
  if (!ApplyPreset(s, arg[0] - '0')) return kExitNoMouse;
  const int status = AfterRestart(c, reads);
  if (status == kExitOk) c.out << "wrote preset " << arg << " into the mouse\n";
  return status;
}

int RunShow(CommandContext& c) {
  if (const int status = c.session.OpenMouse(); status != kExitOk) return status;
  // PrintReport writes the report as JSON or as text, depending on the json option.
  PrintReport(c, BuildImageReport(c.session.Session(), c.options.language));
  return kExitOk;
}

// Each row gives the name, the minimum and maximum argument counts, and the handler. For example,
// read needs exactly one argument and dpi takes zero to three. Handlers such as RunRead index
// arguments[0] without checking, so they rely on these bounds being enforced before run is called.
constexpr Command kCommands[] = {
    {"list", 0, 0, RunList},   {"info", 0, 0, RunInfo},     {"read", 1, 1, RunRead},
    {"write", 1, 1, RunWrite}, {"preset", 1, 1, RunPreset}, {"show", 0, 0, RunShow},
    {"assign", 3, 3, RunAssign}, {"dpi", 0, 3, RunDpi},     {"rate", 0, 1, RunRate},
    {"fire", 0, 3, RunFire},   {"light", 0, 3, RunLight}, {"macro", 0, 4, RunMacro},
    {"option", 0, 2, RunOption}, {"register", 0, 2, RunRegister}, {"usb", 0, 2, RunUsb},
    {"customer", 0, 2, RunCustomer}, {"xdata", 1, 3, RunXData}, {"patch", 1, 1, RunPatch},
    {"reset", 0, 0, RunReset},
};

}  // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const Command> Commands() { return kCommands; }

// Linear scan with a case-sensitive match. An unknown name gives nullptr.
const Command* FindCommand(std::string_view name) {
  for (const Command& c : kCommands)
    if (c.name == name) return &c;
  return nullptr;
}

const SubCommand* FindSubCommand(std::span<const SubCommand> table, std::string_view word) {
  for (const SubCommand& sub : table)
    if (sub.word == word) return &sub;
  return nullptr;
}

int RunSubCommand(CommandContext& c, const SubCommand& sub) {
  // The count includes the sub-command word, so "xdata write 10 FF" has three arguments. Any other
  // count prints the row's usage and returns kExitUsage.
  if (c.options.arguments.size() != sub.arguments) return Usage(c, sub.usage);
  return sub.run(c, c.options.arguments);
}

int DispatchSubCommand(CommandContext& c, std::string_view command, std::span<const SubCommand> table) {
  // Calling front() requires at least one argument. RunUsb checks for an empty list first, and
  // xdata's row requires one argument.
  const std::string& word = c.options.arguments.front();
  if (const SubCommand* sub = FindSubCommand(table, word)) return RunSubCommand(c, *sub);
  std::vector<std::string> words;
  for (const SubCommand& sub : table) words.emplace_back(sub.word);
  // An unknown word is refused with every word of the table, for usb "vid, pid or string".
  return Refuse(c, command, ChoiceList(words), word);
}

}  // namespace orvane::cli
