// orvanectl end to end on the simulated mouse: the program is run as a user runs it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "device/hidraw_tree.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane::testing;

class OrvanectlTest : public OrvanectlFolderTest {
 protected:
  // Runs orvanectl with the arguments; stdout and stderr together. `asUser`: root's power
  // to open any file is taken away, as a desktop user never has it.
  static Outcome Orvanectl(const std::string& args, bool asUser = false) {
    // setpriv is added only when asUser is set and the process runs as root: it drops the three
    // capabilities that let root open files whatever their permission bits say. Any other user
    // already lacks them, so the command runs unchanged.
    return RunOrvanectl(args, asUser && ::geteuid() == 0
                                  ? "setpriv --bounding-set -dac_override,-dac_read_search,-fowner "
                                  : "");
  }
  static std::vector<unsigned char> Bytes(const std::string& path) { return ReadBytes(path); }
};

// preset 3 gives a known image; the saved profile must equal it byte for byte before the traced
// write sends it back.
TEST_F(OrvanectlTest, ReadThenWriteSendsBackTheSame2048Bytes) {
  const std::string sim = Path("mouse.bin"), profile = Path("profile.bin"), trace = Path("trace.txt");
  ASSERT_EQ(Orvanectl("--simulate=" + sim + " preset 3").status, 0);
  const Outcome readRun = Orvanectl("--simulate=" + sim + " read " + profile);
  ASSERT_EQ(readRun.status, 0) << readRun.out;
  const auto saved = Bytes(profile);
  ASSERT_EQ(saved.size(), 2048u);
  EXPECT_EQ(saved, Bytes(sim));

  const Outcome writeRun = Orvanectl("--simulate=" + sim + " --trace " + trace + " write " + profile);
  ASSERT_EQ(writeRun.status, 0) << writeRun.out;
  // The data reports of the whole-image write carry exactly the saved bytes.
  const auto lines = Lines(trace);
  std::vector<unsigned char> sent;
  bool inWrite = false;
  for (const std::string& line : lines) {
    // "S 40 07 00 00 08 00" is a block write at address 0 of 0x0800 = 2048 bytes, the whole image.
    // The S 41 data reports after it belong to it until any other S 40 report appears.
    if (line.rfind("S 40 07 00 00 08 00", 0) == 0) inWrite = true;
    else if (line.rfind("S 40", 0) == 0) inWrite = false;
    else if (inWrite && line.rfind("S 41", 0) == 0) {
      // substr(5) skips "S 41 ", so the stream starts at the first of seven data bytes.
      std::istringstream hex(line.substr(5));
      for (int i = 0; i < 7; ++i) {
        unsigned v;
        hex >> std::hex >> v;
        // 2048 bytes take 293 reports of seven (2051 bytes); the size check drops the last three
        // bytes of the last report, which lie beyond the image.
        if (sent.size() < 2048) sent.push_back(static_cast<unsigned char>(v));
      }
    }
  }
  EXPECT_EQ(sent, saved);
  EXPECT_EQ(Bytes(sim), saved);
}

// preset 2 must leave 1 at byte 164, which show reads back as Game Mode.
TEST_F(OrvanectlTest, PresetTwoLeavesGameMode) {
  const std::string sim = Path("mouse.bin");
  const Outcome run = Orvanectl("--simulate=" + sim + " preset 2");
  ASSERT_EQ(run.status, 0) << run.out;
  const auto image = Bytes(sim);
  ASSERT_EQ(image.size(), 2048u);
  EXPECT_EQ(image[164], 1);
  const Outcome show = Orvanectl("--simulate=" + sim + " show --json");
  ASSERT_EQ(show.status, 0);
  EXPECT_NE(show.out.find("\"mode_name\": \"Game Mode\""), std::string::npos) << show.out;
}

