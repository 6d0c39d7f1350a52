// orvanectl macro end to end: the library file each command leaves, the mouse's macros on the
// simulated mouse with the reports that carry them, and the refusals that change nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_test_support.h"
#include "skin/language_table.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane::testing;
using Bytes = FileBytes;

// A 272-byte macro record: the name (ASCII, high byte first), then the body.
Bytes Record(const std::string& name, const Bytes& body) {
  // Fills 272 zero bytes and puts each name character at odd index 2*i+1, so the byte before it
  // stays 0 ("Hop" gives 00 'H' 00 'o' 00 'p'). The body is copied from offset 16. Callers keep
  // names to 8 characters and bodies to 256 bytes, so that both fit.
  Bytes record(272, 0);
  for (std::size_t i = 0; i < name.size(); ++i) record[2 * i + 1] = static_cast<unsigned char>(name[i]);
  std::copy(body.begin(), body.end(), record.begin() + 16);
  return record;
}
// A body `length` bytes long: left clicks, then the end byte.
Bytes Body(std::size_t length) {
  Bytes body;
  // Length 10 gives A1 21 A1 21 A1 21 A1 21 A1 and then 00: length-1 bytes alternating from 0xA1,
  // then the end byte, so Body(1) is the end byte alone.
  for (std::size_t i = 0; i + 1 < length; ++i) body.push_back(i % 2 ? 0x21 : 0xA1);
  body.push_back(0x00);
  return body;
}

// Fixture for the macro command: a simulated image and a library file per test folder, with the
// default library under the folder's data directory.
class MacroCommandTest : public OrvanectlFolderTest {
 protected:
  void SetUp() override {
    OrvanectlFolderTest::SetUp();
    sim = Path("mouse.bin");
    library = Path("library.bin");
  }

  // orvanectl with the library in `dir/data` unless --library says otherwise.
  Outcome Orvanectl(const std::string& args) const { return RunOrvanectl(args, "XDG_DATA_HOME=" + Path("data") + " "); }
  // On the simulated mouse kept in `sim`, with the library `library`, its reports traced.
  Outcome OnMouse(const std::string& args) const {
    // Every OnMouse run uses the same sim, trace and library files, so the runs of one test build
    // on each other.
    return Orvanectl("--simulate=" + sim + " --trace " + Path("trace.txt") + " --library " + library + " " + args);
  }
  static Bytes Read(const std::string& path) { return ReadBytes(path); }
  static void Write(const std::string& path, const Bytes& bytes) { WriteBytes(path, bytes); }
  // The mouse's macros take the 512 bytes from 496 (0x01F0) to 1008. An image of any size other
  // than 2048 gives an empty area, so a comparison fails and nothing is read past the end of the
  // image.
  Bytes MouseArea() const {
    const Bytes image = Read(sim);
    return image.size() == 2048 ? Bytes(image.begin() + 496, image.begin() + 1008) : Bytes{};
  }
  // The block writes the mouse took in the last traced run: the address and length of each.
  std::vector<std::string> BlockWrites() const {
    std::vector<std::string> out;
    // substr(8, 11) skips "S 40 07 " and keeps the next four bytes, address and length (for
    // example "01 F0 01 48"). Reports the trace marks FAILED are left out.
    for (const std::string& line : TraceReports(Lines(Path("trace.txt")), {"S 40 07"}))
      if (!Has(line, "FAILED")) out.push_back(line.substr(8, 11));
    return out;
  }

  std::string sim, library;
};

