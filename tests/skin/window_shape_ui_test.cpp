#include "skin/pictures/window_shape.h"

#include <QBitmap>
#include <QPainter>

#include <gtest/gtest.h>

#include "skin/pictures/skin_pictures.h"

namespace orvane {
namespace {

// Qt's own way of cutting a shape: slow, but plainly right.
QRegion ShapeByBitmap(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  return QRegion(QBitmap::fromImage(rgb.createMaskFromColor(kShapeColour, Qt::MaskInColor)));
}

// Regions hold the same points (QRegion's == compares how they are stored).
bool SameArea(const QRegion& a, const QRegion& b) { return (a ^ b).isEmpty(); }

TEST(WindowShape, CutsWhatTheMaskWouldCut) {
  // Rows that change their runs, repeat them, hold two runs, or are cut whole.
  QImage picture(40, 20, QImage::Format_ARGB32_Premultiplied);
  picture.fill(QColor(30, 34, 40));
  {
    QPainter p(&picture);
    p.fillRect(0, 0, 8, 6, QColor(128, 0, 0));     // a corner
    p.fillRect(18, 3, 4, 9, QColor(128, 0, 0));    // a slot splitting rows in two
    p.fillRect(0, 15, 40, 2, QColor(128, 0, 0));   // two rows cut whole
    p.fillRect(39, 17, 1, 3, QColor(128, 0, 0));   // the right edge
    p.fillRect(5, 18, 1, 1, QColor(129, 0, 0));    // near the key colour is kept
  }
  const QRegion shape = WindowShapeOf(picture);
  EXPECT_TRUE(SameArea(shape, ShapeByBitmap(picture)));
  EXPECT_FALSE(shape.contains(QPoint(2, 2)));
  EXPECT_FALSE(shape.contains(QPoint(19, 5)));
  EXPECT_FALSE(shape.contains(QPoint(20, 15)));
  EXPECT_TRUE(shape.contains(QPoint(9, 2)));
  EXPECT_TRUE(shape.contains(QPoint(5, 18)));
}

TEST(WindowShape, TheBackgroundsCutTheirOutline) {
  for (const char* name : {"L1_BackGround", "L2_BackGround"}) {
    SCOPED_TRACE(name);
    const QImage background = LoadSkinImage(QString::fromLatin1(name));
    ASSERT_FALSE(background.isNull());
    const QRegion shape = WindowShapeOf(background);
    EXPECT_FALSE(shape.isEmpty());
    EXPECT_TRUE(SameArea(shape, ShapeByBitmap(background)));
  }
}

TEST(WindowShape, NothingToCutLeavesTheWindowWhole) {
  QImage picture(12, 7, QImage::Format_RGB32);
  picture.fill(QColor(128, 0, 1));
  EXPECT_TRUE(WindowShapeOf(picture).isEmpty());
  EXPECT_TRUE(WindowShapeOf(QImage()).isEmpty());
  // Other pixel forms are read by their colour.
  QImage packed = picture.convertToFormat(QImage::Format_RGB888);
  QPainter(&packed).fillRect(0, 0, 3, 7, QColor(128, 0, 0));
  EXPECT_TRUE(SameArea(WindowShapeOf(packed), QRegion(3, 0, 9, 7)));
}

}  // namespace
}  // namespace orvane
