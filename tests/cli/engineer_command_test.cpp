// orvanectl option, register, usb, customer, xdata, patch and reset end to end on the simulated
// mouse: what they print, the bytes and reports each change leaves, the values they refuse, and
// the changes that wait for --yes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"

namespace {

using namespace orvane::testing;

class EngineerCommandTest : public OrvanectlFolderTest {
 protected:
  void SetUp() override {
    OrvanectlFolderTest::SetUp();
    sim = Path("mouse.bin");
    trace = Path("trace.txt");
    ASSERT_EQ(RunOrvanectl("--simulate=" + sim + " show").status, 0);
  }
  std::string SimOptions() const { return "--simulate=" + sim + " --trace " + trace; }
  Outcome OnSim(const std::string& args) const { return RunOrvanectl(SimOptions() + " " + args); }
  // The reports of the last traced run that change the mouse or its controller.
  std::vector<std::string> Changes() const {
    return TraceReports(Lines(trace), {"S 40 01", "S 40 05", "S 40 07", "S 40 0E"});
  }
  std::string WriteFile(const std::string& name, const FileBytes& bytes) const {
    WriteBytes(Path(name), bytes);
    return Path(name);
  }

  std::string sim, trace;
};

TEST_F(EngineerCommandTest, ListsWhatTheEngineerPageShows) {
  struct Case {
    std::string args;
    std::vector<std::string> lines;
  } cases[] = {
      {"option", {"cb_ICType: byte=4 bits=7-6 entry=Heron\n", "cb_CPILevel: byte=5 bits=1-0 entry=2nd\n",
                  "cb_CPIIndication: byte=5 bits=5-4 entry=No Indication\n", "cb_ProfileLEDFlash: byte=8 bits=0 entry=Enable\n"}},
      {"register", {"edt_Avg_lb_lq: byte=9 label=Smth_Misc: value=0F\n", "edt_MaxShut: byte=31 label=MaxShut: value=48\n",
                    "edt_LEDInit1: byte=41 label=LED Init1: value=46\n"}},
      {"usb", {"vendor_id: 1209\n", "product_id: 0001\n", "string: USB Gaming Mouse\n"}},
      {"customer", {"controller: I2C\n", "info_block: 290\n", "vendor: 0\n", "product: 0\n", "accepted: yes\n"}},
      {"option --json", {"\"cb_CPILevel\": {\n    \"byte\": 5,\n    \"bits\": \"1-0\",\n    \"entry\": \"2nd\"\n  }"}},
  };
  for (const Case& c : cases) {
    const Outcome run = OnSim(c.args);
    ASSERT_EQ(run.status, 0) << c.args << "\n" << run.out;
    for (const std::string& line : c.lines) EXPECT_TRUE(Has(run.out, line)) << c.args << ": " << line << "\n" << run.out;
  }
  EXPECT_FALSE(Has(OnSim("option").out, "cb_RepRate")) << "the rate has its own command";
}

TEST_F(EngineerCommandTest, ChangesLeaveTheirBytesInTheMouse) {
  const ChangeCase cases[] = {
      {"option cb_CPILevel 4th", "cb_CPILevel: 2nd -> 4th (byte 5: 0F -> 0D)", 5, {0x0D}},
      {"option cb_CPIPrescaleSel 1.25x", "cb_CPIPrescaleSel: 1.00x -> 1.25x (byte 6: 7F -> 6F)", 6, {0x6F}},
      {"option cb_SensorRotation 0", "cb_SensorRotation: 180\xC2\xB0 -> 0 \xC2\xB0", 6, {0xEF}},
      {"register edt_MaxShut ff", "edt_MaxShut (MaxShut: byte 31): 48 -> FF", 31, {0xFF}},
      {"register edt_LEDInit0 7", "edt_LEDInit0 (LED Init0: byte 40): 00 -> 07", 40, {0x07}},
      {"usb string ABC", "usb string: \"USB Gaming Mouse\" -> \"ABC\"", 111,
       {'A', 'B', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"usb --yes pid abcd", "usb pid: 0001 -> ABCD", 2, {0xAB, 0xCD}},
      {"--device 1209:ABCD customer --yes 0 0", "customer ids: 0 0 -> 0 0 (info block at 290, I2C controller)", 290, {0, 0}},
  };
  ASSERT_NO_FATAL_FAILURE(RunChanges(SimOptions(), sim, cases));
  const Outcome show = RunOrvanectl("--simulate=" + sim + " --device 1209:ABCD show");
  EXPECT_TRUE(Has(show.out, "\nrepaired_sections:\n")) << "every change sent fresh checksums\n" << show.out;
}

TEST_F(EngineerCommandTest, ReportsAsTheEngineerPageSendsThem) {
  struct Case {
    std::string args;
    std::vector<std::string> changes;
  } cases[] = {
      {"register edt_Avg_hb 1f", {"S 40 05 00 0D 1F 00 00 01", "S 40 05 00 A3"}},
      {"usb string ABC",
       {"S 40 05 00 6F 41 42 43 03", "S 40 05 00 A3", "S 40 05 00 72 00 00 00 03", "S 40 05 00 A3",
        "S 40 05 00 75 00 00 00 03", "S 40 05 00 A3", "S 40 05 00 78 00 00 00 03", "S 40 05 00 A3",
        "S 40 05 00 7B 00 00 00 03", "S 40 05 00 A3", "S 40 05 00 7E 00 00 00 01", "S 40 05 00 A3"}},
      {"--yes usb vid 4321", {"S 40 05 00 00 43 21 00 02", "S 40 05 00 A3"}},
      {"--device 4321:0001 --yes xdata write 7241 5", {"S 40 01 72 41 05 00 00 00"}},
  };
  for (const Case& c : cases) {
    const Outcome run = OnSim(c.args);
    ASSERT_EQ(run.status, 0) << c.args << "\n" << run.out;
    std::vector<std::string> changes = Changes();
    // The checksum writes only by their offset: the sections' soundness checks their values.
    for (std::string& line : changes)
      if (line.rfind("S 40 05 00 A3", 0) == 0) line.resize(13);
    EXPECT_EQ(changes, c.changes) << c.args;
  }
  const Outcome read = OnSim("--device 4321:0001 xdata read 07C4");
  ASSERT_EQ(read.status, 0) << read.out;
  EXPECT_TRUE(Has(read.out, "xdata 0x07C4: "));
  const auto lines = Lines(trace);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "S 40 02 07 C4 00 01 00 00"), lines.end());
}

