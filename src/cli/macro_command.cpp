/*
 * Carries out the macro sub-commands on two stores: the PC macro library file and the macros held
 * in the mouse's configuration image. RunMacro passes the words to DispatchSubCommand with
 * kMacroCommands. Entries there wrap library sub-commands in OnLibrary or OnLibraryMacro, so the
 * library is opened, and for the latter the named macro found, before the sub-command runs.
 * Sub-commands that touch the mouse first open it through OpenMouseForMacros. They then call the
 * device macro operations and turn a result other than kDone into an exit status through
 * MouseRefusal. Reports are built as ReportNode trees for PrintReport, and each change prints one
 * line saying what moved.
 */
#include "cli/macro_command.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "buttons/image_naming.h"
#include "cli/assign_command.h"
#include "cli/cli_session.h"
#include "cli/feature_command.h"
#include "image/file_io.h"
#include "macros/device_macro_ops.h"
#include "macros/library_location.h"
#include "macros/macro_library_store.h"
#include "skin/global_settings.h"
#include "skin/language_table.h"

namespace orvane::cli {

namespace {

constexpr int kLeftKeyNameId = 210;
constexpr int kKeepALeftKeyId = 108;

// An address as the mouse's macros are placed: "0x0200".
std::string Address(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%04X", v & 0xFFFF);
  return buf;
}

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

// An explicit --library path wins; otherwise the path is derived from the global settings path and
// the process's data-folder environment.
std::string LibraryPath(const CliOptions& options) {
  if (!options.library.empty()) return options.library;
  return MacroLibraryPath(LoadGlobalSettings().path, DataFolderEnvironment::FromProcess());
}

// The library as the window finds it at start-up. A library that cannot be read ends the
// command (status 4); one that could not be created is empty and said so.
std::optional<MacroLibraryStore> OpenLibrary(CommandContext& c, int& status) {
  MacroLibraryStore store(LibraryPath(c.options));
  // Only kUnreadable stops the command; on kCreateFailed the error is printed and the store is
  // still returned, so the sub-command runs on an empty library.
  switch (store.CheckPCMacro()) {
    case LibraryLoad::kUnreadable:
      c.err << "orvanectl: " << store.LastError() << '\n';
      status = kExitFile;
      return std::nullopt;
    case LibraryLoad::kCreateFailed:
      c.err << "orvanectl: " << store.LastError() << '\n';
      break;
    default:
      break;
  }
  // Set on both returning paths, so a caller that gets a store can ignore status, and one that
  // gets nullopt returns it as it stands.
  status = kExitOk;
  return store;
}

// The status and the words for a refused or failed library change.
int LibraryRefusal(CommandContext& c, LibraryResult result, const MacroLibraryStore& store, const std::string& name) {
  // Statuses split three ways: kExitRejected when the library's state forbids the change (name
  // taken, all slots used), kExitUsage when the input is at fault, kExitFile for file errors; any
  // result not listed falls to kExitUsage.
  switch (result) {
    case LibraryResult::kDone: return kExitOk;
    case LibraryResult::kExists:
      // Only the duplicate-name case also raises the window's message, besides the console line.
      c.session.Screens().ShowMessage(message::kMacroExists);
      c.err << "nothing was changed: the library holds a macro named " << Quoted(name) << '\n';
      return kExitRejected;
    case LibraryResult::kFull:
      c.err << "orvanectl: nothing was changed: the library holds " << kLibrarySlots << " macros, as many as it can\n";
      return kExitRejected;
    case LibraryResult::kBadName:
      c.err << "orvanectl: " << NameProblemText(CheckMacroName(name)) << ", not " << Quoted(name) << '\n';
      return kExitUsage;
    case LibraryResult::kNoSuchMacro:
      c.err << "orvanectl: the library holds no macro named " << Quoted(name) << '\n';
      return kExitUsage;
    case LibraryResult::kNotAMacroFile:
      c.err << "orvanectl: nothing was changed: " << Quoted(name) << " holds no macro (no name in its first 16 bytes)\n";
      return kExitUsage;
    case LibraryResult::kBadRows:
      c.err << "orvanectl: the rows give no macro body\n";
      return kExitUsage;
    case LibraryResult::kFileError:
      c.err << "orvanectl: " << store.LastError() << '\n';
      return kExitFile;
  }
  return kExitUsage;
}

// The name a single-macro file carries.
std::string NameInFile(const std::string& path) {
  // Reads just the name-sized prefix of the file; a failed read is not reported here, and name
  // then stays value-initialised. Used only to word a kExists refusal after import.
  std::vector<std::uint8_t> bytes;
  std::string error;
  MacroName name{};
  if (ReadFilePrefix(path, name.size(), bytes, error)) std::copy(bytes.begin(), bytes.end(), name.begin());
  return MacroNameText(name);
}

std::optional<std::size_t> FindInLibrary(CommandContext& c, const MacroLibraryStore& store, const std::string& name) {
  const auto slot = store.Library().Find(name);
  // The miss message names the library path, since --library may point elsewhere; callers turn the
  // empty result into kExitUsage.
  if (!slot) c.err << "orvanectl: the library " << store.Path() << " holds no macro named " << Quoted(name) << '\n';
  return slot;
}

// ---- Reports ----

std::string DelayText(const DelayChoice& d) {
  switch (d.mode) {
    case DelayMode::kRecord: return "record";
    case DelayMode::kDefault: return "default";
    case DelayMode::kNone: return "none";
  }
  return {};
}

std::string ReleaseText(const ReleaseChoice& r) {
  switch (r.mode) {
    case ReleaseMode::kContinue: return "continue";
    case ReleaseMode::kStop: return "stop";
    case ReleaseMode::kStopEnter: return "stop-enter";
    case ReleaseMode::kStopCount: return "count";
  }
  return {};
}

// Lists every library entry by index, 0..Count()-1, with its name and body length.
ReportNode LibraryReport(const MacroLibraryStore& store) {
  ReportNode node = ReportNode::Object();
  node.Add("path", store.Path());
  const MacroLibrary& library = store.Library();
  ReportNode& macros = node.Add("macros", ReportNode::Array());
  for (std::size_t i = 0; i < library.Count(); ++i) {
    ReportNode& m = macros.Push(ReportNode::Object());
    m.Add("name", library.Name(i));
    m.Add("length", static_cast<int>(library.Length(i)));
  }
  return node;
}

ReportNode MouseReport(const Mirror& m, const DeviceMacroTables& tables) {
  ReportNode node = ReportNode::Object();
  ReportNode& macros = node.Add("macros", ReportNode::Array());
  // Bindings are gathered in a separate array and added after the macro loop, so "bindings"
  // follows "total" and "free" in the report; each binding repeats its macro's name.
  ReportNode bindings = ReportNode::Array();
  for (std::size_t k = 0; k < tables.slots.size(); ++k) {
    const DeviceMacroRecord& r = tables.slots[k];
    // Empty slots are skipped, but k stays the slot index that ButtonsBoundTo needs.
    if (!r.Present()) continue;
    ReportNode& entry = macros.Push(ReportNode::Object());
    entry.Add("name", r.Name());
    entry.Add("address", Address(r.address));
    entry.Add("length", static_cast<int>(r.length));
    for (const ButtonRef& b : ButtonsBoundTo(m, tables, k)) {
      ReportNode& binding = bindings.Push(ReportNode::Object());
      binding.Add("profile", b.profile);
      binding.Add("button", b.button);
      binding.Add("macro", r.Name());
    }
  }
  node.Add("total", tables.total);
  // Free space is the macro area size minus the bytes the present records take together.
  node.Add("free", static_cast<int>(kMacroAreaSize) - tables.total);
  node.Add("bindings", std::move(bindings));
  return node;
}

ReportNode MacroReport(const std::string& name, const std::string& where, std::span<const std::uint8_t> body,
                       std::size_t bodyLength, const DecodedMacro& decoded, std::optional<std::uint16_t> address) {
  ReportNode node = ReportNode::Object();
  node.Add("name", name);
  node.Add("in", where);
  if (address) node.Add("address", Address(*address));
  node.Add("length", static_cast<int>(bodyLength));
  // The length is clamped to the span's size, so a recorded length larger than the body never
  // reads past it.
  node.Add("hex", MacroHexText(body.first(std::min(bodyLength, body.size()))));
  // Delay and release modes are optional in the decoding; the extra value is added only for the
  // mode that carries one (default delay for kDefault, the count for kStopCount).
  if (decoded.delay) {
    node.Add("delay_mode", DelayText(*decoded.delay));
    if (decoded.delay->mode == DelayMode::kDefault) node.Add("default_delay", decoded.delay->defaultDelay);
  }
  if (decoded.release) {
    node.Add("release_mode", ReleaseText(*decoded.release));
    if (decoded.release->mode == ReleaseMode::kStopCount) node.Add("stop_count", decoded.release->stopCount);
  }
  // Row 0 is the header and is reported on its own; only rows from index 1 on go into "rows", each
  // with the text it shows.
  node.Add("header", decoded.rows.empty() ? std::string() : decoded.rows[0]);
  ReportNode& rows = node.Add("rows", ReportNode::Array());
  for (std::size_t i = 1; i < decoded.rows.size(); ++i) {
    ReportNode& row = rows.Push(ReportNode::Object());
    row.Add("row", decoded.rows[i]);
    row.Add("shows", MacroRowDisplayText(decoded.rows[i]));
  }
  return node;
}

// ---- The mouse ----

// The mouse opened and read for a change; its macros are then MouseMacros of its image.
int OpenMouseForMacros(CommandContext& c, bool change) {
  // A change opens through OpenForChange, a read through a plain OpenMouse; either failure status
  // is passed up unchanged.
  const int status = change ? OpenForChange(c) : c.session.OpenMouse();
  if (status != kExitOk) return status;
  // Controllers without a configuration image hold no macro area, so every macro operation is
  // refused before any image is used.
  if (!HasConfigImage(c.session.Session().DeviceICType())) {
    c.err << "orvanectl: the mouse's controller keeps no macros\n";
    return kExitRejected;
  }
  return kExitOk;
}

std::optional<std::size_t> FindInMouse(CommandContext& c, const DeviceMacroTables& tables, const std::string& name) {
  const auto slot = tables.Find(name);
  if (!slot) c.err << "orvanectl: the mouse holds no macro named " << Quoted(name) << '\n';
  return slot;
}

// The status of a mouse operation that did not end in kDone.
int MouseRefusal(CommandContext& c, MouseMacroResult result, const std::string& name) {
  // Maps a mouse macro result to an exit status: kExitRejected when the mouse's state forbids it,
  // kExitUsage for a bad or unknown macro.
  switch (result) {
    case MouseMacroResult::kDone: return kExitOk;
    case MouseMacroResult::kExists:
      c.err << "nothing was changed: the mouse holds a macro named " << Quoted(name) << '\n';
      return kExitRejected;
    case MouseMacroResult::kTooLong:
      c.err << "nothing was changed: the mouse's macros may take 512 bytes together\n";
      return kExitRejected;
    case MouseMacroResult::kMouseFull:
      c.err << "orvanectl: nothing was changed: the mouse holds " << kDeviceMacroSlots << " macros, as many as it can\n";
      return kExitRejected;
    case MouseMacroResult::kNoMacroArea:
      c.err << "orvanectl: the mouse's controller keeps no macros\n";
      return kExitRejected;
    case MouseMacroResult::kBadMacro:
      c.err << "orvanectl: nothing was changed: " << Quoted(name)
            << " cannot go into the mouse: its body has no end, or the mouse's list would end at its name\n";
      return kExitUsage;
    case MouseMacroResult::kLeftKeyKept:
      c.err << c.session.Screens().MessageText(kKeepALeftKeyId) << '\n'
            << "nothing was written: the button is its profile's only Left Key\n";
      return kExitRejected;
    case MouseMacroResult::kNoSuchMacro:
      c.err << "orvanectl: no macro named " << Quoted(name) << '\n';
      return kExitUsage;
    case MouseMacroResult::kNotAMacroFile:
    // File errors return kExitFile without printing anything here.
    case MouseMacroResult::kFileError:
      return kExitFile;
  }
  return kExitUsage;
}

// Starts from the names the image gives, marks a refresh under way and adds the mouse's current
// macro slots, so macro codes are named after the mouse's macros.
CodeNameContext Naming(MouseSession& s, const LanguageTable& language, const DeviceMacroTables& tables) {
  CodeNameContext naming = NamingContextFromImage(s.State().ImageMirror, s.DeviceICType(), language);
  naming.refreshUnderWay = true;
  naming.deviceMacros = DeviceMacroSlots(tables);
  return naming;
}

// The buttons whose code a mouse operation changed, as "profile P button B: OLD -> NEW".
void PrintMovedBindings(CommandContext& c, const Mirror& before, const Mirror& after) {
  // Compares every button of both profiles code by code and prints only those that differ, which
  // after a removal includes buttons whose macro codes shifted with their macros.
  for (const int p : {kOfficeProfile, kGameProfile})
    for (int b = 1; b <= kProfileButtons; ++b)
      if (ButtonCode(before, p, b) != ButtonCode(after, p, b))
        c.out << "profile " << p << " button " << b << ": " << ButtonCode(before, p, b).Text() << " -> "
              << ButtonCode(after, p, b).Text() << '\n';
}

// ---- Sub-commands ----

using LibraryCommand = int (*)(CommandContext&, MacroLibraryStore&, const std::vector<std::string>&);
using LibraryMacroCommand = int (*)(CommandContext&, MacroLibraryStore&, std::size_t, const std::vector<std::string>&);

// A sub-command on the library as the window finds it at start-up.
template <LibraryCommand run>
int OnLibrary(CommandContext& c, const std::vector<std::string>& args) {
  int status = kExitOk;
  auto store = OpenLibrary(c, status);
  if (!store) return status;
  return run(c, *store, args);
}

// A sub-command on the library macro its second word names.
template <LibraryMacroCommand run>
int OnLibraryMacro(CommandContext& c, const std::vector<std::string>& args) {
  int status = kExitOk;
  auto store = OpenLibrary(c, status);
  if (!store) return status;
  // args[1] is the macro name in every usage string paired with this wrapper in kMacroCommands.
  const auto slot = FindInLibrary(c, *store, args[1]);
  if (!slot) return kExitUsage;
  return run(c, *store, *slot, args);
}

int List(CommandContext& c, MacroLibraryStore& store, const std::vector<std::string>&) {
  ReportNode root = ReportNode::Object();
  root.Add("library", LibraryReport(store));
  // The library part is always printed; the mouse part only when the mouse opened, and that open
  // status is returned, so a missing mouse still lists the library but ends non-zero.
  const int status = OpenMouseForMacros(c, false);
  if (status == kExitOk) {
    MouseSession& s = c.session.Session();
    root.Add("mouse", MouseReport(s.State().ImageMirror, MouseMacros(s.State())));
  }
  PrintReport(c, root);
  return status;
}

int Show(CommandContext& c, MacroLibraryStore& store, const std::vector<std::string>& args) {
  const std::string& name = args[1];
  const MacroLibrary& library = store.Library();
  // The library is searched first; the mouse is opened only when the library has no macro of that
  // name.
  if (const auto slot = library.Find(name)) {
    PrintReport(c, MacroReport(name, "library", library.Body(*slot), library.Length(*slot), library.Rows(*slot),
                               std::nullopt));
    return kExitOk;
  }
  // When the mouse cannot be opened, only the library miss is reported and the open status is
  // returned.
  if (const int opened = OpenMouseForMacros(c, false); opened != kExitOk) {
    c.err << "orvanectl: the library holds no macro named " << Quoted(name) << '\n';
    return opened;
  }
  const DeviceMacroTables tables = MouseMacros(c.session.Session().State());
  const auto slot = tables.Find(name);
  if (!slot) {
    c.err << "orvanectl: neither the library nor the mouse holds a macro named " << Quoted(name) << '\n';
    return kExitUsage;
  }
  const DeviceMacroRecord& r = tables.slots[*slot];
  // The record length counts the name too, so the body length is r.length minus kMacroNameSize;
  // the mouse record's address is reported as well.
  PrintReport(c, MacroReport(name, "mouse", r.body, r.length - kMacroNameSize, tables.Rows(*slot), r.address));
  return kExitOk;
}

int New(CommandContext& c, MacroLibraryStore& store, const std::vector<std::string>& args) {
  // On success the count printed is the library's count after the new entry.
  if (const LibraryResult r = store.New(args[1]); r != LibraryResult::kDone) return LibraryRefusal(c, r, store, args[1]);
  c.out << "new macro " << Quoted(args[1]) << " in " << store.Path() << " (" << store.Library().Count()
        << " of " << kLibrarySlots << ")\n";
  return kExitOk;
}

int Rename(CommandContext& c, MacroLibraryStore& store, std::size_t slot, const std::vector<std::string>& args) {
  // Refusals name the new name args[2], since a taken or ill-formed name concerns it.
  if (const LibraryResult r = store.Rename(slot, args[2]); r != LibraryResult::kDone)
    return LibraryRefusal(c, r, store, args[2]);
  c.out << "renamed " << Quoted(args[1]) << " to " << Quoted(args[2]) << '\n';
  return kExitOk;
}

int Delete(CommandContext& c, MacroLibraryStore& store, std::size_t slot, const std::vector<std::string>& args) {
  if (const LibraryResult r = store.Delete(slot); r != LibraryResult::kDone) return LibraryRefusal(c, r, store, args[1]);
  c.out << "deleted " << Quoted(args[1]) << " from the library (" << store.Library().Count() << " left)\n";
  return kExitOk;
}

int Export(CommandContext& c, MacroLibraryStore& store, std::size_t slot, const std::vector<std::string>& args) {
  std::string written;
  // written receives the path actually used, which may differ from args[2], and is what gets
  // printed.
  if (const LibraryResult r = store.ExportOne(slot, args[2], written); r != LibraryResult::kDone)
    return LibraryRefusal(c, r, store, args[1]);
  c.out << "exported " << Quoted(args[1]) << " to " << written << " (" << kMacroRecordSize << " bytes)\n";
  return kExitOk;
}

int ExportAll(CommandContext& c, MacroLibraryStore& store, const std::vector<std::string>& args) {
  std::string written;
  if (const LibraryResult r = store.ExportAll(args[1], written); r != LibraryResult::kDone)
    return LibraryRefusal(c, r, store, args[1]);
  c.out << "exported the library (" << store.Library().Count() << " macros) to " << written << " ("
        << kLibraryFileSize << " bytes)\n";
  return kExitOk;
}

int Import(CommandContext& c, MacroLibraryStore& store, const std::vector<std::string>& args) {
  const LibraryResult r = store.ImportOne(args[1]);
  // For a name clash the refusal names the macro inside the file, read from its prefix, rather
  // than the file path.
  if (r == LibraryResult::kExists) return LibraryRefusal(c, r, store, NameInFile(args[1]));
  if (r != LibraryResult::kDone) return LibraryRefusal(c, r, store, args[1]);
  const std::size_t count = store.Library().Count();
  // The last library entry is reported as the imported macro.
  c.out << "imported " << Quoted(store.Library().Name(count - 1)) << " from " << args[1] << " into the library ("
        << count << " of " << kLibrarySlots << ")\n";
  return kExitOk;
}

int ImportAll(CommandContext& c, MacroLibraryStore& store, const std::vector<std::string>& args) {
  if (const LibraryResult r = store.ImportAll(args[1]); r != LibraryResult::kDone) return LibraryRefusal(c, r, store, args[1]);
  c.out << "imported " << args[1] << ": the library holds " << store.Library().Count() << " macros\n";
  return kExitOk;
}

int Add(CommandContext& c, MacroLibraryStore& store, std::size_t slot, const std::vector<std::string>& args) {
  // The mouse is opened for change before anything is sent; the library slot was already found by
  // OnLibraryMacro.
  if (const int opened = OpenMouseForMacros(c, true); opened != kExitOk) return opened;
  MouseSession& s = c.session.Session();
  const MouseMacroOutcome outcome = AddMacroToMouse(s, store.Library(), slot);
  if (outcome.result != MouseMacroResult::kDone) return MouseRefusal(c, outcome.result, args[1]);
  // A result of kDone with nothing sent means the device did not take the change; NotTaken reports
  // that.
  if (!outcome.sent) return NotTaken(c, "the macros");
  const DeviceMacroTables tables = MouseMacros(s.State());
  // The record at position Count()-1 of the re-read tables is reported as the one just added.
  const DeviceMacroRecord& r = tables.slots[tables.Count() - 1];
  c.out << "added " << Quoted(args[1]) << " to the mouse at address " << Address(r.address) << " (" << r.length
        << " bytes; the mouse's macros take " << tables.total << " of " << kMacroAreaSize << " bytes)\n";
  return kExitOk;
}

int Remove(CommandContext& c, const std::vector<std::string>& args) {
  if (const int opened = OpenMouseForMacros(c, true); opened != kExitOk) return opened;
  MouseSession& s = c.session.Session();
  const auto slot = FindInMouse(c, MouseMacros(s.State()), args[1]);
  if (!slot) return kExitUsage;
  // A copy of the image is taken before deletion so PrintMovedBindings can show the codes that
  // changed.
  const Mirror before = s.State().ImageMirror;
  const MouseMacroOutcome outcome = DeleteMacroFromMouse(s, *slot);
  if (outcome.result != MouseMacroResult::kDone) return MouseRefusal(c, outcome.result, args[1]);
  if (!outcome.sent) return NotTaken(c, "the macros");
  c.out << "removed " << Quoted(args[1]) << " from the mouse (" << MouseMacros(s.State()).Count() << " left)\n";
  PrintMovedBindings(c, before, s.State().ImageMirror);
  return kExitOk;
}

int Bind(CommandContext& c, const std::vector<std::string>& args) {
  // Profile and button are checked before the mouse is opened, so a bad argument never touches the
  // device.
  const auto profile = ParseProfileArgument(args[1]);
  if (!profile) return Refuse(c, "macro bind", "the profile 1 (office) or 2 (game)", args[1]);
  const auto button = ParseButtonArgument(args[2]);
  if (!button) return Refuse(c, "macro bind", "a button number 1..12", args[2]);
  if (const int opened = OpenMouseForMacros(c, true); opened != kExitOk) return opened;
  MouseSession& s = c.session.Session();
  const DeviceMacroTables tables = MouseMacros(s.State());
  const auto slot = FindInMouse(c, tables, args[3]);
  if (!slot) return kExitUsage;
  const LanguageSet languages = LanguageSet::LoadBuiltIn();
  const LanguageTable& language = languages.Table(c.options.language);
  // The naming context is built from the image before the change, and the macro tables do not
  // change by binding, so it names both the old and the new code.
  CodeNameContext naming = Naming(s, language, tables);
  Mirror& m = s.State().ImageMirror;
  const FunctionCode before = ButtonCode(m, *profile, *button);
  const std::string beforeName = FunctionCodeName(before, naming);
  // The profile's button captions are taken before the binding changes m and go to BindMouseMacro
  // together with the language's left-key text.
  const ProfileNames captions = ProfileButtonNames(m, *profile, naming);
  const MouseMacroOutcome outcome =
      BindMouseMacro(s, *profile, *button, *slot, captions, language.Text(kLeftKeyNameId));
  if (outcome.result != MouseMacroResult::kDone) return MouseRefusal(c, outcome.result, args[3]);
  if (!outcome.sent) return NotTaken(c, "the assignment");
  // m is a reference into the session's image, so this reads the code the binding wrote.
  const FunctionCode after = ButtonCode(m, *profile, *button);
  c.out << "profile " << *profile << " button " << *button << ": " << before.Text() << " \"" << beforeName << "\" -> "
        << after.Text() << " \"" << FunctionCodeName(after, naming) << "\"\n";
  return kExitOk;
}

// Each entry holds the sub-command word, the word count of its usage after "macro", the usage text
// and the function run.
constexpr SubCommand kMacroCommands[] = {
    {"list", 1, "macro list", OnLibrary<List>},
    {"show", 2, "macro show NAME", OnLibrary<Show>},
    {"new", 2, "macro new NAME", OnLibrary<New>},
    {"rename", 3, "macro rename OLD NEW", OnLibraryMacro<Rename>},
    {"delete", 2, "macro delete NAME", OnLibraryMacro<Delete>},
    {"export", 3, "macro export NAME FILE", OnLibraryMacro<Export>},
    {"export-all", 2, "macro export-all FILE", OnLibrary<ExportAll>},
    {"import", 2, "macro import FILE", OnLibrary<Import>},
    {"import-all", 2, "macro import-all FILE", OnLibrary<ImportAll>},
    {"add", 2, "macro add NAME", OnLibraryMacro<Add>},
    {"remove", 2, "macro remove NAME", Remove},
    {"bind", 4, "macro bind PROFILE BUTTON NAME", Bind},
};

}  // namespace

int RunMacro(CommandContext& c) {
  const auto& args = c.options.arguments;
  // With no words the command behaves as "macro list".
  if (args.empty()) return OnLibrary<List>(c, args);
  return DispatchSubCommand(c, "macro", kMacroCommands);
}

}  // namespace orvane::cli
