/*
 * Tests the storage of unpacked pictures. PackUnpacked writes an image to bytes, ImageOfUnpacked
 * reads the pixels back, and StoredPictureSize reads only the size from the same bytes. The tests
 * cover exact round trips, input that starts off an aligned address, damaged bytes that both
 * readers must reject, and a PNG whose size StoredPictureSize reads even though ImageOfUnpacked
 * rejects it.
 */
#include "skin/pictures/unpacked_picture.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

// Copies the packed bytes into the vector form the readers take.
std::vector<std::uint8_t> Bytes(const QByteArray& data) { return {data.begin(), data.end()}; }

// A 7 × 3 picture with one different pixel in the last corner (6, 2), so a wrong width or row
// order changes the result.
QImage Fixture(bool alpha) {
  QImage image(7, 3, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  image.fill(alpha ? QColor(10, 200, 30, 128) : QColor(10, 200, 30));
  image.setPixelColor(6, 2, QColor(250, 1, 2));
  return image;
}

TEST(UnpackedPicture, KeepsEveryPixel) {
  for (bool alpha : {false, true}) {
    SCOPED_TRACE(alpha);
    const QImage original = Fixture(alpha);
    const std::vector<std::uint8_t> stored = Bytes(PackUnpacked(original));
    const QImage read = ImageOfUnpacked(stored);
    ASSERT_FALSE(read.isNull());
    // Translucent pixels are stored premultiplied, as they are painted.
    const QImage::Format compared = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    // Both sides are compared in premultiplied form. Half-transparent pixels would otherwise
    // differ by rounding alone.
    EXPECT_EQ(read.convertToFormat(compared), original.convertToFormat(compared));
    EXPECT_EQ(StoredPictureSize(stored), QSize(7, 3));
  }
}

TEST(UnpackedPicture, RowsOffTheWordBoundaryAreCopied) {
  const QByteArray packed = PackUnpacked(Fixture(false));
  std::vector<std::uint8_t> shifted(packed.size() + 1);
  // The bytes start one past the vector's start, so the rows are not word-aligned.
  std::copy(packed.begin(), packed.end(), shifted.begin() + 1);
  const std::span<const std::uint8_t> odd(shifted.data() + 1, static_cast<std::size_t>(packed.size()));
  const QImage read = ImageOfUnpacked(odd);
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read, Fixture(false));
  // The image's bits are not the input's bytes, which shows the rows were copied rather than
  // wrapped in place.
  EXPECT_NE(read.constBits(), odd.data() + kUnpackedHeaderSize);
}

TEST(UnpackedPicture, DamagedBytesGiveNothing) {
  const std::vector<std::uint8_t> good = Bytes(PackUnpacked(Fixture(false)));
  auto with = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> changed = good;
    changed[at] = value;
    return changed;
  };
  const std::vector<std::vector<std::uint8_t>> kDamaged = {
      {},
      {good.begin(), good.begin() + kUnpackedHeaderSize},  // no rows
      {good.begin(), good.end() - 1},                       // the last pixel cut short
      with(0, 'X'),                                         // not our form
      with(4, 0),                                           // width 0 (7 -> 0)
      with(7, 0x80),                                        // an absurd width
      with(12, 3),                                          // a pixel form we never store
  };
  for (std::size_t i = 0; i < kDamaged.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(ImageOfUnpacked(kDamaged[i]).isNull());
    // Each damaged input gives a null image and an invalid size as well.
    EXPECT_FALSE(StoredPictureSize(kDamaged[i]).isValid());
  }
}

TEST(UnpackedPicture, SizeOfAPngFromItsHeader) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(QImage(33, 12, QImage::Format_RGB32).save(&buffer, "PNG"));
  std::vector<std::uint8_t> bytes = Bytes(png);
  // The size comes from the PNG header without decoding, while ImageOfUnpacked rejects PNG bytes.
  EXPECT_EQ(StoredPictureSize(bytes), QSize(33, 12));
  EXPECT_TRUE(ImageOfUnpacked(bytes).isNull());
  bytes.resize(20);  // the header cut before the height
  EXPECT_FALSE(StoredPictureSize(bytes).isValid());
}

}  // namespace
}  // namespace orvane
