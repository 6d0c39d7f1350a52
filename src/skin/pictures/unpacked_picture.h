// The pictures of the first screen are stored unpacked, so the window shows them without
// decoding: a 16-byte header ("ORPX", then width, height and QImage format as 32-bit
// little-endian numbers) followed by the rows, 4 bytes a pixel. Every other picture is a PNG.
#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <span>

namespace orvane {

// The pictures of the window's first screen.
inline constexpr const char* kUnpackedPictures[] = {"L1_BackGround", "L1_Back1", "SetS_01", "SetS_03", "BtnS_01",
                                                    "MiniS_01", "ExitS_01", "WebS_01", "KeyS_01", "CbS_D"};
bool IsUnpackedPicture(const QString& name);

inline constexpr int kUnpackedHeaderSize = 16;

// The stored form of an image (converted to 32-bit, opaque or premultiplied).
QByteArray PackUnpacked(const QImage& image);

// The picture of stored bytes: unpacked, without a copy when the bytes are suitably aligned
// (they must then outlive the image), or null when the bytes are not this form or are short.
QImage ImageOfUnpacked(std::span<const std::uint8_t> bytes);

// The size of a stored picture, unpacked or PNG, from its header alone; invalid otherwise.
QSize StoredPictureSize(std::span<const std::uint8_t> bytes);

}  // namespace orvane
