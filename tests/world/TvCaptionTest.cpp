// The television's caption in the store as the player meets it: the line under the screen
// follows the shop through a day, and its picture shows what the label says.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "platform/render/TextSurface.h"
#include "world/EnvironmentManager.h"
#include "world/TvCaption.h"

TEST_F(StoreTest, TheTelevisionsCaptionFollowsTheShopThroughTheDay) {
  Start();
  TvCaption* control = game->GetEngine().FindObjectOfType<TvCaption>();
  SceneObject* caption = game->GetEngine().FindObject("Description");
  ASSERT_TRUE(control && caption);
  const TextLabel& label = *caption->Get<TextLabel>();
  const TextSurface& face = *caption->Get<TextSurface>();
  EnvironmentManager& clock = *EnvironmentManager::Instance;
  auto shows = [&](const std::string& line, const char* when) {
    game->Advance(1);
    EXPECT_EQ(label.text, line) << when;
    EXPECT_EQ(face.Painted(), line) << when << ": the strip's picture";
  };

  shows(control->ShutLine, "before the shop is opened");
  Store().OpenShop();
  shows(control->OpenLines.at(size_t(clock.CurrentDay)), "open on the first day");
  Store().CloseShop(true);
  shows(control->ShutLine, "shut by the player");
  Store().CloseShop(false);
  shows(control->NightLine, "the night closing");
  clock.UpdateDayOfWeekDisplay();  // midnight
  Store().canOpen = true;
  Store().OpenShop();
  shows(control->OpenLines.at(size_t(clock.CurrentDay)), "open the next day");
  EXPECT_NE(control->OpenLines.at(size_t(clock.CurrentDay)), control->OpenLines.at(size_t((clock.CurrentDay + 6) % 7)))
      << "each day a line of its own";
}
