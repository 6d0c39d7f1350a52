// The PC macro library: its slots stay packed through every operation, refused operations
// leave it as it was, and its file is read, created and replaced as the window needs it.

#include "macros/macro_library.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "macros/library_location.h"
#include "macros/macro_library_store.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;

// A 272-byte record: the name, then the body.
Bytes Record(const std::string& name, const Bytes& body = {0x00}) {
  // Zero-filled, so the name's unused units and the body's tail stay zero. A name that fails to
  // convert leaves the name bytes zero.
  Bytes record(kMacroRecordSize, 0);
  const auto bytes = MacroNameStrToUnicode(name);
  if (bytes) std::copy(bytes->begin(), bytes->end(), record.begin());
  std::copy(body.begin(), body.end(), record.begin() + kMacroNameSize);
  return record;
}

// A library file with these records at these slots.
Bytes LibraryFile(std::initializer_list<std::pair<std::size_t, Bytes>> records) {
  Bytes file(kLibraryFileSize, 0);
  // Each record lands at slot × kMacroRecordSize; every other slot stays zero.
  for (const auto& [slot, record] : records) std::copy(record.begin(), record.end(), file.begin() + slot * kMacroRecordSize);
  return file;
}

MacroLibrary WithMacros(int n) {
  MacroLibrary library;
  // The names are m0, m1 and so on, and each New is checked as it is made.
  for (int i = 0; i < n; ++i) EXPECT_EQ(library.New("m" + std::to_string(i)), LibraryResult::kDone);
  return library;
}

// An A press, an A release and the end byte: 5 bytes.
const Bytes kKeyA = {0x82, 0x04, 0x02, 0x04, 0x00};

TEST(MacroLibrary, LoadingPacksTheMacrosInSlotOrder) {
  // Gaps left by another tool: list item i must be slot i, or edits go to the wrong slot.
  const MacroLibrary library = MacroLibrary::FromFileBytes(LibraryFile({{3, Record("X", kKeyA)}, {7, Record("Y")}}));
  EXPECT_EQ(library.Names(), (Names{"X", "Y"}));
  EXPECT_EQ(library.Length(0), 5);
  EXPECT_EQ(library.Length(1), 1);
  EXPECT_EQ(library.Length(2), 0);
  // 00 is the header of a macro without delays, followed by the press and the release.
  EXPECT_EQ(library.Rows(0).rows, (Names{"00", "1 A CODE:8204", "2 A CODE:0204"}));
  // A file shorter than the library gives the records it holds, the last one as far as it goes.
  Bytes shortFile = Record("P", kKeyA);
  const Bytes second = Record("Q", kKeyA);
  // Q's record is cut after its 16 name bytes and two body bytes, 82 04.
  shortFile.insert(shortFile.end(), second.begin(), second.begin() + kMacroNameSize + 2);
  const MacroLibrary partial = MacroLibrary::FromFileBytes(shortFile);
  EXPECT_EQ(partial.Names(), (Names{"P", "Q"}));
  EXPECT_EQ(partial.Length(1), 3) << "the rest of the slot stays empty: 82 04 and the end byte";
}

TEST(MacroLibrary, NewRenameAndDeleteKeepTheLibraryPacked) {
  MacroLibrary library = WithMacros(5);
  // Macro 2 gets 82 04 00 (3 bytes) and macro 3 a 7 ms delay, FE 00 07 00 (4 bytes), so the
  // lengths tell the moved bodies apart.
  ASSERT_EQ(library.StoreBody(2, *MacroRowsToBytes(Names{"00", "1 A CODE:8204"}, {})), LibraryResult::kDone);
  ASSERT_EQ(library.StoreBody(3, *MacroRowsToBytes(Names{"00", "0 7"}, {})), LibraryResult::kDone);
  EXPECT_EQ(library.Delete(2), LibraryResult::kDone);
  EXPECT_EQ(library.Names(), (Names{"m0", "m1", "m3", "m4"}));
  EXPECT_EQ(library.Length(2), 4) << "the bodies move with their names";
  const Bytes file = library.FileBytes();
  ASSERT_EQ(file.size(), kLibraryFileSize);
  // m4 now sits in slot 3. Its name's first unit is 00 6D, so byte 1 of the slot is m.
  EXPECT_EQ(file[3 * kMacroRecordSize + 1], 'm') << "slot 3 filled";
  EXPECT_TRUE(std::all_of(file.begin() + 4 * kMacroRecordSize, file.end(), [](auto b) { return b == 0; }))
      << "slot 4 and on empty";

  struct Refusal {
    const char* name;
    LibraryResult result;
  };
  const Refusal refusals[] = {
      {"m0", LibraryResult::kExists},
      {"", LibraryResult::kBadName},
      {"too long name", LibraryResult::kBadName},
  };
  // Each refused name leaves the file bytes as they were, through New and through Rename alike.
  for (const Refusal& r : refusals) {
    const Bytes before = library.FileBytes();
    EXPECT_EQ(library.New(r.name), r.result) << r.name;
    EXPECT_EQ(library.Rename(1, r.name), r.name == std::string("m0") ? LibraryResult::kExists : r.result) << r.name;
    EXPECT_EQ(library.FileBytes(), before) << r.name;
  }
  EXPECT_EQ(library.Rename(1, "m1"), LibraryResult::kExists) << "an unchanged name counts as taken";
  EXPECT_EQ(library.Rename(1, "Jump"), LibraryResult::kDone);
  EXPECT_EQ(library.Name(1), "Jump");
  // After the delete only items 0 to 3 exist.
  EXPECT_EQ(library.Rename(4, "x"), LibraryResult::kNoSuchMacro);
  EXPECT_EQ(library.Delete(4), LibraryResult::kNoSuchMacro);
}

