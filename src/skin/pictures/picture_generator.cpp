// Draws the skin picture set into a folder as PNG files together with the Qt resource
// list that embeds them:
//   picture_generator OUTDIR [--sheet FILE.png]
#include "skin/pictures/busy_frames.h"
#include "skin/pictures/contact_sheet.h"
#include "skin/pictures/paint_kit.h"
#include "skin/pictures/picture_catalogue.h"
#include "skin/pictures/unpacked_picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>

namespace {

using namespace orvane;

// Prints with the program prefix and returns false, so callers can return Fail(...) directly.
bool Fail(const QString& message) {
  std::fprintf(stderr, "picture_generator: %s\n", qPrintable(message));
  return false;
}

bool WriteFile(const QByteArray& bytes, const QString& path) {
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves no partial file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return Fail(QStringLiteral("cannot write %1").arg(path));
  return true;
}

// Every stored file is a whole number of 32-bit words long (a PNG reader stops at the image's
// end and never sees the padding), so the unpacked pictures' rows, embedded after them, stay
// on word boundaries and are shown in place.
bool WritePicture(const QImage& image, const QString& path) {
  QByteArray png;
  QBuffer buffer(&png);
  // The PNG is encoded into memory first so padding can be added before it is written.
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
    return Fail(QStringLiteral("cannot encode %1").arg(path));
  while (png.size() % 4 != 0) png.append('\0');
  return WriteFile(png, path);
}

bool WriteUnpacked(const QImage& image, const QString& path) { return WriteFile(PackUnpacked(image), path); }

// Frame i lands at x = i times the frame width on a transparent strip; no frames gives a strip of
// zero width.
QImage BusyStrip(const std::vector<QImage>& frames) {
  QImage strip(kBusyFrameSize.width() * int(frames.size()), kBusyFrameSize.height(),
               QImage::Format_ARGB32_Premultiplied);
  strip.fill(Qt::transparent);
  QPainter p(&strip);
  for (size_t i = 0; i < frames.size(); ++i) {
    p.drawImage(QPoint(int(i) * kBusyFrameSize.width(), 0), frames[i]);
  }
  p.end();
  return strip;
}

bool Generate(const QString& outDir, const QString& sheetPath) {
  if (!QDir().mkpath(outDir + QStringLiteral("/skin")) || !QDir().mkpath(outDir + QStringLiteral("/busy"))) {
    return Fail(QStringLiteral("cannot create %1").arg(outDir));
  }
  QString qrc;
  QTextStream out(&qrc);
  // Every alias written below lives under this resource prefix.
  out << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/orvane\">\n";

  std::vector<NamedPicture> drawn;
  QSet<QString> seen;
  for (const PictureSpec& spec : SkinPictureCatalogue()) {
    // Names are compared lowercased, so two names differing only in letter case count as
    // duplicates and stop the run.
    if (seen.contains(spec.name.toLower())) return Fail(QStringLiteral("duplicate name %1").arg(spec.name));
    seen.insert(spec.name.toLower());
    QImage image = spec.draw(spec.size);
    // A draw function must return exactly its catalogued size; any mismatch ends the run.
    if (image.size() != spec.size) {
      return Fail(QStringLiteral("%1 drawn at %2 x %3, expected %4 x %5").arg(spec.name)
                      .arg(image.width()).arg(image.height()).arg(spec.size.width()).arg(spec.size.height()));
    }
    // Only a window background may hold the key colour, outside its outline.
    if (!spec.name.endsWith(QLatin1String("_BackGround"))) paint::AvoidKeyColour(image);
    // Unpacked pictures go through PackUnpacked into .px files, all others become padded PNGs.
    const bool unpacked = IsUnpackedPicture(spec.name);
    const QString file = QStringLiteral("skin/%1.%2").arg(spec.name, unpacked ? QStringLiteral("px") : QStringLiteral("png"));
    const QString path = outDir + QLatin1Char('/') + file;
    if (!(unpacked ? WriteUnpacked(image, path) : WritePicture(image, path))) return false;
    // The alias leaves out the extension, so lookups do not depend on the stored format.
    out << "  <file alias=\"skin/" << spec.name << "\">" << file << "</file>\n";
    drawn.push_back({spec.name, image});
  }

  // The busy frames are written after every skin picture and listed last.
  const std::vector<QImage> frames = DrawBusyFrames();
  const QImage strip = BusyStrip(frames);
  if (!WritePicture(strip, outDir + QStringLiteral("/busy/frames.png"))) return false;
  out << "  <file alias=\"busy/frames\">busy/frames.png</file>\n";
  out << "</qresource>\n</RCC>\n";
  out.flush();

  // The resource list is written only after every picture succeeded; any earlier failure has
  // already returned.
  QSaveFile list(outDir + QStringLiteral("/skin_pictures.qrc"));
  if (!list.open(QIODevice::WriteOnly) || list.write(qrc.toUtf8()) < 0 || !list.commit()) {
    return Fail(QStringLiteral("cannot write the resource list"));
  }

  if (!sheetPath.isEmpty()) {
    for (size_t i = 0; i < frames.size(); ++i) {
      // Busy frames join only the contact sheet, labelled from 1.
      drawn.push_back({QStringLiteral("busy %1").arg(i + 1), frames[i]});
    }
    if (!WritePicture(RenderContactSheet(drawn, 2200), sheetPath)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets the tool run without a display; a value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  // Only "OUTDIR" or "OUTDIR --sheet FILE" is accepted; anything else exits with 2.
  if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--sheet"))) {
    std::fprintf(stderr, "usage: picture_generator OUTDIR [--sheet FILE.png]\n");
    return 2;
  }
  // Exit code 0 on success and 1 on any failure.
  return Generate(args[1], args.size() == 4 ? args[3] : QString()) ? 0 : 1;
}
