/*
 * Drives SimulatedMouse, a HID device model on a VirtualClock, through its feature reports. An
 * 8-byte report starting 0x40 carries a command; 0x41 carries a data piece on a set and asks for a
 * 7-byte reply piece on a get. The fixture builds a mouse, opens a query handle to the vendor
 * interface, and wraps sends and fetches. The tests then check the image, enumeration, handle
 * lifetime across unplug and restart, key presses queued as input reports for read-write handles,
 * and injected faults counted over sends, fetches or both.
 */
#include "device/simulated_mouse.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "image/checksum.h"

namespace orvane {
namespace {

using Bytes8 = std::array<std::uint8_t, 8>;
using Reply = std::array<std::uint8_t, 7>;

// An image whose bytes tell their offsets apart, with USB ids 1234:5678.
Image PatternImage() {
  // Byte i holds i*7+3 mod 256 (73 at offset 10, 80 at offset 11), so a shifted or misordered read
  // shows up. Because 7 is odd, the values repeat only every 256 bytes.
  Image image{};
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
  // Offsets 0-3 hold the vendor and product ids big-endian, and Enumerate reports them from here.
  WriteBe16(image, 0, 0x1234);
  WriteBe16(image, 2, 0x5678);
  return image;
}

class SimulatedMouseTest : public ::testing::Test {
 public:
  // Replaces any earlier mouse. ASSERT_NE only returns from Make, so the caller goes on even if
  // the open failed.
  void Make(SimulatedMouseConfig config) {
    mouse_ = std::make_unique<SimulatedMouse>(clock_, std::move(config));
    query_ = mouse_->OpenQuery(kSimVendorPath);
    ASSERT_NE(query_, kInvalidHandle);
  }
  void MakePattern() {
    SimulatedMouseConfig config;
    config.image = PatternImage();
    Make(config);
  }

  // False means the report was refused or an injected fault failed it.
  bool Send(const Bytes8& report) { return mouse_->SetFeature(query_, report); }
  // Byte 1 is the command code and b2..b7 are its parameters. For example, Command(0x09, 0x01,
  // 0x54, 0x00, 0x0C) asks for 12 bytes at 0x0154 = 340.
  bool Command(std::uint8_t code, std::uint8_t b2 = 0, std::uint8_t b3 = 0, std::uint8_t b4 = 0,
               std::uint8_t b5 = 0, std::uint8_t b6 = 0, std::uint8_t b7 = 0) {
    return Send({0x40, code, b2, b3, b4, b5, b6, b7});
  }
  // A pending block write takes each of these 7-byte pieces in order.
  bool Data(const Reply& d) { return Send({0x41, d[0], d[1], d[2], d[3], d[4], d[5], d[6]}); }
  // Fetches one reply; a failed fetch gives seven 0xEE bytes.
  Reply Fetch(HidHandle handle = kInvalidHandle) {
    // kInvalidHandle as the argument means the fixture's own query handle; tests pass another
    // handle here to fetch through it.
    Bytes8 report{0x41};
    if (!mouse_->GetFeature(handle == kInvalidHandle ? query_ : handle, report)) {
      Reply failed;
      failed.fill(0xEE);
      return failed;
    }
    // A successful get must keep the 0x41 id in byte 0; bytes 1-7 are the reply.
    EXPECT_EQ(report[0], 0x41);
    Reply reply;
    std::copy(report.begin() + 1, report.end(), reply.begin());
    return reply;
  }
  std::uint8_t ImageAt(std::size_t offset) const { return mouse_->Image()[offset]; }

  VirtualClock clock_;
  std::unique_ptr<SimulatedMouse> mouse_;
  HidHandle query_ = kInvalidHandle;
};

// Offsets past the image give 0xFF, and slots beyond count stay 0, which matches the zero filler
// of a short last piece.
Reply PatternBytes(std::size_t from, std::size_t count) {
  const Image image = PatternImage();
  Reply r{};
  for (std::size_t i = 0; i < count; ++i) r[i] = from + i < kImageSize ? image[from + i] : 0xFF;
  return r;
}

// What a fetch returns when nothing is pending.
constexpr Reply kZeroReply{};

// ---- Interfaces and handles ----

TEST_F(SimulatedMouseTest, EnumeratesPlainMouseThenVendorInterfaceWithImageIds) {
  // The plain interface comes first, with no feature reports and 5-byte input. The vendor
  // interface has 8-byte feature and input reports. Both carry the ids from image bytes 0-3.
  MakePattern();
  const auto list = mouse_->Enumerate();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].path, kSimMousePath);
  EXPECT_EQ(list[0].featureReportLength, 0);
  EXPECT_EQ(list[0].inputReportLength, 5);
  EXPECT_EQ(list[1].path, kSimVendorPath);
  EXPECT_EQ(list[1].featureReportLength, 8);
  EXPECT_EQ(list[1].inputReportLength, 8);
  for (const auto& info : list) {
    EXPECT_EQ(info.vendorId, 0x1234);
    EXPECT_EQ(info.productId, 0x5678);
  }
}

