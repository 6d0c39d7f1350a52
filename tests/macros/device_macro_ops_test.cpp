// The mouse's macros on the simulated mouse: adding library macros, the refusals that leave the
// area as it was, deleting with the buttons following their macros, the save's block writes,
// the area file import, and binding a button.

#include "macros/device_macro_ops.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/sim_fixture.h"
#include "image/checksum.h"
#include "macro_area_support.h"

namespace orvane {
namespace {

using namespace orvane::testing;
using Names = std::vector<std::string>;
using Block = std::pair<int, int>;  // address, length of a block write

// Turns the 32-bit numbers the cases write into a FunctionCode. The fixture stores its four bytes
// in index order, and MouseCode reads them back the same way, so expected and actual codes both go
// through one conversion.
constexpr FunctionCode Code(std::uint32_t n) { return FunctionCode::FromNumber(n); }

// The block writes of the trace, in order.
std::vector<Block> BlockWrites(const SimStack& s) {
  std::vector<Block> out;
  // Only 'S' entries whose first two bytes are 0x40 and kBlockWrite count. Bytes 2-3 give the
  // address and bytes 4-5 the length, high byte first, so 01 F0 01 48 reads as the write (496,
  // 328).
  for (const TraceEntry& e : s.trace.Entries())
    if (e.kind == 'S' && e.bytes[0] == 0x40 && e.bytes[1] == command::kBlockWrite)
      out.emplace_back((e.bytes[2] << 8) | e.bytes[3], (e.bytes[4] << 8) | e.bytes[5]);
  return out;
}
// Every successful add, delete and import below expects these three writes in this order. 496 +
// 328 = 824, so the last two are contiguous and cover 656 bytes from 496.
const std::vector<Block> kSaveWrites = {{192, 98}, {496, 328}, {824, 328}};

// A freshly read simulated mouse whose image holds `area` at 496 and the button codes given.
class DeviceMacroOpsTest : public ::testing::Test {
 protected:
  // Each call builds a new simulated stack from the default image, so one test can start several
  // mice. A reference returned by an earlier call is not valid after the next one.
  SimStack& Mouse(const Bytes& area, std::initializer_list<std::tuple<int, int, std::uint32_t>> codes = {}) {
    SimulatedMouseConfig config = SimStack::Defaults();
    std::copy(area.begin(), area.end(), config.image.begin() + image::kDeviceMacroArea.first);
    for (const auto& [profile, button, code] : codes) {
      const std::size_t at = ButtonCodeOffset(profile, button);
      for (int i = 0; i < 4; ++i) config.image[at + static_cast<std::size_t>(i)] = Code(code)[static_cast<std::size_t>(i)];
    }
    // Set only after all the code bytes are in place, so each profile section's checksum covers
    // its final bytes.
    SetSectionChecksum(config.image, image::kProfile1Section);
    SetSectionChecksum(config.image, image::kProfile2Section);
    // emplace destroys the previous stack before building this one.
    stack_.emplace(config);
    EXPECT_TRUE(stack_->session.ReFindDev());
    // Cleared after the read, so BlockWrites and Count see only the traffic of the operation under
    // test.
    stack_->trace.Clear();
    return *stack_;
  }
  // Reads the simulator's own image, so checks made through it see what reached the mouse, not the
  // session's mirror.
  Bytes MouseBytes(std::size_t first, std::size_t size) const {
    const Image image = stack_->sim.Image();
    return Bytes(image.begin() + static_cast<std::ptrdiff_t>(first), image.begin() + static_cast<std::ptrdiff_t>(first + size));
  }
  Bytes MouseArea() const { return MouseBytes(image::kDeviceMacroArea.first, kMacroAreaSize); }
  // Builds the code from the four bytes in the order the fixture wrote them.
  FunctionCode MouseCode(int profile, int button) const {
    const Bytes b = MouseBytes(ButtonCodeOffset(profile, button), 4);
    return {b[0], b[1], b[2], b[3]};
  }
  // The session's mirror of the image. Tests compare it with MouseCode to check that mirror and
  // mouse agree.
  Mirror& m() { return stack_->session.State().ImageMirror; }

