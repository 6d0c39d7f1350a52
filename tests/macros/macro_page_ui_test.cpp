// The macro page in the window: what its scenarios cannot reach.

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include "device/simulated_mouse.h"
#include "shell/window_fixture.h"

namespace orvane {
namespace {

class MacroPageTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->SetMacroLibraryPath(folder.filePath("Tamsel-Macro.bin").toStdString());
    ReadMouse();
  }
  QString WriteFile(const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir folder;
};

// The engineers' import takes a 656-byte dump of a mouse's macro block: its macro area reaches
// the mouse, the mouse keeps its own patch header and code, and the menu lists the macro.
TEST_F(MacroPageTest, TheEngineersImportSendsTheAreaOfTheFile) {
  QByteArray area(656, '\0');
  const QByteArray record = QByteArray::fromHex("0061006200000000000000000000000082040204" "00");
  area.replace(0, record.size(), record);
  area.replace(512, 16, QByteArray(16, '\x5A'));  // another mouse's patch header: not taken
  const Image before = stack->Sim()->Image();
  dialogs.answers.push_back({true, WriteFile("area.bin", area), std::nullopt});
  window->Macros().ImportBaseMacro();
  const Image mouse = stack->Sim()->Image();
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(mouse.data()) + 496, record.size()), record);
  EXPECT_TRUE(std::equal(mouse.begin() + 1008, mouse.begin() + 1024, before.begin() + 1008));
  auto* menu = Find<QListWidget>("LB_Name");
  ASSERT_EQ(menu->count(), 1);
  EXPECT_EQ(menu->item(0)->text(), "ab");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MacroPageTest, AnEmptyAreaFileIsToldAndChangesNothing) {
  const Image before = stack->Sim()->Image();
  dialogs.answers.push_back({true, WriteFile("empty.bin", QByteArray()), std::nullopt});
  window->Macros().ImportBaseMacro();
  EXPECT_EQ(stack->Sim()->Image(), before);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown.front().contains("empty")) << dialogs.shown.front().toStdString();
}

}  // namespace
}  // namespace orvane