TEST(MacroLibrary, ANewMacroIsEmptyAfterARefusedImport) {
  MacroLibrary library;
  ASSERT_EQ(library.New("Jump"), LibraryResult::kDone);
  const Bytes before = library.FileBytes();
  // The same name with events: refused, and none of its bytes stay behind in the free slot.
  EXPECT_EQ(library.ImportOne(Record("Jump", kKeyA)), LibraryResult::kExists);
  EXPECT_EQ(library.FileBytes(), before);
  ASSERT_EQ(library.New("Duck"), LibraryResult::kDone);
  // The free slot must hold only the end byte, not the A events of the refused record.
  EXPECT_EQ(library.Length(1), 1);
  EXPECT_TRUE(library.Rows(1).rows.empty());
  EXPECT_TRUE(std::all_of(library.Body(1).begin(), library.Body(1).end(), [](auto b) { return b == 0; }));
}

TEST(MacroLibrary, ImportOneTakesANamedRecord) {
  MacroLibrary library;
  EXPECT_EQ(library.ImportOne(Record("abc", kKeyA)), LibraryResult::kDone);
  EXPECT_EQ(library.Names(), (Names{"abc"}));
  EXPECT_EQ(library.Length(0), 5);
  const MacroRecord exported = library.ExportOne(0);
  // The name goes out as UTF-16 units, high byte first, and the whole 272-byte record matches what
  // was imported.
  EXPECT_EQ(Bytes(exported.begin(), exported.begin() + 6), (Bytes{0x00, 0x61, 0x00, 0x62, 0x00, 0x63}));
  EXPECT_EQ(Bytes(exported.begin(), exported.end()), Record("abc", kKeyA));
  // A file that is only a name is an empty macro; one without a name is no macro file.
  Bytes nameOnly = Record("n");
  nameOnly.resize(kMacroNameSize);
  // A 16-byte file gives a macro that holds only the end byte.
  EXPECT_EQ(library.ImportOne(nameOnly), LibraryResult::kDone);
  EXPECT_EQ(library.Length(1), 1);
  // An empty file, an all-zero record with no name, and a single byte are all refused, and the
  // count stays 2.
  for (const Bytes& noMacro : {Bytes{}, Bytes(kMacroRecordSize, 0), Bytes{0x00}}) {
    EXPECT_EQ(library.ImportOne(noMacro), LibraryResult::kNotAMacroFile);
    EXPECT_EQ(library.Count(), 2u);
  }
}

TEST(MacroLibrary, TheHundredthMacroIsTheLast) {
  // 99 macros leave one slot of 100 free.
  MacroLibrary library = WithMacros(99);
  EXPECT_FALSE(library.Full());
  EXPECT_EQ(library.ImportOne(Record("last")), LibraryResult::kDone) << "the 100th slot is free";
  EXPECT_TRUE(library.Full());
  EXPECT_EQ(library.ImportOne(Record("more")), LibraryResult::kFull);
  EXPECT_EQ(library.New("more"), LibraryResult::kFull);
  EXPECT_EQ(library.Count(), 100u);
}

TEST(MacroLibrary, ImportAllReplacesTheRecordsTheFileHolds) {
  MacroLibrary library = WithMacros(3);
  // A single record replaces slot 0 only; m1 and m2 stay.
  EXPECT_EQ(library.ImportAll(Record("Z")), LibraryResult::kDone);
  EXPECT_EQ(library.Names(), (Names{"Z", "m1", "m2"}));
  // A full-size file replaces every slot, so only its one record remains.
  EXPECT_EQ(library.ImportAll(LibraryFile({{5, Record("only")}})), LibraryResult::kDone);
  EXPECT_EQ(library.Names(), (Names{"only"}));
  // An empty file is refused, and the library keeps its macros.
  EXPECT_EQ(library.ImportAll(Bytes{}), LibraryResult::kNotAMacroFile);
  EXPECT_EQ(library.Names(), (Names{"only"}));
}