// The trace begins with an S 40 0D report, a G 41 reply and the next S 40 0D. With fail-fetch=2
// the second fetch fails, and its line, the fourth, ends in FAILED.
TEST_F(OrvanectlTest, TraceHasOneLinePerReportInOrder) {
  const std::string trace = Path("t.txt");
  ASSERT_EQ(Orvanectl("--simulate --trace " + trace + " info").status, 0);
  const auto lines = Lines(trace);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "S 40 0D 00 00 00 00 00 00");
  EXPECT_EQ(lines[1].substr(0, 7), "G 41 00");
  EXPECT_EQ(lines[2], "S 40 0D 00 00 00 00 00 00");
  const Outcome failed = Orvanectl("--simulate --sim fail-fetch=2 --trace " + trace + " info");
  EXPECT_EQ(Lines(trace)[3], "G 41 00 00 00 00 00 00 00 FAILED") << failed.out;
}

// As these cases use them: 1 for a bad command line or value, 2 when no mouse is found, 3 when the
// simulated mouse gives a product id, file type or marker that is not accepted, and 4 for a file
// that cannot be read or written.
TEST_F(OrvanectlTest, ExitStatusSaysWhatWentWrong) {
  const StatusCase cases[] = {
      {"", 1, "no command"},
      {"frobnicate", 1, "unknown command"},
      {"--simulate preset 4", 1, "1, 2 or 3"},
      {"--simulate read", 1, "wrong number"},
      {"--sim colour=red --simulate info", 1, "colour"},
      {"--device 12 --simulate info", 1, "VID:PID"},
      {"--simulate --device 1234:5678 info", 2, "no mouse"},
      {"--simulate --sim customer=12:34 info", 3, "product id error"},
      {"--simulate --sim type=QL840 info", 3, "file type error"},
      {"--simulate --sim marker=0 info", 3, "not accepted"},
      {"--simulate write " + Path("missing.bin"), 4, "missing.bin"},
      {"--simulate read " + Path("no/such/folder/x.bin"), 4, "cannot"},
      {"--hidraw-root " + Path("empty") + " info", 2, "no mouse"},
  };
  for (const StatusCase& c : cases) {
    const Outcome run = Orvanectl(c.args);
    EXPECT_TRUE(Told(run, c.status, c.says)) << c.args;
  }
}

TEST_F(OrvanectlTest, AReadThatLostRepliesIsToldAndSavesNothing) {
  // Fetch 10 lies in the full read: probe, device information and the info block take 4.
  const std::string profile = Path("profile.bin");
  // The full read takes 293 replies; losing one makes read exit 2 and write no file at all.
  const Outcome read = Orvanectl("--simulate --sim fail-fetch=10 read " + profile);
  EXPECT_EQ(read.status, 2) << read.out;
  EXPECT_NE(read.out.find("1 of the 293 replies"), std::string::npos) << read.out;
  EXPECT_NE(read.out.find("nothing was written to " + profile), std::string::npos) << read.out;
  EXPECT_FALSE(fs::exists(profile));
  // Other commands go on with what arrived, and say so.
  const Outcome show = Orvanectl("--simulate --sim fail-fetch=10 show");
  EXPECT_EQ(show.status, 0) << show.out;
  EXPECT_NE(show.out.find("1 of the 293 replies"), std::string::npos) << show.out;
}

// In the dpi test byte 43 holds the level count minus one (7 levels give 6), so 9 would mean ten
// levels, more than the eight allowed; show still gives 8.
TEST_F(OrvanectlTest, ShowKeepsTheLevelCountWhenByte43NamesNone) {
  const std::string sim = Path("mouse.bin");
  ASSERT_EQ(Orvanectl("--simulate=" + sim + " preset 1").status, 0);
  ASSERT_NO_FATAL_FAILURE(PatchImage(sim, 43, 9));
  const Outcome show = Orvanectl("--simulate=" + sim + " show --json");
  ASSERT_EQ(show.status, 0) << show.out;
  EXPECT_NE(show.out.find("\"dpi_levels\": 8"), std::string::npos) << show.out;
}

TEST_F(OrvanectlTest, UnreadableProfileSendsNothing) {
  const std::string trace = Path("t.txt"), sim = Path("mouse.bin");
  ASSERT_EQ(Orvanectl("--simulate=" + sim + " preset 1").status, 0);
  const auto before = Bytes(sim);
  // The test folder itself is given as the profile, so reading it fails with status 4 before any S
  // 41 data report is sent, and the image keeps its bytes.
  EXPECT_EQ(Orvanectl("--simulate=" + sim + " --trace " + trace + " write " + dir.string()).status, 4);
  for (const std::string& line : Lines(trace)) EXPECT_NE(line.rfind("S 41", 0), 0u) << line;
  EXPECT_EQ(Bytes(sim), before);
}