TEST_F(EngineerCommandTest, ANewVendorIdNeedsTheNewIdsFromThenOn) {
  const Outcome run = OnSim("usb vid 4321 --yes");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Has(run.out, "--device 4321:0001"));
  EXPECT_TRUE(Has(run.out, "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"4321\", ATTRS{idProduct}==\"0001\", TAG+=\"uaccess\""));
  // The simulated mouse powers up with the ids of its image, as a replugged mouse does.
  EXPECT_TRUE(Told(OnSim("usb"), 2, "no mouse found"));
  EXPECT_TRUE(Told(OnSim("--device 4321:0001 usb"), 0, "vendor_id: 4321"));
}

TEST_F(EngineerCommandTest, ChangesThatCanLockTheUserOutWaitForYes) {
  const std::string patch = WriteFile("patch.bin", FileBytes(16, 0x33));
  const FileBytes before = ReadBytes(sim);
  const StatusCase cases[] = {
      {"usb vid 4321", 1, "would send: parameter write at 0: 43 21, then the vendor checksum at 163 (usb vid 1209 -> 4321)"},
      {"usb pid 0000", 1, "warning: a USB id of 0000 leaves a mouse that no search finds"},
      {"customer 1 2", 1, "would send: block write of the info block at 290: 01 02 02 00 1E 04 00 1E 07 00 1E 00"},
      {"customer 1 2", 1, "warning: this tool accepts no mouse with the customer ids 1 2"},
      {"xdata write 7241 01", 1, "would send: XData write 0x7241 = 01"},
      {"patch " + patch, 1, "would send: block write of the patch header at 1008, then the restart"},
  };
  for (const StatusCase& c : cases) {
    const Outcome run = OnSim(c.args);
    EXPECT_TRUE(Told(run, c.status, c.says)) << c.args;
    EXPECT_TRUE(Has(run.out, "nothing was sent")) << c.args;
    EXPECT_TRUE(Changes().empty()) << c.args;
  }
  EXPECT_EQ(ReadBytes(sim), before);
}

