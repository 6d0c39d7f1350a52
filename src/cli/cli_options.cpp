#include "cli/cli_options.h"

#include <charconv>
#include <sstream>

#include "device/sim_options.h"

namespace orvane::cli {

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool ParseHex16(const std::string& text, std::uint16_t& value) {
  std::string digits = text;
  if (StartsWith(digits, "0x") || StartsWith(digits, "0X")) digits = digits.substr(2);
  if (digits.empty() || digits.size() > 4) return false;
  unsigned v = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
  if (ec != std::errc() || end != digits.data() + digits.size()) return false;
  value = static_cast<std::uint16_t>(v);
  return true;
}

// Options that take a value, as "--name VALUE" or "--name=VALUE".
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const char* name,
               std::string& value, bool& matched, std::string& error) {
  const std::string& a = args[i];
  const std::string flag = std::string("--") + name;
  matched = false;
  if (a == flag) {
    matched = true;
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return false;
    }
    value = args[++i];
    return true;
  }
  if (StartsWith(a, (flag + "=").c_str())) {
    matched = true;
    value = a.substr(flag.size() + 1);
    return true;
  }
  return true;
}

}  // namespace

bool ParseUsbIds(const std::string& text, UsbIds& ids) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  UsbIds parsed;
  if (!ParseHex16(text.substr(0, colon), parsed.vendorId) ||
      !ParseHex16(text.substr(colon + 1), parsed.productId) || parsed.IsZero())
    return false;
  ids = parsed;
  return true;
}

ParseOutcome ParseCommandLine(const std::vector<std::string>& args, CliOptions& options,
                              std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") return ParseOutcome::kHelp;
    if (a == "--version") return ParseOutcome::kVersion;
    if (a == "--simulate") {
      options.simulate = true;
      continue;
    }
    if (StartsWith(a, "--simulate=")) {
      options.simulate = true;
      options.simulateImage = a.substr(11);
      if (options.simulateImage.empty()) {
        error = "--simulate= needs a file name";
        return ParseOutcome::kError;
      }
      continue;
    }
    if (a == "--json") {
      options.json = true;
      continue;
    }
    if (a == "--engineer") {
      options.engineer = true;
      continue;
    }
    if (a == "--yes") {
      options.yes = true;
      continue;
    }
    std::string value;
    bool matched = false;
    struct ValueOption {
      const char* name;
      bool (*apply)(CliOptions&, const std::string&, std::string&);
    };
    static const ValueOption kValueOptions[] = {
        {"sim", [](CliOptions& o, const std::string& v, std::string& e) {
           SimulatedMouseConfig probe;
           if (!ApplySimOption(probe, v, e)) return false;
           o.simSettings.push_back(v);
           return true;
         }},
        {"device", [](CliOptions& o, const std::string& v, std::string& e) {
           UsbIds ids;
           if (!ParseUsbIds(v, ids)) {
             e = "--device wants VID:PID in hexadecimal, for example 1209:0001";
             return false;
           }
           o.device = ids;
           return true;
         }},
        {"trace", [](CliOptions& o, const std::string& v, std::string&) {
           o.traceFile = v;
           return true;
         }},
        {"hidraw-root", [](CliOptions& o, const std::string& v, std::string&) {
           o.hidrawRoot = v;
           return true;
         }},
        {"dev-root", [](CliOptions& o, const std::string& v, std::string&) {
           o.devRoot = v;
           return true;
         }},
        {"library", [](CliOptions& o, const std::string& v, std::string& e) {
           if (v.empty()) {
             e = "--library needs a file name";
             return false;
           }
           o.library = v;
           return true;
         }},
        {"lang", [](CliOptions& o, const std::string& v, std::string& e) {
           if (v != "1" && v != "2" && v != "3") {
             e = "--lang wants 1, 2 or 3";
             return false;
           }
           o.language = v[0] - '0';
           return true;
         }},
    };
    bool handled = false;
    for (const ValueOption& opt : kValueOptions) {
      if (!TakeValue(args, i, opt.name, value, matched, error)) return ParseOutcome::kError;
      if (!matched) continue;
      if (!opt.apply(options, value, error)) return ParseOutcome::kError;
      handled = true;
      break;
    }
    if (handled) continue;
    if (StartsWith(a, "--")) {
      error = "unknown option " + a;
      return ParseOutcome::kError;
    }
    if (options.command.empty())
      options.command = a;
    else
      options.arguments.push_back(a);
  }
  if (options.command.empty()) {
    error = "no command given";
    return ParseOutcome::kError;
  }
  return ParseOutcome::kRun;
}