TEST_F(SimulatedMouseTest, ForeignDeviceIsListedAndIgnoresFeatureReports) {
  SimulatedMouseConfig config;
  config.image = PatternImage();
  config.foreignDevice = true;
  Make(config);
  const auto list = mouse_->Enumerate();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].path, kSimForeignPath);
  EXPECT_EQ(list[0].vendorId, kSimForeignVendorId);
  EXPECT_EQ(list[0].featureReportLength, 8);

  const HidHandle other = mouse_->OpenQuery(kSimForeignPath);
  ASSERT_NE(other, kInvalidHandle);
  // This config write would change offset 10 on the mouse. The foreign device accepts it without
  // touching the image or the mouse's set-feature count.
  EXPECT_TRUE(mouse_->SetFeature(other, Bytes8{0x40, 0x05, 0, 10, 0xAA, 0, 0, 1}));
  EXPECT_EQ(ImageAt(10), PatternImage()[10]);
  EXPECT_EQ(mouse_->SetFeatureCount(), 0u);

  // It is another device: it stays when the mouse goes.
  mouse_->Unplug();
  // Only the foreign entry is left, and its handle still works.
  ASSERT_EQ(mouse_->Enumerate().size(), 1u);
  EXPECT_TRUE(mouse_->SetFeature(other, Bytes8{0x40, 0x0D}));
}

TEST_F(SimulatedMouseTest, OpeningGivesFreshHandlesOnlyForPresentPaths) {
  MakePattern();
  const HidHandle a = mouse_->OpenQuery(kSimVendorPath);
  const HidHandle b = mouse_->OpenReadWrite(kSimVendorPath);
  EXPECT_NE(a, kInvalidHandle);
  EXPECT_NE(a, b);
  EXPECT_NE(a, query_);
  // An unknown path, or the foreign path when foreignDevice is off, gives kInvalidHandle and
  // leaves a message in LastError.
  EXPECT_EQ(mouse_->OpenQuery("sim:nothing"), kInvalidHandle);
  EXPECT_EQ(mouse_->OpenQuery(kSimForeignPath), kInvalidHandle);  // not configured
  EXPECT_FALSE(mouse_->LastError().empty());
}

TEST_F(SimulatedMouseTest, RejectsMalformedFeatureReports) {
  MakePattern();
  const HidHandle plain = mouse_->OpenQuery(kSimMousePath);
  const std::array<std::uint8_t, 9> longReport{0x40, 0x0D};
  Bytes8 wrongFetchId{0x40};

  // A feature report must be exactly 8 bytes, so 9 and 7 are refused. Also refused: set id 0x42, a
  // get id other than 0x41, the plain interface, an invalid handle and an unknown handle number.
  // None of them may alter the image.
  EXPECT_FALSE(mouse_->SetFeature(query_, std::span(longReport)));
  EXPECT_FALSE(mouse_->SetFeature(query_, std::span(longReport).first(7)));
  EXPECT_FALSE(Send({0x42, 0x0D}));
  EXPECT_FALSE(mouse_->GetFeature(query_, wrongFetchId));
  EXPECT_FALSE(mouse_->SetFeature(plain, Bytes8{0x40, 0x0D}));  // no feature reports there
  EXPECT_FALSE(mouse_->SetFeature(kInvalidHandle, Bytes8{0x40, 0x0D}));
  EXPECT_FALSE(mouse_->SetFeature(12345, Bytes8{0x40, 0x0D}));
  EXPECT_EQ(mouse_->Image(), PatternImage());
}

// ---- Reads ----

TEST_F(SimulatedMouseTest, BlockReadIsChunkedIntoSevenBytesWithZeroFiller) {
  MakePattern();
  // Bytes 2-3 give the address and byte 5 the length. The 12 bytes come back as 7 then 5, with the
  // rest of the second reply zero.
  ASSERT_TRUE(Command(0x09, 0x01, 0x54, 0x00, 0x0C));  // 12 bytes at 340
  EXPECT_EQ(Fetch(), PatternBytes(340, 7));
  EXPECT_EQ(Fetch(), PatternBytes(347, 5));
  EXPECT_EQ(Fetch(), kZeroReply);  // nothing pending

  // 14 bytes split exactly into two pieces, so the third fetch finds nothing pending.
  ASSERT_TRUE(Command(0x09, 0x00, 0x00, 0x00, 0x0E));  // exactly two full pieces
  EXPECT_EQ(Fetch(), PatternBytes(0, 7));
  EXPECT_EQ(Fetch(), PatternBytes(7, 7));
  EXPECT_EQ(Fetch(), kZeroReply);
}