TEST_F(EngineerCommandTest, BadValuesAreRefusedBeforeTheMouseIsOpened) {
  const StatusCase cases[] = {
      {"option cb_CPILevel 5th", 1, "option cb_CPILevel wants '1st', '4th', '3rd' or '2nd', not '5th'"},
      {"option cb_Nothing 1", 1, "option wants one of the option lists cb_ICType, "},
      {"option cb_RepRate 500Hz", 1, "use 'orvanectl rate HZ'"},
      {"option cb_CPILevel", 1, "usage: orvanectl option NAME ENTRY"},
      {"register edt_MaxShut 1FF", 1, "register edt_MaxShut wants a byte of one or two hex digits, 00..FF, not '1FF'"},
      {"register edt_MaxShut", 1, "usage: orvanectl register NAME HEX"},
      {"register edt_Nothing 00", 1, "register wants one of the register fields edt_Avg_lb_lq, "},
      {"usb vid 123", 1, "usb vid wants four hex digits, for example 1209, not '123'"},
      {"usb pid 12G4", 1, "not '12G4'"},
      {"usb string ABCDEFGHIJKLMNOPQ", 1, "usb string wants at most 16 characters, not 'ABCDEFGHIJKLMNOPQ'"},
      {"usb string 'Mouse \xE2\x82\xAC'", 1, "usb string wants characters of 8 bits (U+0001..U+00FF)"},
      {"usb serial 1", 1, "usb wants vid, pid or string, not 'serial'"},
      {"customer 256 0 --yes", 1, "customer wants a customer vendor id 0..255, not '256'"},
      {"customer 0 -1 --yes", 1, "customer product id 0..255, not '-1'"},
      {"xdata read 10000", 1, "xdata read wants an XData address of 1..4 hex digits, 0..FFFF, not '10000'"},
      {"xdata write 7241 100 --yes", 1, "xdata write wants a byte of one or two hex digits, 00..FF, not '100'"},
      {"xdata peek 1", 1, "xdata wants read or write, not 'peek'"},
      {"patch " + Path("missing.bin") + " --yes", 4, "missing.bin"},
  };
  for (const StatusCase& c : cases) {
    EXPECT_TRUE(Told(OnSim(c.args), c.status, c.says)) << c.args;
    EXPECT_TRUE(Lines(trace).empty()) << c.args << ": the mouse is not even opened";
  }
}

TEST_F(EngineerCommandTest, APatchGoesAsItsFileHasItWithARestartEachTime) {
  // Bytes 1016..1022 sum to 0x1C, so the right checksum would be 0x46: the file's 00 is kept.
  const FileBytes header = {0x04, 0x00, 0x04, 0x00, 0x00, 0x5A, 0xBE, 0xEF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00};
  FileBytes file = header;
  file.resize(100, 0xEE);  // the rest of a patch file is not the header's
  const std::string patch = WriteFile("patch.bin", file);
  for (int round = 0; round < 2; ++round) {
    const Outcome run = OnSim("--yes patch " + patch);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(Has(run.out, "note: its checksum byte (1023) does not match bytes 1016..1022")) << run.out;
    EXPECT_TRUE(Has(run.out, "patch check value: ")) << run.out;
    EXPECT_TRUE(Has(run.out, " -> BEEF")) << run.out;
    EXPECT_EQ(Changes(), (std::vector<std::string>{"S 40 07 03 F0 00 10 00 00", "S 40 0E 00 00 00 00 00 00"}));
    EXPECT_EQ(BytesAt(sim, 1008, 16), header);
  }
}

TEST_F(EngineerCommandTest, ResetPutsTheBuiltInValuesBack) {
  ASSERT_EQ(OnSim("option cb_CPILevel 4th").status, 0);
  ASSERT_EQ(OnSim("usb string ABC").status, 0);
  const Outcome run = OnSim("reset");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Has(run.out, "reset the mouse to the built-in values"));
  // The built-in values of an MCU LED mouse, not the factory image's.
  EXPECT_EQ(BytesAt(sim, 5, 1), FileBytes{0x3F});
  const std::string builtInString = "HID Gaming mouse";
  EXPECT_EQ(BytesAt(sim, 111, 16), FileBytes(builtInString.begin(), builtInString.end()));
  const std::vector<std::string> changes = Changes();
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.front(), "S 40 07 00 00 08 00 00 00") << "the whole image";
  EXPECT_EQ(changes.back(), "S 40 0E 00 00 00 00 00 00") << "then the restart";
}

}  // namespace
