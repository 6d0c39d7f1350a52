// orvanectl light end to end on the simulated mouse: what it prints, the bytes each change
// leaves in the mouse's image, the reports it sends, and the values it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "skin/language_table.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane::testing;

// Fixture for the light command: each test gets its own folder, and the simulated mouse image and
// the report trace are files in it, so a run can be inspected after the program has exited.
class LightCommandTest : public OrvanectlFolderTest {
 protected:
  // sim and trace only name files in the test's folder; nothing is created here, so a test that
  // needs the factory image first runs a command that leaves it in sim.
  void SetUp() override {
    OrvanectlFolderTest::SetUp();
    sim = Path("mouse.bin");
    trace = Path("trace.txt");
  }

  // Runs the program with no environment prefix.
  static Outcome Orvanectl(const std::string& args) { return RunOrvanectl(args); }
  // The options of a run on the simulated mouse kept in `sim`, its reports traced.
  std::string SimOptions() const { return "--simulate=" + sim + " --trace " + trace; }
  // Every OnSim run rewrites the trace file, so Changes must be read before the next run.
  Outcome OnSim(const std::string& args) const { return Orvanectl(SimOptions() + " " + args); }
  FileBytes Image() const { return ReadBytes(sim); }
  // The reports of the last traced run that change the mouse: XData, configuration and block writes.
  std::vector<std::string> Changes() const {
    // Keeps only the trace lines that begin with one of these four set-feature prefixes; get
    // replies and the opening reports are dropped, so an empty list means the run changed nothing
    // on the mouse.
    return TraceReports(Lines(trace), {"S 40 01", "S 40 05", "S 40 07", "S 40 0E"});
  }

  std::string sim, trace;
};

// Bare --simulate, with no file, shows the factory image. Text and JSON are searched for
// fragments, not compared whole, so lines can be added to the output without breaking the test.
TEST_F(LightCommandTest, PrintsWhatTheLightingScreensShow) {
  // The English table has no lighting names: they come from language 1.
  const orvane::LanguageSet languages = orvane::LanguageSet::LoadBuiltIn();
  // The names are taken from the same built-in table the program uses, so the test does not fix
  // their wording; an empty mode1 would let every name check pass trivially, hence the assert.
  const std::string mode1 = languages.Table(1).Text(823), mode7 = languages.Table(1).Text(829);
  ASSERT_FALSE(mode1.empty());
  const Outcome text = Orvanectl("--simulate light");
  ASSERT_EQ(text.status, 0) << text.out;
  for (const std::string& line :
       {std::string("type: MCULED\n"), "  1: name=" + mode1 + " enabled=yes\n", "  7: name=" + mode7 + " enabled=yes\n",
        std::string("mode_mask: FE\nmode_byte: 81\ncurrent_mode: 1\n"), "current_mode_name: " + mode1 + "\n",
        std::string("speed_level: 2\nstep_time: 9\n"),
        std::string("colours: 00FF00 FF0000 0000FF 00FFFF FFFF00 FF8000 FF00FF FF0080 7F00FF FFFFFF\n"),
        std::string("strip: step=1 brightness=full led_count=13\n"),
        std::string("breathing:\n  lower: 0\n  upper: 255\n  lower_time: 100\n  upper_time: 100\n"),
        std::string("profile_colour: 1\n")})
    EXPECT_TRUE(Has(text.out, line)) << line << "\n" << text.out;
  // In JSON the profile colour is a string ("1") while the current mode and LED count are numbers.
  const Outcome json = Orvanectl("--simulate light --json");
  ASSERT_EQ(json.status, 0) << json.out;
  for (const std::string& part : {std::string("\"type\": \"MCULED\""), "\"name\": \"" + mode1 + "\",\n      \"enabled\": true",
                                  std::string("\"current_mode\": 1"), std::string("\"led_count\": 13"),
                                  std::string("\"lower_time\": 100"), std::string("\"profile_colour\": \"1\"")})
    EXPECT_TRUE(Has(json.out, part)) << part << "\n" << json.out;
}