TEST_F(OrvanectlTest, ListTellsWhichInterfaceIsTheMouse) {
  // foreign-device=1 adds a further device; list marks the vendor interface of 1209:0001 as the
  // mouse and says why the others are not.
  const Outcome run = Orvanectl("--simulate --sim foreign-device=1 list");
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("sim:mouse-vendor  1209:0001  feature 8  input 8  the mouse"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("not the mouse's vendor interface"), std::string::npos);
  EXPECT_NE(run.out.find("other USB ids"), std::string::npos);
}

TEST_F(OrvanectlTest, ListReadsAHidrawTree) {
  // A hand-made sysfs tree: uevent gives bus 0003 and ids 1209:0001, and the report descriptor
  // gives the report sizes.
  const fs::path node = dir / "sys" / "hidraw0" / "device";
  fs::create_directories(node);
  std::ofstream(node / "uevent") << "HID_ID=0003:00001209:00000001\nHID_NAME=Mouse\n";
  // A vendor collection with feature ids 0x40, 0x41 and input id 0x42, seven bytes each.
  const unsigned char descriptor[] = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x07,
                                      0x85, 0x40, 0x09, 0x01, 0xB1, 0x02, 0x85, 0x41, 0x09, 0x01, 0xB1,
                                      0x02, 0x85, 0x42, 0x09, 0x01, 0x81, 0x02, 0xC0};
  // Each report is seven data bytes (report size 8, count 7), so with its report-id byte list
  // shows "feature 8 input 8".
  std::ofstream(node / "report_descriptor", std::ios::binary)
      .write(reinterpret_cast<const char*>(descriptor), sizeof descriptor);
  fs::create_directories(dir / "dev");
  // An empty file stands in the dev root for the device node.
  std::ofstream(dir / "dev" / "hidraw0");  // a node that may be opened
  const Outcome run = Orvanectl("--hidraw-root " + (dir / "sys").string() + " --dev-root " + (dir / "dev").string() + " list");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("1209:0001  feature 8  input 8  the mouse"), std::string::npos) << run.out;
}

TEST_F(OrvanectlTest, AMouseNodeThatMayNotBeOpenedIsNamedWithTheRuleToInstall) {
  // The tree holds a mouse node that cannot be opened; run without root's file capabilities, both
  // info and list must exit 2 and print the node path, the udev rules file and the commands that
  // reload the rules.
  orvane::testing::HidrawTree tree;
  tree.AddEntry("hidraw3", orvane::testing::Uevent("0003:00001209:00000001"), "orvane_mouse.bin");
  tree.AddLockedNode("hidraw3");
  const std::string roots = "--hidraw-root " + tree.SysRoot() + " --dev-root " + tree.DevRoot();
  for (const char* command : {"info", "list"}) {
    const Outcome run = Orvanectl(roots + " " + command, true);
    EXPECT_EQ(run.status, 2) << command << "\n" << run.out;
    for (const std::string& part : {tree.DevNode("hidraw3"), std::string("packaging/70-orvane-mouse.rules"),
                                    std::string("sudo udevadm control --reload && sudo udevadm trigger")})
      EXPECT_NE(run.out.find(part), std::string::npos) << command << ": " << part << "\n" << run.out;
  }
}

// The lines of `show` between two headings ("profile2:" up to "combination_keys:").
std::string ShowSection(const std::string& show, const std::string& heading, const std::string& next) {
  // Finds "\nheading:\n", then the first "\nnext:" after it; if either is missing the result is
  // empty. The section starts at the newline before the heading and ends with the newline before
  // next, so its last line keeps its newline.
  const auto first = show.find("\n" + heading + ":\n");
  // When the heading is missing, the search starts at 0 only so that npos is never passed; the
  // next line discards the result anyway.
  const auto last = show.find("\n" + next + ":", first == std::string::npos ? 0 : first);
  if (first == std::string::npos || last == std::string::npos) return {};
  return show.substr(first, last - first + 1);  // with the last line's newline
}

