// The lighting page in the window: what a language change and a type change do beyond the
// scenarios' reach.

#include <gtest/gtest.h>

#include <QRadioButton>

#include "device/tracing_backend.h"
#include "pointer/lighting_modes.h"
#include "shell/window_fixture.h"

namespace orvane {
namespace {

class LightingPageTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ReadMouse();
    window->Lighting().EnsureBuilt();
    window->Dpi().EnsureBuilt();
  }
  std::size_t Reports() const { return stack->Tracer()->Entries().size(); }
  Mirror& Image() { return window->Services().session.State().ImageMirror; }
};

TEST_F(LightingPageTest, ALanguageChangeChangesCaptionsOnlyNeverTheMouse) {
  LightingPage& page = window->Lighting();
  page.ModeCheckChange(6, false);  // mode 7 of the MCU strip disabled
  const std::uint8_t mask = Image()[image::kLightingModeMask];
  ASSERT_EQ(mask, 0x7E);
  const std::size_t before = Reports();
  window->SwitchLanguage(2);
  EXPECT_EQ(Reports(), before) << "a language change sent a report";
  EXPECT_FALSE(page.State().checks[6]);
  EXPECT_EQ(Image()[image::kLightingModeMask], mask);
  EXPECT_FALSE(Shown("Img_LED7"));
  window->SwitchLanguage(1);
  EXPECT_EQ(Reports(), before);
}

TEST_F(LightingPageTest, SyncLedsShowNoColoursOnEitherPage) {
  LightingPage& page = window->Lighting();
  page.LedTypeChange(1);  // Sync
  EXPECT_EQ(page.State().type, LedType::kSync);
  EXPECT_EQ(Image()[image::kLedModeByte], 0x42);  // its default mode, the third
  for (const char* name : {"cs_Col1", "lbl_Col10", "cs_DPI1Col", "lbl_DPI8Col"}) EXPECT_FALSE(Shown(name)) << name;
  EXPECT_FALSE(Shown("Img_LED4"));
  EXPECT_FALSE(Shown("slider_MCULEDStep"));
  EXPECT_EQ(window->Services().session.LEDType(), LedType::kSync);
  page.LedTypeChange(0);  // RGB: the colours come back
  for (const char* name : {"cs_Col1", "cs_DPI1Col"}) EXPECT_TRUE(Shown(name)) << name;
}

// The page's hidden tile radios are set one by one; they must not join the window's page
// radios, which Qt would treat as one set with every radio below the window.
TEST_F(LightingPageTest, ThePageRadiosStayOneChoice) {
  auto* office = Find<QRadioButton>("rb_1");
  auto* game = Find<QRadioButton>("rb_2");
  ASSERT_TRUE(office->isChecked());
  game->setChecked(true);
  EXPECT_FALSE(office->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("rb_LED1")->isChecked()) << "a tile radio was taken for a page radio";
}

}  // namespace
}  // namespace orvane