// The cases run in order on one image, so each expects what those before it left. The printed text
// starts with the mode before the change: mode 5 after mode 1 prints "lighting mode: 1 (". Modes
// 2,4 drop tile 5, so the current mode falls to tile 2, and the next "light mode 4" prints
// "lighting mode: 2 (".
TEST_F(LightCommandTest, ChangesLeaveTheirBytesInTheMouse) {
  // A first run with no change leaves the factory image in sim, so the first case starts from
  // known bytes.
  ASSERT_EQ(Orvanectl("--simulate=" + sim + " light").status, 0);
  // Each case gives the command, a fragment of what it prints, an image offset and the bytes
  // expected there afterwards. Strip step 7 checks 1016 through 1023: step 7, brightness 0x09,
  // five zero bytes, and a last byte of (0x07 + 0x09) ^ 0x5A = 0x4A.
  const ChangeCase cases[] = {
      {"light mode 5", "lighting mode: 1 (", 165, {0x85}},
      {"light speed 3", "speed level: 2 -> 3 (step time 9 -> 15)", 56, {15}},
      {"light colour 3 12ab34", "lighting colour 3: 0000FF -> 12AB34", 63, {0x12, 0xAB, 0x34}},
      // Modes 2 and 4 of the MCU LEDs: bits 2 and 4; tile 5 is gone, so the first mode left is chosen.
      {"light modes 2,4", "enabled modes: 1,2,3,4,5,6,7 -> 2,4", 42, {0x14}},
      {"light mode 4", "lighting mode: 2 (", 165, {0x84}},
      {"light strip count 4", "strip count: 13 -> 4", 1016, {0x01, 0x89}},
      {"light strip brightness half", "strip brightness: full -> half", 1017, {0x09}},
      {"light strip step 7", "strip step: 1 -> 7", 1016, {0x07, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, (0x07 + 0x09) ^ 0x5A}},
      {"light profile-colour fixed", "profile colour: 1 -> fixed", 164, {0xF0}},
      {"light profile-colour 10", "profile colour: fixed -> 10", 164, {0x90}},
      {"--engineer light type RGB", "lighting type: MCULED -> RGB (modes 1,2,3,4,5,6 enabled, mode 6 (", 42, {0x3F}},
      {"light mode 3", "lighting mode: 6 (", 165, {0x02}},
      {"light strip step 2", "strip step: 0 -> 2 (step time 15 -> 70)", 56, {70}},
      {"light modes none", "no mode is enabled", 42, {0x00}},
  };
  ASSERT_NO_FATAL_FAILURE(RunChanges(SimOptions(), sim, cases));
  // The RGB "light mode 3" case left 0x02 at 165; disabling every mode does not pick a new one, so
  // that byte is unchanged.
  EXPECT_EQ(BytesAt(sim, 165, 1), FileBytes{0x02}) << "no mode enabled: the mode byte stays";
  const Outcome show = Orvanectl("--simulate=" + sim + " show");
  EXPECT_TRUE(Has(show.out, "\nrepaired_sections:\n")) << "every change sent fresh checksums\n" << show.out;
}

// The exact set-feature reports of each change are compared in full and in order, so a change in
// the order of the writes fails the test as surely as a change in their bytes.
TEST_F(LightCommandTest, ReportsAsTheWindowSendsThem) {
  // The cases run in order on this image. In "strip count 4", 07 03 F0 00 10 is a block write of
  // 0x10 = 16 bytes at 0x03F0 = 1008, which covers the strip bytes at 1016 and 1017. In "modes 3",
  // offsets 0x2A and 0xA5 are 42 and 165: the mode mask takes 0x08 (bit 3) and the mode byte 0x83.
  ASSERT_EQ(Orvanectl("--simulate=" + sim + " light").status, 0);
  struct Case {
    std::string args;
    std::vector<std::string> changes;  // 05 writes of a checksum only to the offset
  } cases[] = {
      {"light strip count 4",
       {"S 40 07 03 F0 00 10 00 00", "S 40 01 07 C4 01 00 00 00", "S 40 01 07 C5 89 00 00 00", "S 40 01 07 B4 30 00 00 00"}},
      {"light modes 3", {"S 40 05 00 2A 08 00 00 01", "S 40 05 00 A3", "S 40 05 00 A5 83 00 00 01", "S 40 05 00 BF"}},
      // After a type change the tile's high bits are the new type's.
      {"--engineer light type Sync", {"S 40 05 00 2A 07 00 00 01", "S 40 05 00 A3", "S 40 05 00 A5 42 00 00 01", "S 40 05 00 BF"}},
      {"light mode 1", {"S 40 05 00 A5 40 00 00 01", "S 40 05 00 BF"}},
      {"light colour 1 00FF01", {"S 40 05 00 3B 01 00 00 01", "S 40 05 00 A3", "S 40 05 00 39 00 FF 01 03", "S 40 05 00 A3"}},
  };
  for (const auto& c : cases) {
    const Outcome run = OnSim(c.args);
    ASSERT_EQ(run.status, 0) << c.args << "\n" << run.out;
    // Read right after the run, from the trace that this run has just written.
    std::vector<std::string> changes = Changes();
    // resize(13) keeps exactly "S 40 05 00 A3" or "S 40 05 00 BF", so the test does not depend on
    // the value of the checksum.
    for (std::string& line : changes)
      if (line.rfind("S 40 05 00 A3", 0) == 0 || line.rfind("S 40 05 00 BF", 0) == 0) line.resize(13);
    EXPECT_EQ(changes, c.changes) << c.args;
  }
}