// A function given by name and one given as a raw code are both stored. Profile 2 button 4 holds
// its code at 253..256, high byte first. show is split into profile sections, so a button line
// from the other profile cannot match.
TEST_F(OrvanectlTest, AssignStoresTheFunctionAndShowNamesIt) {
  const std::string sim = Path("mouse.bin");
  const Outcome named = Orvanectl("--simulate=" + sim + " assign game 4 'Volume +'");
  ASSERT_EQ(named.status, 0) << named.out;
  EXPECT_NE(named.out.find("profile 2 button 4: 01020000 \"Right Key\" -> 0300E900 \"Volume +\""),
            std::string::npos) << named.out;
  const Outcome code = Orvanectl("--simulate=" + sim + " assign 1 12 0B150208");
  ASSERT_EQ(code.status, 0) << code.out;
  EXPECT_NE(code.out.find("profile 1 button 12: 00000000 \"Key Off\" -> 0B150208 \"TOMPSON Fire\""),
            std::string::npos) << code.out;

  const auto image = Bytes(sim);
  ASSERT_EQ(image.size(), 2048u);
  EXPECT_EQ(std::vector<unsigned char>(image.begin() + 253, image.begin() + 257),
            (std::vector<unsigned char>{0x03, 0x00, 0xE9, 0x00}));
  const Outcome show = Orvanectl("--simulate=" + sim + " show");
  ASSERT_EQ(show.status, 0) << show.out;
  const std::string game = ShowSection(show.out, "profile2", "combination_keys");
  EXPECT_NE(game.find("  4: code=0300E900 name=Volume +\n"), std::string::npos) << show.out;
  const std::string office = ShowSection(show.out, "profile1", "profile2");
  EXPECT_NE(office.find("  12: code=0B150208 name=TOMPSON Fire\n"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("\nrepaired_sections:\n"), std::string::npos) << "checksums were sent fresh";
}

// The office profile must keep a Left Key: reassigning its button 1 exits 3 with that message,
// sends no configuration or block write and leaves the image as it was, while the same assignment
// in the game profile succeeds.
TEST_F(OrvanectlTest, AssignKeepsTheOfficeProfilesOnlyLeftKey) {
  const std::string sim = Path("mouse.bin"), trace = Path("t.txt");
  ASSERT_EQ(Orvanectl("--simulate=" + sim + " preset 1").status, 0);
  const auto before = Bytes(sim);
  const Outcome run = Orvanectl("--simulate=" + sim + " --trace " + trace + " assign office 1 'Right Key'");
  EXPECT_EQ(run.status, 3) << run.out;
  EXPECT_NE(run.out.find("Please keep a Left Key"), std::string::npos) << run.out;
  for (const std::string& line : Lines(trace)) {
    EXPECT_NE(line.rfind("S 40 07", 0), 0u) << line;
    EXPECT_NE(line.rfind("S 40 05", 0), 0u) << line;
  }
  EXPECT_EQ(Bytes(sim), before);
  // The game profile has no such rule.
  EXPECT_EQ(Orvanectl("--simulate=" + sim + " assign game 1 'Right Key'").status, 0);
}

// Lower-case hex is refused with a hint, while seven hex digits are not taken as a code and are
// looked up as a name instead. Only block writes are checked in the trace.
TEST_F(OrvanectlTest, AssignRefusesWhatItCannotTellAndSendsNothing) {
  const std::string sim = Path("mouse.bin"), trace = Path("t.txt");
  const StatusCase cases[] = {
      {"assign 2 4 Frob", 1, "no function is named 'Frob'"},
      {"assign 2 4 0300cd00", 1, "upper-case"},
      {"assign 2 4 0300CD0", 1, "no function is named"},
      {"assign third 4 'Right Key'", 1, "profile 1 (office) or 2 (game)"},
      {"assign 1 13 'Right Key'", 1, "button number 1..12"},
      {"assign 1 x1 'Right Key'", 1, "button number 1..12"},
      {"assign 1 2", 1, "wrong number"},
      {"--device 1234:5678 assign 1 2 'Right Key'", 2, "no mouse"},
  };
  for (const StatusCase& c : cases) {
    const Outcome run = Orvanectl("--simulate=" + sim + " --trace " + trace + " " + c.args);
    EXPECT_TRUE(Told(run, c.status, c.says)) << c.args;
    for (const std::string& line : Lines(trace)) EXPECT_NE(line.rfind("S 40 07", 0), 0u) << c.args;
  }
}

TEST_F(OrvanectlTest, HelpListsCommandsAndSimulatorSettings) {
  const Outcome run = Orvanectl("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* word : {"list", "info", "read FILE", "write FILE", "preset N", "show",
                           "assign PROFILE BUTTON FUNCTION", "dpi levels N", "dpi value LEVEL NAME",
                           "dpi aim NAME", "rate [HZ]", "fire KEY count N", "fire times", "--simulate",
                           "--trace", "fail-fetch", "customer"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

// ---- dpi, rate, fire ----

// The reports of a trace that change the mouse: configuration writes, block writes, restarts.
std::vector<std::string> Changes(const std::vector<std::string>& trace) {
  // Unlike the light tests' Changes, this one leaves out S 40 01 reports.
  return TraceReports(trace, {"S 40 05", "S 40 07", "S 40 0E"});
}

// Factory DPI: six levels in use with level 2 current, and no aim key, so aim_dpi is none.
TEST_F(OrvanectlTest, DpiPrintsTheFactoryLevels) {
  const Outcome text = Orvanectl("--simulate dpi");
  ASSERT_EQ(text.status, 0) << text.out;
  for (const char* line : {"level_count: 6\n", "current_level: 2\n", "  1: value=800 index=3 colour=FF0000\n",
                           "  6: value=12000 index=14 colour=FF00FF\n", "aim_dpi: none\n", "report_rate: 1000\n"})
    EXPECT_TRUE(Has(text.out, line)) << line << "\n" << text.out;
  EXPECT_FALSE(Has(text.out, "  7: ")) << "only the levels in use";
  const Outcome json = Orvanectl("--simulate dpi --json");
  ASSERT_EQ(json.status, 0) << json.out;
  for (const char* part : {"\"level_count\": 6", "\"value\": \"12000\",\n      \"index\": 14,\n      \"colour\": \"FF00FF\"",
                           "\"aim_dpi\": \"none\"", "\"report_rate\": 1000"})
    EXPECT_TRUE(Has(json.out, part)) << part << "\n" << json.out;
}

// The DPI index is the position in the list of names (200 is 0, 800 is 3, 1600 is 6). Byte 44
// holds level 1 in its low four bits and level 2 in its high four: 1600 for level 1 gives 0x66,
// then 200 for level 2 gives 0x06. Byte 43 holds the level count minus one (7 gives 6), and byte
// 166 the current level counted from zero (3 gives 2).
TEST_F(OrvanectlTest, DpiChangesReachTheImageWithSoundChecksums) {
  const std::string sim = Path("mouse.bin");
  ASSERT_EQ(Orvanectl("--simulate=" + sim + " dpi").status, 0);
  const ChangeCase cases[] = {
      {"dpi value 1 1600", "level 1 DPI: 800 -> 1600", 44, {0x66}},
      {"dpi value 2 200", "level 2 DPI: 1600 -> 200", 44, {0x06}},
      {"dpi colour 2 12ab34", "level 2 colour: 00FF00 -> 12AB34", 90, {0x12, 0xAB, 0x34}},
      {"dpi levels 7", "DPI levels in use: 6 -> 7, level 7 current", 43, {6}},
      {"dpi value 7 12000", "level 7 DPI: none -> 12000", 47, {0xFE}},
      {"dpi current 3", "current DPI level: 7 -> 3", 166, {2}},
      {"dpi levels 1", "DPI levels in use: 7 -> 1, level 1 current", 166, {0}},
  };
  RunChanges("--simulate=" + sim, sim, cases);
  // Raising the count to 3 also makes the new last level current.
  EXPECT_TRUE(Has(Orvanectl("--simulate=" + sim + " dpi levels 3").out, "level 3 current"));
  const Outcome show = Orvanectl("--simulate=" + sim + " show");
  EXPECT_TRUE(Has(show.out, "\nrepaired_sections:\n")) << "every change sent fresh checksums\n" << show.out;
  // The stored index 0 and the colour set earlier show up in the dpi listing.
  EXPECT_TRUE(Has(Orvanectl("--simulate=" + sim + " dpi").out, "  2: value=200 index=0 colour=12AB34\n"));
}

TEST_F(OrvanectlTest, DpiValueResendsTheLastLevelWhenTheCurrentOneIsNotInUse) {
  const std::string sim = Path("mouse.bin"), trace = Path("t.txt");
  ASSERT_EQ(Orvanectl("--simulate=" + sim + " dpi").status, 0);
  // 9 at byte 166 names no level in use.
  PatchImage(sim, 166, 9);
  const Outcome run = Orvanectl("--simulate=" + sim + " --trace " + trace + " dpi value 4 200");
  ASSERT_EQ(run.status, 0) << run.out;
  const auto changes = Changes(Lines(trace));
  // Five changes: the level byte, two writes of byte 166 (0xA6), the last of them 5, then the two
  // checksum reports, whose values are not compared.
  ASSERT_EQ(changes.size(), 5u);
  EXPECT_EQ(changes[0], "S 40 05 00 2D 08 00 00 01");  // level 3 keeps 8, level 4 takes 0
  EXPECT_EQ(changes[1], "S 40 05 00 A6 04 00 00 01");
  EXPECT_EQ(changes[2], "S 40 05 00 A6 05 00 00 01");  // six levels: the sixth is current
  EXPECT_EQ(changes[3].substr(0, 13), "S 40 05 00 A3");
  EXPECT_EQ(changes[4].substr(0, 13), "S 40 05 00 BF");
  EXPECT_EQ(Bytes(sim)[166], 5);
}

TEST_F(OrvanectlTest, DpiAimRewritesEveryAimKeyAndShowsThatOfTheProfileInUse) {
  const std::string sim = Path("mouse.bin"), trace = Path("t.txt");
  // Byte 164 at 0 keeps the office profile in use for the first dpi check.
  ASSERT_EQ(Orvanectl("--simulate=" + sim + " preset 3").status, 0);  // an aim key on game button 7
  const Outcome run = Orvanectl("--simulate=" + sim + " --trace " + trace + " dpi aim 3200");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Has(run.out, "aim DPI: 400 -> 3200 (1 aim key)")) << run.out;
  const auto image = Bytes(sim);
  // The aim key on game button 7 sits at 265, 12 bytes after button 4's 253; 3200 is index 9 in
  // the DPI names, seen as 09 after the 05.
  EXPECT_EQ(std::vector<unsigned char>(image.begin() + 265, image.begin() + 269),
            (std::vector<unsigned char>{0x05, 0x09, 0x00, 0x00}));
  EXPECT_EQ(Changes(Lines(trace)).front(), "S 40 07 00 C0 00 62 00 00");
  EXPECT_TRUE(Has(Orvanectl("--simulate=" + sim + " dpi").out, "aim_dpi: none\n")) << "the office profile has none";
  PatchImage(sim, 164, 0x01);  // the game profile in use
  // After byte 164 is set to 1, the game profile is in use and its aim key is shown.
  EXPECT_TRUE(Has(Orvanectl("--simulate=" + sim + " dpi --json").out, "\"aim_dpi\": \"3200\""));
}

// A new rate writes byte 4, its checksum and the restart report (S 40 0E); the same rate again
// sends the two writes but no restart.
TEST_F(OrvanectlTest, RateRestartsTheMouseOnlyWhenTheRateChanges) {
  const std::string sim = Path("mouse.bin"), trace = Path("t.txt");
  const Outcome change = Orvanectl("--simulate=" + sim + " --trace " + trace + " rate 500");
  ASSERT_EQ(change.status, 0) << change.out;
  EXPECT_TRUE(Has(change.out, "report rate: 1000 Hz -> 500 Hz: sending it, then restarting the mouse"))
      << change.out;
  EXPECT_TRUE(Has(change.out, "the mouse is back at 500 Hz")) << change.out;
  auto changes = Changes(Lines(trace));
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0], "S 40 05 00 04 EF 00 00 01");  // bits 5-4 = 10, the others kept
  EXPECT_EQ(changes[1].substr(0, 13), "S 40 05 00 A3");
  EXPECT_EQ(changes[2], "S 40 0E 00 00 00 00 00 00");
  EXPECT_EQ(Bytes(sim)[4], 0xEF);

  const Outcome again = Orvanectl("--simulate=" + sim + " --trace " + trace + " rate 500");
  ASSERT_EQ(again.status, 0) << again.out;
  EXPECT_TRUE(Has(again.out, "report rate: 500 Hz, as before (sent again)")) << again.out;
  changes = Changes(Lines(trace));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], "S 40 05 00 04 EF 00 00 01");
  // Without a value, rate prints exactly one line, and in JSON exactly one field.
  EXPECT_EQ(Orvanectl("--simulate=" + sim + " rate").out, "report_rate: 500\n");
  EXPECT_EQ(Orvanectl("--simulate=" + sim + " rate --json").out, "{\n  \"report_rate\": 500\n}\n");
}