TEST_F(SimulatedMouseTest, WholeImageReadTakes293Replies) {
  MakePattern();
  // Bytes 4-5 give a length of 0x0800 = 2048, which takes ceil(2048/7) = 293 pieces. The last
  // piece holds 2048 - 292*7 = 4 image bytes, where the inner bound stops.
  ASSERT_TRUE(Command(0x09, 0x00, 0x00, 0x08, 0x00));
  Image read{};
  for (std::size_t piece = 0; piece < 293; ++piece) {
    const Reply r = Fetch();
    for (std::size_t i = 0; i < 7 && piece * 7 + i < kImageSize; ++i) read[piece * 7 + i] = r[i];
  }
  EXPECT_EQ(read, PatternImage());
  EXPECT_EQ(Fetch(), kZeroReply);
}

TEST_F(SimulatedMouseTest, AddressesPastTheImageReadAsFF) {
  MakePattern();
  // Seven bytes from 0x07FC = 2044: only 2044-2047 exist, so the last three read as 0xFF instead
  // of wrapping.
  ASSERT_TRUE(Command(0x09, 0x07, 0xFC, 0x00, 0x07));  // 2044..2050
  const Image image = PatternImage();
  EXPECT_EQ(Fetch(), (Reply{image[2044], image[2045], image[2046], image[2047], 0xFF, 0xFF, 0xFF}));
}

TEST_F(SimulatedMouseTest, ParameterReadTakesItsLengthFromByteFive) {
  MakePattern();
  // Byte 4 is not part of the length: 28 bytes, not 0x011C.
  ASSERT_TRUE(Command(0x06, 0x00, 0xA4, 0x01, 0x1C));
  // 28 / 7 = 4 full pieces from 0xA4 = 164.
  for (std::size_t piece = 0; piece < 4; ++piece) EXPECT_EQ(Fetch(), PatternBytes(164 + 7 * piece, 7));
  EXPECT_EQ(Fetch(), kZeroReply);
}

TEST_F(SimulatedMouseTest, NewCommandAbandonsPendingReplies) {
  MakePattern();
  // The 21 bytes would take three pieces, but the 0x0D sent after the first replaces the rest with
  // its single reply.
  ASSERT_TRUE(Command(0x09, 0x00, 0x00, 0x00, 0x15));
  EXPECT_EQ(Fetch(), PatternBytes(0, 7));
  ASSERT_TRUE(Command(0x0D));
  EXPECT_EQ(Fetch(), (Reply{0, 0x5A, 0xC0, 0, 0, 0, 0}));
  EXPECT_EQ(Fetch(), kZeroReply);
}

// ---- Writes ----

TEST_F(SimulatedMouseTest, BlockWriteStoresOnlyTheRequestedBytes) {
  MakePattern();
  // 0x0122 = 290 with 12 bytes: the first data piece fills 290-296 and the second fills only
  // 297-301.
  ASSERT_TRUE(Command(0x07, 0x01, 0x22, 0x00, 0x0C));  // 12 bytes at 290
  ASSERT_TRUE(Data({1, 2, 3, 4, 5, 6, 7}));
  ASSERT_TRUE(Data({8, 9, 10, 11, 12, 0xAA, 0xBB}));  // last two are filler
  // A data piece with no block write pending is accepted and ignored.
  ASSERT_TRUE(Data({0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}));  // nothing pending any more

  const Image image = mouse_->Image();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(image[290 + i], i + 1) << i;
  EXPECT_EQ(image[302], PatternImage()[302]);
  EXPECT_EQ(image[303], PatternImage()[303]);
}

TEST_F(SimulatedMouseTest, BlockWritePastTheImageEndIsDropped) {
  MakePattern();
  // 0x07FE = 2046 with length 5: only 2046 and 2047 lie in the image, so the other three bytes are
  // discarded.
  ASSERT_TRUE(Command(0x07, 0x07, 0xFE, 0x00, 0x05));  // 2046..2050
  ASSERT_TRUE(Data({0x11, 0x22, 0x33, 0x44, 0x55, 0, 0}));
  Image expected = PatternImage();
  expected[2046] = 0x11;
  expected[2047] = 0x22;
  EXPECT_EQ(mouse_->Image(), expected);
}

