// The pause menu over the store, drawn under a virtual display: its letters are the HUD's.
#include <gtest/gtest.h>

#include <set>

#include "WindowedStore.h"
#include "platform/input/Input.h"
#include "platform/ui/UiDrawList.h"

namespace {
class PauseMenuLooksTest : public WindowedStoreTest {};
bool Gold(const uint8_t* c) { return c[0] > 200 && c[1] > 150 && c[1] < 200 && c[2] < 110; }
}  // namespace

TEST_F(PauseMenuLooksTest, ThePauseMenuIsWrittenInTheHudsFont) {
  Start({0.f, 0.f, -4.5f}, 0.f);
  game->GetInput().InjectKeyPress(Key::Escape);
  game->Advance(2);
  const Picture p = Shoot(*game, folder.File("pause-menu.png"));
  ASSERT_GT(p.width, 0);
  // the chosen button (resume) is gold in the middle of the screen
  EXPECT_GT(Share(p, Around({p.width * 0.5f, p.height * 0.52f}, 80, 12), Gold), 0.3);
  // every letter on screen, the menu's and the HUD's, comes from one font
  std::set<const Font*> fonts;
  int menuLetters = 0;
  for (const UiQuad& q : BuildUiDrawList(game->GetEngine(), {float(p.width), float(p.height)})) {
    if (q.kind != UiQuad::Kind::Text) continue;
    fonts.insert(q.font);
    for (const SceneObject* o = q.owner; o; o = o->Parent()) menuLetters += o->Name() == "PauseMenu";
  }
  EXPECT_GE(menuLetters, 14) << "PAUSED, RESUME and QUIT";
  EXPECT_LE(fonts.size(), 2u) << "the HUD's font, regular and bold";
}