// The cases run in order on one image; "fire 3 count 15" changes a key that no button carries, and
// the count of carrying buttons says so.
TEST_F(OrvanectlTest, FireChangesKeysAndOptions) {
  const std::string sim = Path("mouse.bin");
  ASSERT_EQ(Orvanectl("--simulate=" + sim + " fire").status, 0);
  const ChangeCase cases[] = {
      // Button 3 of both profiles carries fire key 1 (06 92 00 1E).
      {"fire 1 count 5", "fire key 1 count: 3 -> 5 (2 buttons carry it)", 292, {0x04, 0x00, 0x1E}},
      {"fire 1 interval 4094", "fire key 1 interval: 30 -> 4094 (2 buttons carry it)", 200, {0x06, 0x94, 0x0F, 0xFE}},
      {"fire 1 continue off", "fire key 1 continue: on -> off (2 buttons carry it)", 249, {0x06, 0x14, 0x0F, 0xFE}},
      {"fire 3 count 15", "fire key 3 count: 8 -> 15 (0 buttons carry it)", 298, {0x0E, 0x00, 0x1E}},
      {"fire frequency 4hz", "fire frequency: 5Hz -> 4Hz", 6, {0x7B}},
      {"fire times Continue", "fire times: 2 times -> Continue", 6, {0x78}},
      {"fire times 3", "fire times: Continue -> 3 times", 6, {0x7A}},
  };
  RunChanges("--simulate=" + sim, sim, cases);
  const Outcome show = Orvanectl("--simulate=" + sim + " fire");
  // The fire listing is compared whole, so every value set above must appear and nothing else.
  EXPECT_EQ(show.out, "keys:\n  1: count=5 interval=4094 continue=no\n  2: count=5 interval=30 continue=no\n"
                      "  3: count=15 interval=30 continue=no\nfrequency: 4Hz\ntimes: 3 times\n");
  EXPECT_TRUE(Has(Orvanectl("--simulate=" + sim + " show").out, "\nrepaired_sections:\n"));
}