// Every refused value must exit with status 1, send no changing report and leave the image
// unchanged, byte for byte.
TEST_F(LightCommandTest, BadValuesAreRefusedAndNothingIsSent) {
  ASSERT_EQ(Orvanectl("--simulate=" + sim + " light").status, 0);
  // With only tiles 2 and 4 enabled, "light mode 1" is refused with a message that lists the
  // enabled tiles, while "light mode 8" already fails the 1..7 range.
  PatchImage(sim, 42, 0x14);  // MCU LED modes 2 and 4 enabled
  const auto before = Image();
  struct Case {
    std::string args;
    std::string says;
  } cases[] = {
      {"light mode 8", "light mode wants a mode tile 1..7, not '8'"},
      {"light mode 1", "light mode wants a tile the MCULED lighting shows: 2 or 4, not '1'"},
      {"light speed 0", "light speed wants a speed level 1..10, not '0'"},
      {"light speed 11", "1..10"},
      {"light colour 11 000000", "a colour number 1..10, not '11'"},
      {"light colour 1 GG0000", "six hex digits RRGGBB"},
      {"light modes 1,,3", "mode positions 1..7 separated by commas (1,3,5), or none, not '1,,3'"},
      {"light modes 8", "mode positions 1..7"},
      {"light modes", "usage: orvanectl light modes"},
      {"light strip count 14", "a number of LEDs (MCULED 4..13, BMRLED 1..7), not '14'"},
      {"light strip count 3", "4..13 LEDs on an MCULED strip, not '3'"},
      {"light strip step 8", "a step 0..7, not '8'"},
      {"light strip brightness dim", "full or half, not 'dim'"},
      {"light strip speed 3", "count, step or brightness, not 'speed'"},
      {"light profile-colour 11", "a colour 1..10 or fixed, not '11'"},
      {"light profile-colour 0", "a colour 1..10 or fixed"},
      {"light type RGB", "the lighting type is an engineer setting, give --engineer"},
      {"--engineer light type RGBW", "RGB, Sync, MCULED or BMRLED, not 'RGBW'"},
      {"light flash", "light wants mode, modes, speed, colour, strip, profile-colour or type, not 'flash'"},
  };
  // No case may change the image, so all of them are checked against the same before.
  for (const auto& c : cases) {
    const Outcome run = OnSim(c.args);
    EXPECT_TRUE(Told(run, 1, c.says)) << c.args;
    EXPECT_EQ(Changes(), std::vector<std::string>{}) << c.args;
    EXPECT_EQ(Image(), before) << c.args;
  }

  // What the type's strip does not have.
  PatchImage(sim, 165, 0x41);  // Sync
  // The Sync image becomes the new reference, so the refusals below are compared with it and not
  // with before.
  const auto sync = Image();
  // Under Sync the strip settings and mode 4 are all refused with status 1 and send nothing.
  for (const char* args : {"light strip step 2", "light strip count 4", "light mode 4"}) {
    const Outcome run = OnSim(args);
    EXPECT_EQ(run.status, 1) << args << "\n" << run.out;
    EXPECT_EQ(Changes(), std::vector<std::string>{}) << args;
    EXPECT_EQ(Image(), sync) << args;
  }
  // A further run for the message text alone; the loop above checked only the status and the
  // bytes.
  EXPECT_TRUE(Has(OnSim("light strip step 2").out, "the Sync lighting has no strip settings"));
  EXPECT_TRUE(Has(OnSim("light").out, "type: Sync\n"));
  EXPECT_FALSE(Has(OnSim("light").out, "strip:")) << "Sync LEDs have no strip";
}

// sim is removed before each case, so every case starts from a fresh factory image and the fault
// always lands on the same report. fail-send=5 hits the change's first report, 6 its second and 7
// its third; fail-fetch=10 loses a reply of the full read, before anything is sent.
TEST_F(LightCommandTest, AChangeTheMouseDidNotTakeIsNeverReportedDone) {
  // Opening and the full read take four set-feature reports; the change's own come after.
  struct Case {
    std::string args;
    std::string fault;
    std::string says;
  } cases[] = {
      {"light speed 3", "fail-send=5", "the lighting speed could not be sent"},
      {"light modes 2", "fail-send=6", "the enabled lighting modes could not be sent"},
      {"light strip count 4", "fail-send=5", "the strip settings could not be sent"},
      {"light mode 2", "fail-send=6", "the lighting mode could not be sent"},
      {"--engineer light type RGB", "fail-send=7", "the lighting type could not be sent"},
      {"light profile-colour 2", "fail-send=5", "the profile colour could not be sent"},
      {"light speed 3", "fail-fetch=10", "not read in full"},
  };
  for (const auto& c : cases) {
    fs::remove(sim);
    const Outcome run = Orvanectl("--simulate=" + sim + " --sim " + c.fault + " " + c.args);
    EXPECT_TRUE(Told(run, 2, c.says)) << c.args << " " << c.fault;
    // A " -> " would mean a before-and-after line was printed for a change the mouse did not take.
    EXPECT_FALSE(Has(run.out, " -> ")) << c.args << " " << c.fault << "\n" << run.out;
  }
}

// Checks that the help names every light subcommand and the engineer option.
TEST_F(LightCommandTest, HelpNamesTheLightCommandsAndTheEngineerOption) {
  const Outcome run = Orvanectl("--help");
  for (const char* word : {"light [--json]", "light mode TILE", "light modes 1,3,5|none", "light strip count N",
                           "light profile-colour 1..10|fixed", "light type RGB|Sync|MCULED|BMRLED --engineer", "--engineer"})
    EXPECT_TRUE(Has(run.out, word)) << word;
}

}  // namespace