TEST(MacroLibraryLocation, DataFolderUnlessTheLayoutNamesOne) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* orgPath;
    const char* path;
  } cases[] = {
      {"", "/home/ann", "", "/home/ann/.local/share/orvane-config/Tamsel-Macro.bin"},
      {"/data", "/home/ann", "", "/data/orvane-config/Tamsel-Macro.bin"},
      {"/data/", "/home/ann", "", "/data/orvane-config/Tamsel-Macro.bin"},
      {"relative", "/home/ann", "", "/home/ann/.local/share/orvane-config/Tamsel-Macro.bin"},
      {"/data", "/home/ann", "/opt/mouse/", "/opt/mouse/Tamsel-Macro.bin"},
      {"/data", "/home/ann", "/opt/mouse/my-", "/opt/mouse/my-Tamsel-Macro.bin"},  // a prefix as written
  };
  // An absolute data folder is used with or without its trailing slash, and an empty or relative
  // one falls back to .local/share under home. A non-empty orgPath wins and is joined as written,
  // so it may end in a name prefix.
  for (const Case& c : cases) EXPECT_EQ(MacroLibraryPath(c.orgPath, {c.xdg, c.home}), c.path) << c.xdg << c.orgPath;
}

class MacroLibraryFileTest : public ::testing::Test {
 protected:
  // The folder name joins the process id and the test name, so tests and concurrent runs never
  // share files; TearDown removes it all.
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("macro-library-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  static Bytes Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as no bytes.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::string> Entries(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Sorted, since directory_iterator gives no order.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
};

TEST_F(MacroLibraryFileTest, FirstStartCreatesTheEmptyLibraryAndItsFolder) {
  // The data folder does not exist yet. The home folder plays no part because the data folder is
  // absolute.
  const std::string path = MacroLibraryPath("", {(dir / "data").string(), "/nonexistent"});
  MacroLibraryStore store(path);
  // The first check creates the folder and a zero-filled file of kLibraryFileSize bytes.
  EXPECT_EQ(store.CheckPCMacro(), LibraryLoad::kCreated) << store.LastError();
  EXPECT_EQ(Read(path), Bytes(kLibraryFileSize, 0));
  EXPECT_EQ(store.Library().Count(), 0u);
  // Every change rewrites the whole file at once, leaving no temporary file behind.
  EXPECT_EQ(store.New("Jump"), LibraryResult::kDone);
  EXPECT_EQ(Read(path), store.Library().FileBytes());
  EXPECT_EQ(Entries(dir / "data" / "orvane-config"), (std::vector<std::string>{"Tamsel-Macro.bin"}));
  // A new store on the same path reads what the change wrote.
  MacroLibraryStore again(path);
  EXPECT_EQ(again.CheckPCMacro(), LibraryLoad::kRead);
  EXPECT_EQ(again.Library().Names(), (Names{"Jump"}));
}

TEST_F(MacroLibraryFileTest, AShortLibraryIsReadAndLeftAloneUntilTheUserChangesIt) {
  const fs::path path = dir / "Tamsel-Macro.bin";
  const Bytes shortFile = Record("Keep", kKeyA);
  Write(path, shortFile);
  MacroLibraryStore store(path.string());
  // A file shorter than kLibraryFileSize loads as kShortFile, with the records it holds.
  EXPECT_EQ(store.CheckPCMacro(), LibraryLoad::kShortFile);
  EXPECT_EQ(store.Library().Names(), (Names{"Keep"}));
  std::string written;
  EXPECT_EQ(store.ExportAll((dir / "all").string(), written), LibraryResult::kDone);
  EXPECT_EQ(store.New("far too long"), LibraryResult::kBadName);
  EXPECT_EQ(Read(path), shortFile) << "loading, exporting and a refused change write nothing";
  EXPECT_EQ(store.New("Jump"), LibraryResult::kDone);
  // The first accepted change writes the whole library at full size.
  EXPECT_EQ(Read(path).size(), kLibraryFileSize);
}

TEST_F(MacroLibraryFileTest, AFileThatCannotBeReadOrWrittenChangesNothing) {
  // A library that exists but cannot be read is never written over.
  const fs::path folderInTheWay = dir / "Tamsel-Macro.bin";
  // A folder at the file's path stands for a library that exists but cannot be read.
  fs::create_directories(folderInTheWay);
  MacroLibraryStore unreadable(folderInTheWay.string());
  EXPECT_EQ(unreadable.CheckPCMacro(), LibraryLoad::kUnreadable);
  EXPECT_NE(unreadable.LastError().find(folderInTheWay.string()), std::string::npos) << unreadable.LastError();
  // The store refuses to write over it and keeps its empty library.
  EXPECT_EQ(unreadable.New("Jump"), LibraryResult::kFileError);
  EXPECT_EQ(unreadable.Library().Count(), 0u);
  EXPECT_TRUE(fs::is_directory(folderInTheWay));

  // A library whose folder went away: the change is refused as a whole and the file named.
  const fs::path gone = dir / "gone" / "Tamsel-Macro.bin";
  MacroLibraryStore store(gone.string());
  ASSERT_EQ(store.CheckPCMacro(), LibraryLoad::kCreated);
  ASSERT_EQ(store.New("Jump"), LibraryResult::kDone);
  // Removing the folder after the first write makes each later write fail.
  fs::remove_all(dir / "gone");
  // The unary + turns each captureless lambda into a function pointer, so all three share one type
  // in the initializer list.
  for (const auto& change : {+[](MacroLibraryStore& s) { return s.New("Duck"); },
                             +[](MacroLibraryStore& s) { return s.Delete(0); },
                             +[](MacroLibraryStore& s) { return s.Rename(0, "Hop"); }}) {
    EXPECT_EQ(change(store), LibraryResult::kFileError);
    EXPECT_NE(store.LastError().find(gone.string()), std::string::npos) << store.LastError();
    // A failed write leaves the library in memory as it was.
    EXPECT_EQ(store.Library().Names(), (Names{"Jump"}));
  }
  EXPECT_EQ(store.ImportOne((dir / "missing.bin").string()), LibraryResult::kFileError);
  EXPECT_NE(store.LastError().find("missing.bin"), std::string::npos) << store.LastError();
}

TEST_F(MacroLibraryFileTest, ExportsAndImportsGoThroughFiles) {
  MacroLibraryStore store((dir / "Tamsel-Macro.bin").string());
  ASSERT_EQ(store.CheckPCMacro(), LibraryLoad::kCreated);
  ASSERT_EQ(store.New("abc"), LibraryResult::kDone);
  // The rows compile to kKeyA's five bytes.
  ASSERT_EQ(store.StoreRows(0, Names{"00", "1 A CODE:8204", "2 A CODE:0204"}, {}), LibraryResult::kDone);
  EXPECT_EQ(store.StoreRows(0, Names{"00", "9 nonsense"}, {}), LibraryResult::kBadRows);
  EXPECT_EQ(store.Library().Length(0), 5) << "a refused compilation keeps the body";

  // ".bin" is added once, whatever the letter case of a name that already has it.
  struct Case {
    const char* chosen;
    const char* file;
  } cases[] = {{"one", "one.bin"}, {"two.bin", "two.bin"}, {"three.BIN", "three.BIN"}};
  for (const Case& c : cases) {
    std::string written;
    // written receives the path actually used, with .bin added where needed.
    EXPECT_EQ(store.ExportOne(0, (dir / c.chosen).string(), written), LibraryResult::kDone);
    EXPECT_EQ(written, (dir / c.file).string());
    EXPECT_EQ(Read(written), Record("abc", kKeyA));
  }
  std::string all;
  EXPECT_EQ(store.ExportAll((dir / "all.bin").string(), all), LibraryResult::kDone);
  EXPECT_EQ(Read(all), store.Library().FileBytes());
  std::string nowhere;
  EXPECT_EQ(store.ExportOne(0, (dir / "no" / "such").string(), nowhere), LibraryResult::kFileError);
  // The error names the path with .bin already added.
  EXPECT_NE(store.LastError().find((dir / "no" / "such.bin").string()), std::string::npos) << store.LastError();

  ASSERT_EQ(store.Delete(0), LibraryResult::kDone);
  // Importing the exported file brings abc back, and a second import finds the name taken.
  EXPECT_EQ(store.ImportOne((dir / "two.bin").string()), LibraryResult::kDone);
  EXPECT_EQ(store.ImportOne((dir / "two.bin").string()), LibraryResult::kExists);
  EXPECT_EQ(store.Library().Names(), (Names{"abc"}));
  EXPECT_EQ(store.Library().Length(0), 5);
  EXPECT_EQ(store.ImportAll(all), LibraryResult::kDone);
  // ImportAll also rewrites the library file, which now equals the exported one.
  EXPECT_EQ(Read(store.Path()), Read(all));
}

}  // namespace
}  // namespace orvane