// Every refused value exits 1, leaves no changing report in the trace and keeps the image. "dpi
// value 7" names the six levels in use, while 9 is past the eight levels there can be.
TEST_F(OrvanectlTest, FeatureChangesRefuseBadValuesAndSendNothing) {
  const std::string sim = Path("mouse.bin"), trace = Path("t.txt");
  ASSERT_EQ(Orvanectl("--simulate=" + sim + " dpi").status, 0);  // six levels, no aim key
  const auto before = Bytes(sim);
  const std::string names = "200, 400, 600, 800, 1000, 1200, 1600, 2000, 2400, 3200, 4800, 6400, 8000, 10000 or 12000";
  struct Case {
    std::string args;
    std::string says;
  } cases[] = {
      {"dpi levels 0", "dpi levels wants a number of levels 1..8, not '0'"},
      {"dpi levels 9", "1..8"},
      {"dpi levels +3", "1..8"},
      {"dpi value 7 200", "dpi value wants a level 1..6 (the levels in use), not '7'"},
      {"dpi value 9 200", "a level in use (1..8)"},
      {"dpi value 1 14000", "one of the DPI names " + names + ", not '14000'"},
      {"dpi value 1 800dpi", names},
      {"dpi colour 1 GG0000", "six hex digits RRGGBB"},
      {"dpi colour 1 FF00001", "six hex digits RRGGBB"},
      {"dpi current 7", "a level 1..6 (the levels in use)"},
      {"dpi aim 100", names},
      {"dpi aim 400", "Please select a AIM Key"},
      {"dpi speed 3", "dpi wants levels, value, colour, current or aim, not 'speed'"},
      {"dpi value 1", "usage: orvanectl dpi value LEVEL NAME"},
      {"dpi levels 3 4", "usage: orvanectl dpi levels N"},
      {"rate 300", "rate wants 125, 250, 500 or 1000 (Hz), not '300'"},
      {"rate 500Hz", "125, 250, 500 or 1000"},
      {"fire 0 count 2", "fire wants a fire key 1..3, frequency or times, not '0'"},
      {"fire 1 count 16", "a number of shots 1..15, not '16'"},
      {"fire 1 count 0", "1..15"},
      {"fire 1 interval 4095", "an interval 1..4094, not '4095'"},
      {"fire 1 interval 0", "1..4094"},
      {"fire 1 continue yes", "on or off"},
      {"fire 2 continue on", "no button carries fire key 2"},
      {"fire 1 speed 3", "count, interval or continue, not 'speed'"},
      {"fire 1 count", "usage: orvanectl fire KEY count N"},
      {"fire frequency 6Hz", "Random, 3Hz, 4Hz or 5Hz, not '6Hz'"},
      {"fire times 5", "Continue, 4, 3 or 2, not '5'"},
  };
  for (const Case& c : cases) {
    const Outcome run = Orvanectl("--simulate=" + sim + " --trace " + trace + " " + c.args);
    EXPECT_TRUE(Told(run, 1, c.says)) << c.args;
    EXPECT_EQ(Changes(Lines(trace)), std::vector<std::string>{}) << c.args;
    EXPECT_EQ(Bytes(sim), before) << c.args;
  }
}