// The cases run in order against one library file, so Jump is made, renamed Hop, exported, deleted
// and imported again. The empty hidraw root means no mouse is found, which is why a plain "macro"
// exits 2 yet still lists the library path.
TEST_F(MacroCommandTest, LibraryCommandsKeepTheLibraryFile) {
  const std::string defaultLibrary = Path("data/orvane-config/Tamsel-Macro.bin");
  // The language-1 text for a macro that exists, used to check that --lang changes the message
  // while the status stays 3.
  const std::string russianExists = orvane::LanguageSet::LoadBuiltIn().Table(1).Text(106);
  Write(Path("empty.bin"), {});
  const StatusCase cases[] = {
      {"macro new Jump", 0, "new macro 'Jump' in " + defaultLibrary + " (1 of 100)"},
      {"macro new Jump", 3, "This macro already exists"},
      {"--lang 1 macro new Jump", 3, russianExists},
      {"macro new 123456789", 1, "at most 8 characters"},
      {"macro rename Jump Hop", 0, "renamed 'Jump' to 'Hop'"},
      {"macro rename Jump Hop", 1, "no macro named 'Jump'"},
      {"macro export Hop " + Path("hop.bin"), 0, "to " + Path("hop.bin") + " (272 bytes)"},
      {"macro export-all " + Path("all"), 0, "to " + Path("all.bin") + " (27200 bytes)"},
      {"macro delete Hop", 0, "(0 left)"},
      {"macro import " + Path("hop.bin"), 0, "imported 'Hop'"},
      {"macro import " + Path("hop.bin"), 3, "This macro already exists"},
      {"macro import " + Path("empty.bin"), 1, "holds no macro"},
      {"macro import " + Path("missing.bin"), 4, Path("missing.bin")},
      {"macro import-all " + Path("all.bin"), 0, "the library holds 1 macros"},
      {"macro", 2, "path: " + defaultLibrary},  // no mouse: the library is listed all the same
      {"macro frob", 1, "new, rename"},
      {"macro rename Hop", 1, "usage: orvanectl macro rename OLD NEW"},
      {"--library " + Path("data") + " macro new X", 4, Path("data")},  // a folder is no library
  };
  for (const StatusCase& c : cases) {
    const Outcome run = Orvanectl("--hidraw-root " + Path("none") + " " + c.args);
    EXPECT_TRUE(Told(run, c.status, c.says)) << c.args;
  }
  // 27200 bytes is 100 records of 272, the capacity behind "1 of 100", although only Hop is in
  // use.
  EXPECT_EQ(Read(defaultLibrary).size(), 27200u);
  const Bytes hop = Read(Path("hop.bin"));
  ASSERT_EQ(hop.size(), 272u);
  EXPECT_EQ(Bytes(hop.begin(), hop.begin() + 6), (Bytes{0x00, 'H', 0x00, 'o', 0x00, 'p'}));
  // export keeps a path that already ends in .bin, while export-all turned "all" into all.bin.
  EXPECT_FALSE(fs::exists(Path("hop.bin.bin")));
  EXPECT_EQ(Read(Path("all.bin")), Read(defaultLibrary));
}