std::string UsageText() {
  std::ostringstream out;
  out << "Usage: orvanectl [OPTIONS] COMMAND [ARGS]\n"
         "\n"
         "Configure a gaming mouse built on the Orvane controller.\n"
         "\n"
         "Commands:\n"
         "  list            every HID interface: path, ids, report lengths, and whether it is the mouse\n"
         "  info            open and identify the mouse: type, USB ids, customer ids\n"
         "  read FILE       read the mouse's 2048-byte image and save it as a profile file\n"
         "  write FILE      write a profile file into the mouse, restart it and read it back\n"
         "  preset N        write factory preset N (1, 2 or 3) into the mouse\n"
         "  show [--json]   read the mouse and print every setting it holds\n"
         "  assign PROFILE BUTTON FUNCTION\n"
         "                  give button BUTTON (1..12) of profile PROFILE (1 or office,\n"
         "                  2 or game) a function: a menu entry's English name (\"Right Key\",\n"
         "                  \"Volume +\", \"Game Mode\") or a code of 8 hex digits (0300CD00)\n"
         "  dpi [--json]    the DPI levels in use (value, colour), the current level, the aim\n"
         "                  DPI and the report rate\n"
         "  dpi levels N    use levels 1..N (N 1..8); level N becomes current\n"
         "  dpi value LEVEL NAME\n"
         "                  give a level in use a DPI: 200, 400, 600, 800, 1000, 1200, 1600,\n"
         "                  2000, 2400, 3200, 4800, 6400, 8000, 10000, 12000 (the first\n"
         "                  DPI_Count of them)\n"
         "  dpi colour LEVEL RRGGBB\n"
         "                  a level's indicator colour, six hex digits\n"
         "  dpi current LEVEL\n"
         "                  make a level in use current\n"
         "  dpi aim NAME    the DPI every AIM Key of both profiles drops to (one of the names)\n"
         "  rate [HZ]       print the report rate, or set 125, 250, 500 or 1000 Hz; a new\n"
         "                  rate restarts the mouse (about 17 s)\n"
         "  fire [--json]   the three fire keys (count, interval, continue) and the fire\n"
         "                  frequency and times\n"
         "  fire KEY count N | fire KEY interval MS | fire KEY continue on|off\n"
         "                  fire key KEY (1..3): N shots 1..15, interval 1..4094, or whether\n"
         "                  it keeps firing while held; every button carrying it follows\n"
         "  fire frequency Random|3Hz|4Hz|5Hz\n"
         "  fire times Continue|4|3|2\n"
         "  light [--json]  the lighting: type, modes, current mode, speed, the ten colours,\n"
         "                  the strip, breathing values and profile colour\n"
         "  light mode TILE | light speed 1..10 | light colour N RRGGBB\n"
         "                  make a shown mode tile (1..7) current, set the speed level, or\n"
         "                  lighting colour N (1..10)\n"
         "  light modes 1,3,5|none\n"
         "                  the enabled modes (positions of the type's mode boxes)\n"
         "  light strip count N | light strip step 0..7 | light strip brightness full|half\n"
         "                  the LED strip: MCULED 4..13 LEDs, BMRLED 1..7; brightness MCULED\n"
         "  light profile-colour 1..10|fixed\n"
         "                  the colour of the current profile\n"
         "  light type RGB|Sync|MCULED|BMRLED --engineer\n"
         "                  the lighting hardware: all its modes enabled, its default mode\n"
         "  macro [list] [--json]\n"
         "                  the PC macro library's macros and the mouse's (address, length,\n"
         "                  the buttons bound to them)\n"
         "  macro show NAME the rows of a macro of the library (or else of the mouse)\n"
         "  macro new NAME | macro rename OLD NEW | macro delete NAME\n"
         "                  library macros; a name has 1..8 characters\n"
         "  macro export NAME FILE | macro export-all FILE\n"
         "                  one macro (272 bytes) or the library (27,200 bytes) to FILE;\n"
         "                  \".bin\" is added unless FILE ends in .bin\n"
         "  macro import FILE | macro import-all FILE\n"
         "                  a single-macro file into the library, or a whole-library file\n"
         "  macro add NAME | macro remove NAME\n"
         "                  copy a library macro into the mouse, or remove one of the\n"
         "                  mouse's macros (the buttons follow their macros)\n"
         "  macro bind PROFILE BUTTON NAME\n"
         "                  button BUTTON (1..12) of PROFILE (1/office, 2/game) plays the\n"
         "                  mouse's macro NAME\n"
         "  option [--json]  the controller option lists (bytes 4..8) and the entry each shows\n"
         "  option NAME ENTRY\n"
         "                  choose an entry of a list by control name and entry text\n"
         "                  (option cb_CPILevel 4th)\n"
         "  register [--json] | register NAME HEX\n"
         "                  the sensor registers and LED init bytes (9..41), or one of them, 00..FF\n"
         "  usb [--json]    the USB vendor and product id and the product string\n"
         "  usb vid|pid XXXX --yes\n"
         "                  a new USB id (four hex digits), announced after a replug\n"
         "  usb string TEXT the USB product string, at most 16 characters of 8 bits\n"
         "  customer [--json] | customer VENDOR PRODUCT --yes\n"
         "                  the customer ids of the info block (0..255 each)\n"
         "  xdata read ADDR | xdata write ADDR VALUE --yes\n"
         "                  one byte of the controller's data memory (hex, 0..FFFF)\n"
         "  patch FILE --yes\n"
         "                  program FILE's first 16 bytes as the patch header, restart, read\n"
         "  reset           reset the mouse to the built-in values, restart it and read it\n"
         "\n"
         "Options:\n"
         "  --simulate[=IMAGE]  use the built-in simulated mouse; with IMAGE its image is\n"
         "                      loaded from and saved back to that file\n"
         "  --sim KEY=VALUE     a setting or fault of the simulated mouse (repeatable)\n"
         "  --device VID:PID    look for a mouse with these USB ids (hexadecimal)\n"
         "  --trace FILE        write every report exchanged to FILE\n"
         "  --hidraw-root DIR   read HID interfaces from DIR instead of /sys/class/hidraw\n"
         "  --dev-root DIR      open device nodes under DIR instead of /dev\n"
         "  --lang 1|2|3        language of names and messages (3, English, by default)\n"
         "  --engineer          allow the engineer page's settings (light type)\n"
         "  --yes               send a change that can lock you out of the mouse or change its\n"
         "                      controller (usb vid|pid, customer, patch, xdata write); without\n"
         "                      it they print what they would send and send nothing (status 1)\n"
         "  --library FILE      the PC macro library file (by default Tamsel-Macro.bin in\n"
         "                      the [org] Path folder, or in $XDG_DATA_HOME/orvane-config/)\n"
         "  --help, --version\n"
         "\n"
         "Simulated mouse settings (--sim):\n"
      << SimOptionsHelp()
      << "\n"
         "Exit status: 0 done, 1 usage error or bad value, or a --yes change without --yes\n"
         "(nothing sent), 2 no mouse found or a change the mouse did not take, 3 mouse\n"
         "rejected or assignment refused (the office profile keeps a Left Key) or a macro\n"
         "change refused (the name exists, the library or the mouse is full, over 512\n"
         "bytes), 4 file or I/O error.\n";
  return out.str();
}

}  // namespace orvane::cli
