/*
 * Reads and writes the unpacked picture form and reads a stored picture's size from its header.
 * PackUnpacked converts an image to one of two 32-bit formats and writes the magic, width, height
 * and format ahead of the packed rows. HeaderOf checks those fields and that every row is present.
 * ImageOfUnpacked and StoredPictureSize both go through HeaderOf, so decoding and sizing accept
 * the same bytes. StoredPictureSize also takes a PNG's size from its IHDR chunk, without decoding.
 */
#include "skin/pictures/unpacked_picture.h"

#include <QString>

#include <cstring>
#include <optional>

namespace orvane {
namespace {

// Four bytes compared with memcmp; no terminating zero is stored or needed.
constexpr char kMagic[4] = {'O', 'R', 'P', 'X'};
// The standard eight-byte PNG file signature, checked before the IHDR chunk is read.
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// p[0] is the lowest byte, so bytes 10 00 00 00 give 16; the unpacked header's fields are read
// this way.
std::uint32_t LittleEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// p[0] is the highest byte, the order PNG stores numbers in, so bytes 00 00 01 00 give 256.
std::uint32_t BigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[3]) | std::uint32_t(p[2]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[0]) << 24;
}

// Appends the value's four bytes lowest first, the order LittleEndian32 reads them back in.
void PutLittleEndian32(QByteArray& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.append(char((value >> shift) & 0xFF));
}

// Only the two formats PackUnpacked writes are accepted, so a header cannot name a format whose
// pixels are not 4 bytes each.
bool IsStoredFormat(std::uint32_t format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// Pictures are at most this wide or high; anything larger is not one of ours.
constexpr std::uint32_t kLargestSide = 16384;

struct UnpackedHeader {
  std::uint32_t width = 0, height = 0, format = 0;
};

// The header of stored unpacked bytes that hold all their rows; nothing otherwise.
std::optional<UnpackedHeader> HeaderOf(std::span<const std::uint8_t> bytes) {
  // Fewer than 16 bytes, or no magic at the start: not this form.
  if (bytes.size() < kUnpackedHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return {};
  const UnpackedHeader header{LittleEndian32(bytes.data() + 4), LittleEndian32(bytes.data() + 8),
                              LittleEndian32(bytes.data() + 12)};
  // Capping both sides at 16384 keeps the later int casts in range and bounds width*4*height at
  // 16384*4*16384 = 1073741824, so the product on the next line cannot overflow.
  if (header.width == 0 || header.height == 0 || header.width > kLargestSide || header.height > kLargestSide ||
      !IsStoredFormat(header.format))
    return {};
  // Trailing bytes beyond the rows are allowed, but missing ones are not. A 2x3 picture needs
  // 2*4*3 = 24 bytes after the header, so 40 in all.
  if (bytes.size() - kUnpackedHeaderSize < std::size_t(header.width) * 4 * header.height) return {};
  return header;
}

}  // namespace

// Linear, case-insensitive search of the listed names, so "l1_back1" matches "L1_Back1".
bool IsUnpackedPicture(const QString& name) {
  for (const char* unpacked : kUnpackedPictures)
    if (name.compare(QLatin1String(unpacked), Qt::CaseInsensitive) == 0) return true;
  return false;
}

QByteArray PackUnpacked(const QImage& image) {
  // Images with alpha are stored premultiplied and all others as RGB32, so IsStoredFormat accepts
  // the written format.
  const QImage stored = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                      : QImage::Format_RGB32);
  QByteArray out(kMagic, sizeof kMagic);
  PutLittleEndian32(out, std::uint32_t(stored.width()));
  PutLittleEndian32(out, std::uint32_t(stored.height()));
  PutLittleEndian32(out, std::uint32_t(stored.format()));
  // Each row is copied from its own scan line, so the output holds exactly width*4 bytes a row,
  // whatever the image's bytes per line.
  const qsizetype row = qsizetype(stored.width()) * 4;
  for (int y = 0; y < stored.height(); ++y) out.append(reinterpret_cast<const char*>(stored.constScanLine(y)), row);
  return out;
}

QImage ImageOfUnpacked(std::span<const std::uint8_t> bytes) {
  const std::optional<UnpackedHeader> header = HeaderOf(bytes);
  if (!header) return {};
  const std::uint32_t width = header->width, height = header->height;
  const std::size_t row = std::size_t(width) * 4;
  const std::uint8_t* pixels = bytes.data() + kUnpackedHeaderSize;
  // Casting back to Qt's enum is sound here because HeaderOf has already limited the value to the
  // two 32-bit formats.
  const auto qtFormat = static_cast<QImage::Format>(header->format);
  // Qt reads 32-bit pixels in place only from 4-byte aligned rows.
  if (reinterpret_cast<std::uintptr_t>(pixels) % 4 == 0)
    return QImage(pixels, int(width), int(height), qsizetype(row), qtFormat);
  // Otherwise the rows are copied into an image Qt allocates. A null result means that allocation
  // failed.
  QImage copy(int(width), int(height), qtFormat);
  if (copy.isNull()) return {};
  for (std::uint32_t y = 0; y < height; ++y) std::memcpy(copy.scanLine(int(y)), pixels + y * row, row);
  return copy;
}

QSize StoredPictureSize(std::span<const std::uint8_t> bytes) {
  // Bytes that begin with the magic are judged only as unpacked, so a bad header gives an invalid
  // size instead of reaching the PNG check.
  if (bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0) {
    const std::optional<UnpackedHeader> header = HeaderOf(bytes);
    return header ? QSize(int(header->width), int(header->height)) : QSize();
  }
  // A PNG's first chunk is its header: width and height follow the chunk's length and name.
  constexpr std::size_t kIhdrEnd = 24;
  if (bytes.size() < kIhdrEnd || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return {};
  // The width is at offset 16 and the height at 20, big-endian: 8 signature bytes, then 4 for the
  // chunk length and 4 for the chunk name.
  const std::uint32_t width = BigEndian32(bytes.data() + 16);
  const std::uint32_t height = BigEndian32(bytes.data() + 20);
  // The same bounds as the unpacked header, so both forms give sizes in the same range.
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return {};
  return QSize(int(width), int(height));
}

}  // namespace orvane