TEST_F(MacroCommandTest, MacrosGoIntoTheMouseAndButtonsFollowThem) {
  Bytes file;
  // Three library records whose bodies are 10, 20 and 30 bytes long.
  for (const auto& [name, length] : {std::pair<std::string, std::size_t>{"ten", 10}, {"twenty", 20}, {"thirty", 30}}) {
    const Bytes r = Record(name, Body(length));
    file.insert(file.end(), r.begin(), r.end());
  }
  Write(Path("three.bin"), file);
  ASSERT_EQ(OnMouse("macro import-all " + Path("three.bin")).status, 0);
  // In the mouse each macro takes its 16 name bytes plus its body: ten takes 26 bytes at 0x0200,
  // twenty 36 at 0x021A (0x0200 + 26), thirty 46 at 0x023E (0x021A + 36), 108 in all. Removing ten
  // moves the others down by 26, so the bindings to 0x023E and 0x021A become 0x0224 and 0x0200.
  struct Case {
    std::string args;
    std::string says;
  } cases[] = {
      {"macro add ten", "added 'ten' to the mouse at address 0x0200 (26 bytes; the mouse's macros take 26 of 512 bytes)"},
      {"macro add twenty", "at address 0x021A"},
      {"macro add thirty", "at address 0x023E (46 bytes; the mouse's macros take 108 of 512 bytes)"},
      {"macro bind game 3 twenty", "profile 2 button 3: 0692001E \"Fire Key1\" -> 10021A00 \"twenty\""},
      {"macro bind 1 4 thirty", "-> 10023E00 \"thirty\""},
      {"show", "  3: code=10021A00 name=twenty\n"},
      {"macro list", "    2: name=twenty address=0x021A length=36\n"},
      {"macro remove ten", "profile 1 button 4: 10023E00 -> 10022400\nprofile 2 button 3: 10021A00 -> 10020000\n"},
      {"macro list", "  bindings:\n    1: profile=2 button=3 macro=twenty\n    2: profile=1 button=4 macro=thirty\n"},
      {"macro show twenty", "in: library\nlength: 20\nhex: A121A121"},
      {"macro show ten", "in: library"},
  };
  for (const Case& c : cases) {
    const Outcome run = OnMouse(c.args);
    EXPECT_TRUE(Told(run, 0, c.says)) << c.args;
  }
  // The last case was "macro show ten", which must leave no block write in its trace.
  EXPECT_EQ(BlockWrites(), std::vector<std::string>{}) << "show sends nothing";
  ASSERT_EQ(OnMouse("macro remove thirty").status, 0);
  // Removing thirty sends three block writes; the second starts at 0x01F0, the first byte of
  // MouseArea.
  EXPECT_EQ(BlockWrites(), (std::vector<std::string>{"00 C0 00 62", "01 F0 01 48", "03 38 01 48"}));
  // The expected area is twenty's record cut to its 16 name bytes and 20 body bytes and then
  // zero-filled to 512, so the bytes thirty held are cleared.
  Bytes area = Record("twenty", Body(20));
  area.resize(36);
  area.resize(512, 0);
  EXPECT_EQ(MouseArea(), area);
  const Bytes image = Read(sim);
  // Profile 1 button 4 lies at 192 + 12 = 204, four bytes per button; it held thirty's binding and
  // now holds zeros.
  EXPECT_EQ(Bytes(image.begin() + 192 + 12, image.begin() + 192 + 16), (Bytes{0, 0, 0, 0})) << "thirty is gone: Key Off";
  // A macro of the mouse that the library lacks is shown from the mouse.
  ASSERT_EQ(OnMouse("macro delete twenty").status, 0);
  const Outcome shown = OnMouse("macro show twenty");
  EXPECT_TRUE(Has(shown.out, "in: mouse\naddress: 0x0200\nlength: 20\n")) << shown.out;
  EXPECT_TRUE(Has(shown.out, "1: row=1 LeftKey CODE:00A1 shows=LeftKey\n")) << shown.out;
}

// big takes 256 + 16 = 272 bytes in the mouse and fill 208 + 16 = 224, 496 in all; over would need
// 1 + 16 = 17 more, 513 of 512, so adding it is refused.
TEST_F(MacroCommandTest, RefusedMouseChangesLeaveTheMouseAlone) {
  Bytes file;
  for (const auto& [name, length] : {std::pair<std::string, std::size_t>{"big", 256}, {"fill", 208}, {"over", 1}}) {
    const Bytes r = Record(name, Body(length));
    file.insert(file.end(), r.begin(), r.end());
  }
  Write(Path("lib.bin"), file);
  ASSERT_EQ(OnMouse("macro import-all " + Path("lib.bin")).status, 0);
  ASSERT_EQ(OnMouse("macro add big").status, 0);
  ASSERT_EQ(OnMouse("macro add fill").status, 0);
  const Bytes before = Read(sim);
  const StatusCase cases[] = {
      {"macro add over", 3, "Macro bin length out of range"},
      {"macro add big", 3, "This macro already exists"},
      {"macro add nothing", 1, "no macro named 'nothing'"},
      {"macro remove nothing", 1, "the mouse holds no macro named 'nothing'"},
      {"macro bind 3 1 big", 1, "the profile 1 (office) or 2 (game)"},
      {"macro bind 1 13 big", 1, "a button number 1..12"},
      {"macro bind 1 1 big", 3, "Please keep a Left Key"},
      // The mouse is read, then takes none of the writes.
      {"--sim fail-sends-from=5 macro remove fill", 2, "the macros could not be sent to the mouse"},
  };
  // None of the cases may send a block write or change the image, so all are compared with the
  // same before.
  for (const StatusCase& c : cases) {
    const Outcome run = OnMouse(c.args);
    EXPECT_TRUE(Told(run, c.status, c.says)) << c.args;
    EXPECT_EQ(BlockWrites(), std::vector<std::string>{}) << c.args;
    EXPECT_EQ(Read(sim), before) << c.args;
  }
}

}  // namespace