TEST_F(SimulatedMouseTest, NewCommandAbandonsBlockWrite) {
  MakePattern();
  // This 14-byte write at 0x10 takes two pieces. The 0x0D after the first cancels it, so the
  // second piece writes nothing and 0x17 keeps its pattern.
  ASSERT_TRUE(Command(0x07, 0x00, 0x10, 0x00, 0x0E));
  ASSERT_TRUE(Data({1, 1, 1, 1, 1, 1, 1}));
  ASSERT_TRUE(Command(0x0D));
  ASSERT_TRUE(Data({2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(ImageAt(0x10), 1);
  EXPECT_EQ(ImageAt(0x17), PatternImage()[0x17]);
}

TEST_F(SimulatedMouseTest, ConfigurationWriteFormats) {
  struct Case {
    const char* name;
    Bytes8 report;
    std::vector<std::pair<std::size_t, std::uint8_t>> written;
  };
  // The layout is {0x40, 0x05, format, offset, v1, v2, v3, count}. Format 0 writes count = 1..3 of
  // v1..v3 from offset, going past 255 into 256 and 257. Format 1 writes bytes 4-7 as four values.
  // Any other format or count writes nothing.
  const Case cases[] = {
      {"one byte", {0x40, 0x05, 0, 166, 3, 0x77, 0x77, 1}, {{166, 3}}},
      {"two bytes", {0x40, 0x05, 0, 0, 0x04, 0x6D, 0x77, 2}, {{0, 0x04}, {1, 0x6D}}},
      {"three bytes", {0x40, 0x05, 0, 255, 9, 8, 7, 3}, {{255, 9}, {256, 8}, {257, 7}}},
      {"count 0 writes nothing", {0x40, 0x05, 0, 20, 9, 8, 7, 0}, {}},
      {"count 4 writes nothing", {0x40, 0x05, 0, 20, 9, 8, 7, 4}, {}},
      {"format 1: four bytes", {0x40, 0x05, 1, 44, 0xA1, 0xB2, 0xC3, 0xD4},
       {{44, 0xA1}, {45, 0xB2}, {46, 0xC3}, {47, 0xD4}}},
      {"unknown format", {0x40, 0x05, 2, 44, 1, 2, 3, 3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh mouse for each case, so earlier writes cannot show through.
    MakePattern();
    ASSERT_TRUE(Send(c.report));
    Image expected = PatternImage();
    for (const auto& [offset, value] : c.written) expected[offset] = value;
    EXPECT_EQ(mouse_->Image(), expected);
  }
}

TEST_F(SimulatedMouseTest, UnknownCommandChangesNothing) {
  MakePattern();
  // Unknown codes are accepted as sends, but they queue no reply, touch no memory and cause no
  // restart.
  EXPECT_TRUE(Command(0x03, 0x00, 0x10, 0x55, 0x55, 0x55, 0x55));
  EXPECT_TRUE(Command(0xFF, 0x00, 0x10, 0x55, 0x55, 0x55, 0x55));
  EXPECT_EQ(mouse_->Image(), PatternImage());
  EXPECT_EQ(Fetch(), kZeroReply);
  EXPECT_EQ(mouse_->Restarts(), 0);
}

TEST_F(SimulatedMouseTest, XDataWriteAndRead) {
  MakePattern();
  // 0x01 writes byte 4 at the address in bytes 2-3 of a separate 64 KiB memory, here 0x5C at
  // 0xFFFF and 0x11 at 0. 0x02 reads byte-5 bytes back from there.
  ASSERT_TRUE(Command(0x01, 0xFF, 0xFF, 0x5C));
  ASSERT_TRUE(Command(0x01, 0x00, 0x00, 0x11));
  ASSERT_TRUE(Command(0x02, 0xFF, 0xFF, 0, 1));
  EXPECT_EQ(Fetch(), (Reply{0x5C, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Fetch(), kZeroReply);
  const auto xdata = mouse_->XData();
  ASSERT_EQ(xdata.size(), 65536u);
  EXPECT_EQ(xdata[0xFFFF], 0x5C);
  EXPECT_EQ(xdata[0], 0x11);
  EXPECT_EQ(mouse_->Image(), PatternImage());  // a separate memory
}

// ---- Device information and customer ids ----

TEST_F(SimulatedMouseTest, DeviceInformationReply) {
  struct Case {
    const char* name;
    void (*setUp)(SimulatedMouseConfig&);
    Reply reply;
  };
  // The default reply is status 0, marker 0x5A and type byte 0xC0 for I2C. QL840 gives type byte
  // 0x40 and 26 in reply byte 5. An explicit typeByte or info45 replaces the type's values in
  // reply bytes 2, 4 and 5.
  const Case cases[] = {
      {"I2C", [](SimulatedMouseConfig&) {}, {0, 0x5A, 0xC0, 0, 0, 0, 0}},
      {"QL840", [](SimulatedMouseConfig& c) { c.type = SimDeviceType::kQL840; },
       {0, 0x5A, 0x40, 0, 0, 26, 0}},
      {"status and marker",
       [](SimulatedMouseConfig& c) {
         c.status = 129;
         c.marker = 0x5B;
       },
       {129, 0x5B, 0xC0, 0, 0, 0, 0}},
      {"type byte and bytes 4, 5",
       [](SimulatedMouseConfig& c) {
         c.type = SimDeviceType::kQL840;
         c.typeByte = 0x41;
         c.info45 = InfoBytes45{1, 2};
       },
       {0, 0x5A, 0x41, 0, 1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedMouseConfig config;
    c.setUp(config);
    Make(config);
    ASSERT_TRUE(Command(0x0D));
    EXPECT_EQ(Fetch(), c.reply);
  }
}

TEST_F(SimulatedMouseTest, DeviceInformationChangesAtRunTime) {
  MakePattern();
  // The setters change the reply without recreating the mouse, and type byte 0 and marker 0 are
  // used as given.
  mouse_->SetStatus(1);
  mouse_->SetMarker(0);
  mouse_->SetTypeByte(0x00);
  mouse_->SetInfoBytes45(InfoBytes45{0, 26});
  ASSERT_TRUE(Command(0x0D));
  EXPECT_EQ(Fetch(), (Reply{1, 0, 0, 0, 0, 26, 0}));
}

TEST_F(SimulatedMouseTest, CustomerIdsGoIntoTheInfoBlockOfTheType) {
  // The customer ids go to 290/291 for I2C and to 340/341 for QL840, both at construction and
  // through SetCustomerIds.
  for (const auto& [type, at] : {std::pair{SimDeviceType::kI2C, std::size_t{290}},
                                 std::pair{SimDeviceType::kQL840, std::size_t{340}}}) {
    SimulatedMouseConfig config;
    config.image = PatternImage();
    config.type = type;
    config.customerIds = CustomerIds{0x21, 0x43};
    Make(config);
    Image expected = PatternImage();
    expected[at] = 0x21;
    expected[at + 1] = 0x43;
    EXPECT_EQ(mouse_->Image(), expected);

    mouse_->SetCustomerIds({7, 8});
    EXPECT_EQ(ImageAt(at), 7);
    EXPECT_EQ(ImageAt(at + 1), 8);
  }
}

// ---- Restart, unplug ----

TEST_F(SimulatedMouseTest, RestartVanishesForTheRestartTimeAndReturnsWithImageIds) {
  SimulatedMouseConfig config;
  config.image = PatternImage();
  config.restartMs = 3000;
  Make(config);
  const HidHandle reader = mouse_->OpenReadWrite(kSimVendorPath);
  // A format-0 write of 0xAB and 0xCD at offsets 0 and 1, where the vendor id is kept.
  ASSERT_TRUE(Send({0x40, 0x05, 0, 0, 0xAB, 0xCD, 0, 2}));  // new vendor id
  ASSERT_TRUE(Command(0x07, 0x00, 0x10, 0x00, 0x0E));        // left pending
  // 0x0E restarts the mouse: it disappears at once and Restarts counts 1.
  ASSERT_TRUE(Command(0x0E));
  EXPECT_EQ(mouse_->Restarts(), 1);

  EXPECT_TRUE(mouse_->Enumerate().empty());
  EXPECT_FALSE(mouse_->Present());
  EXPECT_EQ(mouse_->OpenQuery(kSimVendorPath), kInvalidHandle);
  // With restartMs at 3000 the mouse is still absent at 2999 ms and back at exactly 3000.
  clock_.Advance(2999);
  EXPECT_TRUE(mouse_->Enumerate().empty());
  clock_.Advance(1);
  const auto list = mouse_->Enumerate();
  ASSERT_EQ(list.size(), 2u);
  // The ids are re-read from the image on return, so the written vendor id shows while the product
  // id keeps 0x5678.
  EXPECT_EQ(list[1].vendorId, 0xABCD);
  EXPECT_EQ(list[1].productId, 0x5678);

  // Handles from before stay dead.
  EXPECT_FALSE(Command(0x0D));
  Bytes8 fetch{0x41};
  EXPECT_FALSE(mouse_->GetFeature(query_, fetch));
  Bytes8 input{};
  // The old read-write handle reports kGone, not an error.
  EXPECT_EQ(mouse_->ReadInput(reader, input, 0), ReadStatus::kGone);

  // The block write begun before the restart was dropped.
  query_ = mouse_->OpenQuery(kSimVendorPath);
  ASSERT_NE(query_, kInvalidHandle);
  // Under a new handle this data piece finds no pending write.
  ASSERT_TRUE(Data({9, 9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(ImageAt(0x10), PatternImage()[0x10]);
}

TEST_F(SimulatedMouseTest, UnplugKillsHandlesAndPlugPowersUpWithImageIds) {
  MakePattern();
  // Writes 0x00 and 0x42 to offsets 2-3. Enumerate keeps the old product id until the mouse powers
  // up again.
  ASSERT_TRUE(Send({0x40, 0x05, 0, 2, 0x00, 0x42, 0, 2}));  // new product id, not yet seen
  EXPECT_EQ(mouse_->Enumerate()[1].productId, 0x5678);
  mouse_->Unplug();
  EXPECT_TRUE(mouse_->Enumerate().empty());
  EXPECT_FALSE(mouse_->PressDpiKey(1));
  // Plug powers the mouse up and re-reads the ids, but handles from before the unplug stay
  // invalid, and the unplug is not counted as a restart.
  mouse_->Plug();
  EXPECT_FALSE(Command(0x0D));
  ASSERT_EQ(mouse_->Enumerate().size(), 2u);
  EXPECT_EQ(mouse_->Enumerate()[1].productId, 0x0042);
  EXPECT_EQ(mouse_->Restarts(), 0);
}

// ---- The mouse's keys and input reports ----

TEST_F(SimulatedMouseTest, DpiKeysMoveTheCurrentLevelWithinTheLevelCount) {
  struct Case {
    int code;
    std::uint8_t level;
    std::uint8_t lastIndex;  // byte 43
    std::uint8_t expected;
  };
  // Codes are 1 up, 2 down and 4 cycle. The last level index is capped at 7, and a current level
  // above it counts as the last, so level 9 with last 7 cycles to 0.
  const Case cases[] = {
      {1, 0, 3, 1}, {1, 3, 3, 3},  // up stops at the last level
      {2, 2, 3, 1}, {2, 0, 3, 0},  // down stops at the first
      {4, 2, 3, 3}, {4, 3, 3, 0},  // cycle wraps
      {4, 0, 0, 0},                // one level only
      {1, 6, 3, 3}, {4, 9, 7, 0},  // a level beyond the count counts as the last
      {1, 7, 200, 7},              // no more than eight levels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " level " << int(c.level)
                                    << " last " << int(c.lastIndex));
    SimulatedMouseConfig config;
    config.image[image::kDpiLevelCountMinus1] = c.lastIndex;
    config.image[image::kCurrentDpiLevel] = c.level;
    Make(config);
    // Levels come from image bytes, so each case builds its own mouse.
    ASSERT_TRUE(mouse_->PressDpiKey(c.code));
    EXPECT_EQ(ImageAt(image::kCurrentDpiLevel), c.expected);
  }
}

TEST_F(SimulatedMouseTest, KeyPressQueuesPressAndReleaseReports) {
  SimulatedMouseConfig config;
  config.image[image::kDpiLevelCountMinus1] = 3;
  Make(config);
  const HidHandle reader = mouse_->OpenReadWrite(kSimVendorPath);
  const HidHandle second = mouse_->OpenReadWrite(kSimVendorPath);
  const HidHandle plain = mouse_->OpenReadWrite(kSimMousePath);
  // DPI down and the profile key each queue a press report with the key's code in byte 3 (2, then
  // 8), followed by an all-zero release.
  ASSERT_TRUE(mouse_->PressDpiKey(2));
  ASSERT_TRUE(mouse_->PressProfileKey());

  // Each read-write vendor handle receives every report.
  for (const HidHandle h : {reader, second}) {
    for (const Bytes8& want : {Bytes8{0x42, 0, 0, 2}, Bytes8{0x42}, Bytes8{0x42, 0, 0, 8},
                               Bytes8{0x42}}) {
      Bytes8 got{};
      ASSERT_EQ(mouse_->ReadInput(h, got, 0), ReadStatus::kOk);
      EXPECT_EQ(got, want);
    }
    Bytes8 none{};
    // A positive timeout with an empty queue gives kTimeout.
    EXPECT_EQ(mouse_->ReadInput(h, none, 5), ReadStatus::kTimeout);
  }
  Bytes8 none{};
  // The plain interface gets none of these reports, and a query handle cannot read at all.
  EXPECT_EQ(mouse_->ReadInput(plain, none, 0), ReadStatus::kTimeout);
  EXPECT_EQ(mouse_->ReadInput(query_, none, 0), ReadStatus::kError);  // query handles read nothing
  // Only codes 1, 2 and 4 are accepted here, so 3 and 8 are refused.
  EXPECT_FALSE(mouse_->PressDpiKey(3));
  EXPECT_FALSE(mouse_->PressDpiKey(8));
}

TEST_F(SimulatedMouseTest, ProfileKeyTogglesModeKeepingTheColourNibble) {
  SimulatedMouseConfig config;
  // The key flips bit 0 of offset 164, from 0x30 to 0x31 and back, and leaves the upper bits
  // alone.
  config.image[image::kModeAndProfileColour] = 0x30;
  Make(config);
  ASSERT_TRUE(mouse_->PressProfileKey());
  EXPECT_EQ(ImageAt(164), 0x31);
  ASSERT_TRUE(mouse_->PressProfileKey());
  EXPECT_EQ(ImageAt(164), 0x30);
}

TEST_F(SimulatedMouseTest, KeysKeepASoundUserChecksumSound) {
  SimulatedMouseConfig config;
  config.image[image::kDpiLevelCountMinus1] = 3;
  // The user-section checksum is valid before the presses, and the key edits must keep it valid.
  SetSectionChecksum(config.image, image::kUserSection);
  Make(config);
  ASSERT_TRUE(mouse_->PressDpiKey(1));
  ASSERT_TRUE(mouse_->PressProfileKey());
  EXPECT_TRUE(SectionChecksumValid(mouse_->Image(), image::kUserSection));

  // A broken section is not mended behind the tool's back.
  config.image[image::kUserSection.checksumOffset()] ^= 1;
  Make(config);
  ASSERT_TRUE(mouse_->PressDpiKey(1));
  EXPECT_EQ(ImageAt(191), config.image[191]);
}

TEST_F(SimulatedMouseTest, BlockedReaderDoesNotBlockFeatureReports) {
  MakePattern();
  const HidHandle reader = mouse_->OpenReadWrite(kSimVendorPath);
  std::atomic<bool> done{false};
  Bytes8 got{};
  ReadStatus status = ReadStatus::kError;
  // A timeout of -1 blocks until a report arrives or the handle goes.
  std::thread thread([&] {
    status = mouse_->ReadInput(reader, got, -1);
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let it block
  // Fifty command and fetch round trips must finish while the reader is still blocked, so feature
  // reports cannot wait on the blocked read.
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(Command(0x09, 0x01, 0x54, 0x00, 0x0C));
    EXPECT_EQ(Fetch(), PatternBytes(340, 7));
  }
  EXPECT_FALSE(done.load());
  // This press is what wakes the reader, and its press report is the first in the queue.
  ASSERT_TRUE(mouse_->PressDpiKey(4));
  thread.join();
  EXPECT_EQ(status, ReadStatus::kOk);
  EXPECT_EQ(got, (Bytes8{0x42, 0, 0, 4}));
}

TEST_F(SimulatedMouseTest, ReaderWakesWithGoneWhenTheHandleOrMouseGoes) {
  struct Case {
    const char* name;
    void (*end)(SimulatedMouseTest&, HidHandle reader);
  };
  // Each way a reader's handle can end: Close, Unplug, and restart command 0x0E.
  const Case cases[] = {
      {"close", [](SimulatedMouseTest& t, HidHandle reader) { t.mouse_->Close(reader); }},
      {"unplug", [](SimulatedMouseTest& t, HidHandle) { t.mouse_->Unplug(); }},
      {"restart", [](SimulatedMouseTest& t, HidHandle) { ASSERT_TRUE(t.Command(0x0E)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakePattern();
    const HidHandle reader = mouse_->OpenReadWrite(kSimVendorPath);
    ReadStatus status = ReadStatus::kOk;
    std::thread thread([&] {
      Bytes8 buffer{};
      status = mouse_->ReadInput(reader, buffer, -1);
    });
    // If the end comes before the read starts, the read still finds a dead handle and gives kGone,
    // so the outcome does not depend on this delay.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    c.end(*this, reader);
    thread.join();
    EXPECT_EQ(status, ReadStatus::kGone);
    Bytes8 buffer{};
    // Once gone, a handle stays gone.
    EXPECT_EQ(mouse_->ReadInput(reader, buffer, 0), ReadStatus::kGone);
  }
}

// ---- Faults ----

class SimulatedMouseFaultTest : public SimulatedMouseTest {
 public:
  // 'S'/'s' a set that worked/failed, 'G'/'g' the same for gets.
  std::string Run(int rounds) {
    // Each round is one 0x0D send and one fetch, which is two reports. A lost send leaves nothing
    // pending, so its fetch returns zeros and also logs 'g'.
    std::string log;
    for (int i = 0; i < rounds; ++i) {
      log += Command(0x0D) ? 'S' : 's';
      log += Fetch() == Reply{0, 0x5A, 0xC0, 0, 0, 0, 0} ? 'G' : 'g';
    }
    return log;
  }
};

TEST_F(SimulatedMouseFaultTest, InjectedFailures) {
  struct Case {
    const char* name;
    std::vector<SimFault> faults;
    const char* log;
    bool presentAfter;
  };
  // Counters start at 1 for the first event of their kind. FailSend(1) with FailFetch(2) gives
  // "sgSgSG": the first fetch succeeds but finds no reply, and the second fetch fails itself.
  // UnplugAfter(3) lets the third report through, and after that the mouse is gone.
  const Case cases[] = {
      {"none", {}, "SGSGSG", true},
      {"second send", {FailSend(2)}, "SGsgSG", true},
      {"sends from the second", {FailSendsFrom(2)}, "SGsgsg", true},
      {"third fetch", {FailFetch(3)}, "SGSGSg", true},
      {"two rules", {FailSend(1), FailFetch(2)}, "sgSgSG", true},
      {"unplug after three reports", {UnplugAfter(3)}, "SGSgsg", false},
      {"every report from the fourth", {{FaultCounter::kReport, 4, kForever, FaultAction::kFail}},
       "SGSgsg", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedMouseConfig config;
    config.faults = c.faults;
    Make(config);
    EXPECT_EQ(Run(3), c.log);
    EXPECT_EQ(mouse_->Present(), c.presentAfter);
  }
}

TEST_F(SimulatedMouseFaultTest, FailedSendDoesNotReachTheMouse) {
  SimulatedMouseConfig config;
  config.image = PatternImage();
  config.faults = {FailSend(2)};
  Make(config);
  ASSERT_TRUE(Command(0x07, 0x00, 0x10, 0x00, 0x0E));
  // The lost piece never reaches the mouse, so the next piece is written at 0x10 as the first one.
  EXPECT_FALSE(Data({1, 1, 1, 1, 1, 1, 1}));  // lost
  ASSERT_TRUE(Data({2, 2, 2, 2, 2, 2, 2}));   // becomes the first piece
  EXPECT_EQ(ImageAt(0x10), 2);
  EXPECT_EQ(ImageAt(0x17), PatternImage()[0x17]);
}

TEST_F(SimulatedMouseFaultTest, FailedFetchLosesOnlyItsOwnPiece) {
  SimulatedMouseConfig config;
  config.image = PatternImage();
  // A failed fetch uses up its piece, so the next fetch gives bytes 7-13, not 0-6.
  config.faults = {FailFetch(1)};
  Make(config);
  ASSERT_TRUE(Command(0x09, 0x00, 0x00, 0x00, 0x0E));
  Reply failed;
  failed.fill(0xEE);
  EXPECT_EQ(Fetch(), failed);
  EXPECT_EQ(Fetch(), PatternBytes(7, 7));
}

TEST_F(SimulatedMouseFaultTest, FaultsChangeAtRunTime) {
  MakePattern();
  EXPECT_EQ(Run(1), "SG");
  // One round has made one set, so this fails the second set and the next two rounds log "sgSG".
  mouse_->AddFault(FailSend(mouse_->SetFeatureCount() + 1));
  EXPECT_EQ(Run(2), "sgSG");
  // Three rounds made six reports. Unplugging after the seventh lets that set through and fails
  // its fetch.
  mouse_->SetFaults({UnplugAfter(mouse_->ReportCount() + 1)});
  EXPECT_EQ(Run(1), "Sg");
  EXPECT_FALSE(mouse_->Present());
  EXPECT_EQ(mouse_->SetFeatureCount(), 4u);
  // SetFeatureCount includes the failed send, while the fetch that found no mouse is not counted.
  EXPECT_EQ(mouse_->GetFeatureCount(), 3u);  // the last fetch found no mouse
}

TEST_F(SimulatedMouseFaultTest, KeysArePressedRightAfterTheCountedReport) {
  SimulatedMouseConfig config;
  config.image[image::kDpiLevelCountMinus1] = 3;
  // Report 2 is the first fetch, after which DPI up moves level 0 to 1. Report 3 is the next send,
  // after which the profile key sets bit 0 of the mode byte.
  config.faults = {PressDpiUpAfter(2), PressProfileKeyAfter(3)};
  Make(config);
  const HidHandle reader = mouse_->OpenReadWrite(kSimVendorPath);
  EXPECT_EQ(Run(1), "SG");  // reports 1 and 2: the DPI key comes after the fetch
  EXPECT_EQ(ImageAt(image::kCurrentDpiLevel), 1);
  EXPECT_EQ(ImageAt(image::kModeAndProfileColour), 0);
  EXPECT_EQ(Run(1), "SG");  // the profile key after the third report
  EXPECT_EQ(ImageAt(image::kModeAndProfileColour), 1);
  // The input reports keep press order: DPI code 1, release, profile code 8, release.
  for (const Bytes8& want : {Bytes8{0x42, 0, 0, 1}, Bytes8{0x42}, Bytes8{0x42, 0, 0, 8}, Bytes8{0x42}}) {
    Bytes8 got{};
    ASSERT_EQ(mouse_->ReadInput(reader, got, 0), ReadStatus::kOk);
    EXPECT_EQ(got, want);
  }
}

TEST_F(SimulatedMouseFaultTest, LatencyRunsOnTheClock) {
  SimulatedMouseConfig config;
  config.latencyMs = 4;
  Make(config);
  // Each report moves the virtual clock on by 4 ms, so 2 rounds x 2 reports = 16.
  EXPECT_EQ(Run(2), "SGSG");
  EXPECT_EQ(clock_.NowMs(), 16);
  // With zero latency the clock stays where it is.
  mouse_->SetLatencyMs(0);
  EXPECT_EQ(Run(1), "SG");
  EXPECT_EQ(clock_.NowMs(), 16);
}

}  // namespace
}  // namespace orvane