// Each case starts from a fresh image. fail-sends-from=8 lets the rate, its checksum and the
// restart through (sends 5, 6, 7), so only what follows the restart fails. Each case must exit 2
// and print none of the phrases of a finished change.
TEST_F(OrvanectlTest, AFeatureChangeTheMouseDidNotTakeIsNeverReportedDone) {
  // Opening and the full read take four set-feature reports; the change's own come after.
  struct Case {
    std::string args;
    std::string sim;
    std::string says;
  } cases[] = {
      {"dpi current 1", "fail-send=5", "the current DPI level could not be sent"},
      {"dpi levels 3", "fail-send=6", "the number of DPI levels could not be sent"},
      {"dpi value 1 200", "fail-send=7", "the level's DPI could not be sent"},
      {"dpi colour 1 000000", "fail-send=5", "the level's colour could not be sent"},
      {"fire 1 count 4", "fail-sends-from=5", "the fire keys could not be sent"},
      {"fire times 2", "fail-send=6", "the fire times could not be sent"},
      {"rate 500", "fail-send=5", "the report rate could not be sent"},
      // The rate, its checksum and the restart went; the mouse does not answer afterwards.
      {"rate 500", "fail-sends-from=8", "could not be read again after its restart"},
      // A read that lost a reply changes nothing.
      {"dpi current 1", "fail-fetch=10", "not read in full"},
  };
  for (const Case& c : cases) {
    const std::string sim = Path("mouse.bin");
    fs::remove(sim);
    const Outcome run = Orvanectl("--simulate=" + sim + " --sim " + c.sim + " " + c.args);
    EXPECT_TRUE(Told(run, 2, c.says)) << c.args << " " << c.sim;
    // Any of these fragments would mean a change the mouse did not take was reported as done.
    for (const char* done : {"DPI: ", "current DPI level: ", "levels in use: ", "colour: ", "fire key 1 count: ",
                             "fire times: ", "the mouse is back"})
      EXPECT_FALSE(Has(run.out, done)) << c.args << " " << c.sim << "\n" << run.out;
  }
}

}  // namespace