 private:
  // Empty until the first Mouse call. The readers above dereference it unchecked, so each test
  // calls Mouse first.
  std::optional<SimStack> stack_;
};

TEST_F(DeviceMacroOpsTest, AddingThreeMacrosPlacesThemOneAfterAnother) {
  SimStack& s = Mouse(Bytes(kMacroAreaSize, 0));
  const MacroLibrary library = LibraryOf({{"ten", 10}, {"twenty", 20}, {"thirty", 30}});
  for (std::size_t i = 0; i < 3; ++i) {
    // Cleared before each add, so each of the three adds must make a complete save by itself.
    s.trace.Clear();
    const MouseMacroOutcome added = AddMacroToMouse(s.session, library, i);
    EXPECT_EQ(added.result, MouseMacroResult::kDone);
    EXPECT_TRUE(added.sent);
    EXPECT_EQ(BlockWrites(s), kSaveWrites) << "profiles, then the block in two halves";
    EXPECT_EQ(s.Count('S', 0x40, command::kParameterRead), 0) << "no button moved: no re-select";
  }
  const Bytes expected = AreaOf({NamedRecord("ten", BodyOfLength(10)), NamedRecord("twenty", BodyOfLength(20)),
                                 NamedRecord("thirty", BodyOfLength(30))});
  EXPECT_EQ(MouseArea(), expected);
  const DeviceMacroTables t = MouseMacros(s.session.State());
  EXPECT_EQ(t.Names(), (Names{"ten", "twenty", "thirty"}));
  // Each record is its 16 name bytes plus its body. ten takes 26 bytes, so twenty starts at 0x200
  // + 26 = 0x21A. twenty's 36 bytes put thirty at 0x23E. 26 + 36 + 46 gives the total of 108.
  EXPECT_EQ(t.slots[0].address, 0x200);
  EXPECT_EQ(t.slots[1].address, 0x21A);
  EXPECT_EQ(t.slots[2].address, 0x23E);
  EXPECT_EQ(t.total, 108);
  // The save also rewrites the 98 bytes at 192, so both profile checksums must still hold
  // afterwards.
  EXPECT_TRUE(SectionChecksumValid(s.sim.Image(), image::kProfile1Section));
  EXPECT_TRUE(SectionChecksumValid(s.sim.Image(), image::kProfile2Section));
}

TEST_F(DeviceMacroOpsTest, RefusedAddsLeaveTheAreaByteForByte) {
  // 496 bytes in the mouse: a record of 17 + 1 bytes would bring it to 514, one of 17 to 513.
  const Bytes area = AreaOf({NamedRecord("big", BodyOfLength(256)), NamedRecord("fill", BodyOfLength(208))});
  // Slot 0's name matches the area's second record, and slot 1 is the record too big for the 16
  // bytes still free of 512.
  const MacroLibrary library = LibraryOf({{"fill", 5}, {"over", 1}});
  struct Case {
    std::size_t slot;
    MouseMacroResult result;
    std::optional<int> message;
  } cases[] = {
      {0, MouseMacroResult::kExists, message::kMacroExists},
      {1, MouseMacroResult::kTooLong, message::kMacroTooLong},
  };
  // Each case gets a fresh mouse with the same 496-byte area, so one refusal cannot affect the
  // next. Each case must show exactly one message and leave mirror and mouse unchanged.
  for (const Case& c : cases) {
    SimStack& s = Mouse(area);
    ASSERT_EQ(MouseMacros(s.session.State()).total, 496);
    const auto mirror = s.session.State().deviceMacroMirror;
    EXPECT_EQ(AddMacroToMouse(s.session, library, c.slot).result, c.result);
    EXPECT_EQ(s.screens.messages, std::vector<int>{*c.message});
    EXPECT_TRUE(BlockWrites(s).empty());
    EXPECT_EQ(s.session.State().deviceMacroMirror, mirror);
    EXPECT_EQ(MouseArea(), area);
  }
  // Fifteen macros are as many as the mouse holds.
  std::vector<Bytes> fifteen;
  // Fifteen records of 17 bytes fill only 255 of the 512 bytes, so the refusal here comes from the
  // count, not the space.
  for (int i = 0; i < 15; ++i) fifteen.push_back(NamedRecord("m" + std::to_string(i), {0x00}));
  SimStack& full = Mouse(AreaOf(fifteen));
  EXPECT_EQ(AddMacroToMouse(full.session, library, 1).result, MouseMacroResult::kMouseFull);
  EXPECT_TRUE(BlockWrites(full).empty());
  // A body without an end would end the mouse's list: it is not added.
  MacroLibrary broken;
  // Every body byte is 0xA1, so the body holds no end byte at all.
  Bytes record = NamedRecord("loop", Bytes(kMacroBodySize, 0xA1));
  broken.ImportOne(record);
  SimStack& s = Mouse(Bytes(kMacroAreaSize, 0));
  EXPECT_EQ(AddMacroToMouse(s.session, broken, 0).result, MouseMacroResult::kBadMacro);
  EXPECT_TRUE(BlockWrites(s).empty());
}

TEST_F(DeviceMacroOpsTest, AnErasedMouseHasNoMacrosAndTakesOne) {
  SimStack& s = Mouse(Bytes(kMacroAreaSize, 0xFF));
  EXPECT_EQ(MouseMacros(s.session.State()).Count(), 0u);
  // The add starts from an empty list, so the new record lands at the start of the area.
  ASSERT_EQ(AddMacroToMouse(s.session, LibraryOf({{"first", 4}}), 0).result, MouseMacroResult::kDone);
  EXPECT_EQ(MouseArea(), AreaOf({NamedRecord("first", BodyOfLength(4))})) << "the erased bytes are cleared";
}

TEST_F(DeviceMacroOpsTest, DeletingMovesTheBindingsWithTheirMacros) {
  const Bytes area = AreaOf({NamedRecord("A+B", BodyOfLength(10)), NamedRecord("twenty", BodyOfLength(20)),
                             NamedRecord("thirty", BodyOfLength(30))});
  SimStack& s = Mouse(area, {
                                {2, 3, 0x10021A00},  // twenty
                                {1, 5, 0x10023E00},  // thirty
                                {1, 6, 0x10020000},  // A+B, which goes
                                {2, 7, 0x02000405},  // the key combination A+B: not a macro
                                {2, 8, 0x10020100},  // an address no macro starts at
                            });
  const MouseMacroOutcome deleted = DeleteMacroFromMouse(s.session, 0);
  EXPECT_EQ(deleted.result, MouseMacroResult::kDone);
  EXPECT_TRUE(deleted.sent);
  EXPECT_EQ(BlockWrites(s), kSaveWrites);
  EXPECT_EQ(s.Count('S', 0x40, command::kParameterRead), 1) << "buttons moved: the profile is re-selected";
  EXPECT_EQ(MouseArea(), AreaOf({NamedRecord("twenty", BodyOfLength(20)), NamedRecord("thirty", BodyOfLength(30))}));
  // A+B's 26-byte record goes, so twenty moves from 0x21A to 0x200 and thirty from 0x23E to 0x224,
  // and their codes follow. The code on A+B becomes zero. The key combination and the code at an
  // address where no macro starts keep their values.
  const std::pair<std::pair<int, int>, std::uint32_t> expected[] = {
      {{2, 3}, 0x10020000}, {{1, 5}, 0x10022400}, {{1, 6}, 0x00000000}, {{2, 7}, 0x02000405}, {{2, 8}, 0x10020100},
  };
  for (const auto& [button, code] : expected) {
    // Each binding is checked both in the session's mirror and in the mouse, so the two must
    // agree.
    EXPECT_EQ(ButtonCode(m(), button.first, button.second), Code(code)) << button.first << "/" << button.second;
    EXPECT_EQ(MouseCode(button.first, button.second), Code(code)) << button.first << "/" << button.second;
  }
  EXPECT_TRUE(SectionChecksumValid(s.sim.Image(), image::kProfile2Section));
  // Only two macros remain, so slot 2 no longer exists.
  EXPECT_EQ(DeleteMacroFromMouse(s.session, 2).result, MouseMacroResult::kNoSuchMacro);
}

TEST_F(DeviceMacroOpsTest, TheBlockCarriesThePatchHeaderAsItIsNow) {
  SimStack& s = Mouse(Bytes(kMacroAreaSize, 0));
  // Taken before anything changes, to show that the save leaves the patch code as it was read.
  const Bytes patchCode = MouseBytes(image::kPatchCode.first, 128);
  // A strip setting written since the read changed the header; saving the macros must not undo it.
  ImageState& state = s.session.State();
  // XOR with 0x07 always changes the byte, whatever it held.
  state.patchHeader[8] ^= 0x07;
  // The checksum of kPatchLedSection is set again for the changed byte, and WritePatchHeader puts
  // the header on the mouse before the save.
  SetSectionChecksum(state.patchHeader, image::kPatchLedSection, image::kPatchHeader.first);
  ASSERT_TRUE(WritePatchHeader(s.link, state));
  ASSERT_EQ(AddMacroToMouse(s.session, LibraryOf({{"m", 3}}), 0).result, MouseMacroResult::kDone);
  // The mouse must hold the session's current header, so the save takes it from state, not from
  // the image read at the start.
  EXPECT_EQ(MouseBytes(image::kPatchHeader.first, 16), Bytes(state.patchHeader.begin(), state.patchHeader.end()));
  EXPECT_EQ(MouseBytes(image::kPatchCode.first, 128), patchCode);
}

TEST_F(DeviceMacroOpsTest, AnAreaFileBringsItsMacrosAndTheBindingsFollow) {
  // A folder per process keeps concurrent runs apart.
  const auto dir = std::filesystem::temp_directory_path() / ("macro-area-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // old's record is 21 bytes, so keep sits at 0x215. Button 2/3 points at keep, and 2/4 points at
  // old at 0x200.
  SimStack& s = Mouse(AreaOf({NamedRecord("old", BodyOfLength(5)), NamedRecord("keep", BodyOfLength(6))}),
                      {{2, 3, 0x10021500}, {2, 4, 0x10020000}});
  // The 144 bytes after the area in the block, as the mouse holds them before the import.
  const Bytes patch = MouseBytes(image::kDeviceMacroBlock.first + kMacroAreaSize, 144);
  // In the file keep comes first, so after the import it starts at 0x200 and old has no record.
  Bytes file = AreaOf({NamedRecord("keep", BodyOfLength(6)), NamedRecord("new", BodyOfLength(3))});
  file.resize(image::kDeviceMacroBlock.size, 0xEE);  // another mouse's patch header and code
  const std::string path = (dir / "area.bin").string();
  // The temporary stream is flushed and closed at the end of this statement, before the import
  // reads the file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  std::string error;
  const MouseMacroOutcome imported = ImportMacroArea(s.session, path, error);
  EXPECT_EQ(imported.result, MouseMacroResult::kDone) << error;
  EXPECT_TRUE(imported.sent);
  EXPECT_EQ(BlockWrites(s), kSaveWrites) << "a binding moved, so the profiles go too";
  EXPECT_EQ(MouseArea(), Bytes(file.begin(), file.begin() + kMacroAreaSize));
  EXPECT_EQ(MouseBytes(image::kDeviceMacroBlock.first + kMacroAreaSize, 144), patch) << "the mouse keeps its own";
  EXPECT_EQ(MouseCode(2, 3), Code(0x10020000)) << "keep moved to the front";
  EXPECT_EQ(MouseCode(2, 4), Code(0x00000000)) << "old is gone";
  // A missing file fails with kFileError, and the error text names the file.
  EXPECT_EQ(ImportMacroArea(s.session, (dir / "none.bin").string(), error).result, MouseMacroResult::kFileError);
  EXPECT_NE(error.find("none.bin"), std::string::npos) << error;
  // Reached only if nothing earlier aborted the test; failed EXPECTs do not stop it.
  std::filesystem::remove_all(dir);
}

TEST_F(DeviceMacroOpsTest, BindingPointsAButtonAtAMacro) {
  // a's record is 16 + 4 = 20 bytes, so b starts at 0x214, the address carried by the code checked
  // below.
  SimStack& s = Mouse(AreaOf({NamedRecord("a", BodyOfLength(4)), NamedRecord("b", BodyOfLength(2))}));
  ProfileNames captions{};
  captions[0] = "Left Key";
  // Points profile 2's button 5 at the mouse's macro 1, which is b.
  const MouseMacroOutcome bound = BindMouseMacro(s.session, 2, 5, 1, captions, "Left Key");
  EXPECT_EQ(bound.result, MouseMacroResult::kDone);
  EXPECT_EQ(MouseCode(2, 5), Code(0x10021400));
  // ButtonsBoundTo reads the mirror and finds button 2/5 as the only one on macro 1.
  EXPECT_EQ(ButtonsBoundTo(m(), MouseMacros(s.session.State()), 1), (std::vector<ButtonRef>{{2, 5}}));
  // The only Left Key keeps its function, in the game profile too.
  s.trace.Clear();
  EXPECT_EQ(BindMouseMacro(s.session, 2, 1, 0, captions, "Left Key").result, MouseMacroResult::kLeftKeyKept);
  EXPECT_TRUE(BlockWrites(s).empty());
  // Only two macros exist, so macro 2 is refused.
  EXPECT_EQ(BindMouseMacro(s.session, 2, 6, 2, captions, "Left Key").result, MouseMacroResult::kNoSuchMacro);
}

TEST_F(DeviceMacroOpsTest, AMouseWithoutAMacroAreaIsLeftAlone) {
  SimStack& s = Mouse(AreaOf({NamedRecord("a", BodyOfLength(4))}));
  // With the chip type set to kFlash, each of the three operations refuses before any traffic. The
  // import of /nonexistent reports kNoMacroArea, not kFileError, so the area check is reported
  // ahead of the missing file.
  s.session.SetDeviceICType(DeviceType::kFlash);
  std::string error;
  EXPECT_EQ(AddMacroToMouse(s.session, LibraryOf({{"x", 2}}), 0).result, MouseMacroResult::kNoMacroArea);
  EXPECT_EQ(DeleteMacroFromMouse(s.session, 0).result, MouseMacroResult::kNoMacroArea);
  EXPECT_EQ(ImportMacroArea(s.session, "/nonexistent", error).result, MouseMacroResult::kNoMacroArea);
  EXPECT_TRUE(s.trace.Entries().empty());
}

}  // namespace
}  // namespace orvane
