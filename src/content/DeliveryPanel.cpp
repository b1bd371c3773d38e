/*
 * Builds the box that shows a running delivery, with its two speed-up buttons, and the two notices
 * about advertisements. The widgets are created once and their addresses stored on the
 * DeliveryManager and on a RewardedAdNotices component, which reach them through those pointers
 * afterwards. Clicks go the other way, from the buttons into the manager's methods. The canvas
 * must already carry its NarrowScreenLayout when this runs, or the box is not lowered with the
 * bar.
 */
#include "content/DeliveryPanel.h"

#include "content/UiKit.h"
#include "frontend/RewardedAdNotices.h"
#include "hud/NarrowScreenLayout.h"
#include "ordering/DeliveryManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"

using namespace UiKit;

namespace {
// the corners of these panels and buttons, a little tighter than the HUD's
constexpr float kCorner = 18.f;
// A notice about the rewarded advertisement, with a line of text and OK (also Esc / B).
SceneObject& AdNotice(Scene& s, SceneObject& canvas, const std::string& name, const std::string& title,
                      const std::string& text) {
  UiKit::ModalParts notice = UiKit::Modal(s, canvas, name, {760.f, 400.f}, title);
  UiKit::Label(s, &notice.card, "Text", text, {{0.5f, 0.5f}, {0.f, 20.f}, {660.f, 120.f}},
               {.size = 32.f, .color = UiKit::Ink::Soft});
  // The click handler copies this pointer because the local notice is gone once the function
  // returns. OK only switches the notice off, so the same object can be shown again.
  SceneObject* whole = &notice.whole;
  UiKit::MakeButton(s, &notice.card, "OK", {{0.5f, 0.f}, {0.f, 70.f}, {240.f, 84.f}},
                    {.caption = "OK", .color = UiKit::Ink::Green, .onClick = [whole] { whole->SetActive(false); }})
      .cancel = true;
  return notice.whole;
}
}  // namespace

void BuildDeliveryPanel(Scene& s, SceneObject& canvas, DeliveryManager& deliveries) {
  // The button handlers hold this pointer by value, so the manager has to live as long as the
  // buttons can be clicked.
  DeliveryManager* manager = &deliveries;
  SceneObject& box = Panel(s, &canvas, "DeliverStatsBox", {{0.f, 1.f}, {250.f, -245.f}, {460.f, 236.f}},
                           Color::Hex(0x16202c, 0.9f), true, kCorner);
  deliveries.DeliverStatsBox = &box;
  // it hangs below the HUD's bar: on a phone held upright it goes down with the bar's second row
  if (NarrowScreenLayout* bar = canvas.Get<NarrowScreenLayout>()) bar->Lower(box.Get<UiRect>());
  Label(s, &box, "Title", "ON ITS WAY", {{0.f, 1.f}, {200.f, -24.f}, {360.f, 30.f}},
        {.size = 24.f, .color = Ink::Soft, .bold = true, .align = TextAlign::Left});

  SceneObject& frame = Panel(s, &box, "AvatarFrame", {{0.f, 1.f}, {70.f, -98.f}, {96.f, 96.f}}, Ink::Light, true, kCorner);
  // The picture, the name and the seconds change from one delivery to the next, so their widgets
  // are kept on the manager, while the fixed labels around them are not.
  deliveries.DeliveryAvatar = &Icon(s, &frame, "DeliveryAvatar", {{0.5f, 0.5f}, {0.f, 0.f}, {84.f, 84.f}}, "");
  deliveries.DeliveryName = &Label(s, &box, "DeliveryName", "", {{0.f, 1.f}, {285.f, -74.f}, {290.f, 40.f}},
                                   {.size = 32.f, .bold = true, .align = TextAlign::Left});
  deliveries.RemainingTime = &Label(s, &box, "RemainingTime", "0", {{0.f, 1.f}, {200.f, -122.f}, {120.f, 50.f}},
                                    {.size = 46.f, .color = Ink::Gold, .bold = true, .align = TextAlign::Left});
  Label(s, &box, "Seconds", "sec left", {{0.f, 1.f}, {340.f, -124.f}, {160.f, 36.f}},
        {.size = 26.f, .color = Ink::Soft, .align = TextAlign::Left});

  // the two speed-ups share the bottom row; CheckAndAct shows one of them
  const Spot option{{0.5f, 0.f}, {0.f, 40.f}, {420.f, 58.f}};
  // This button has no caption of its own: its text, coin and price are separate children, so the
  // price can be rewritten without touching the rest.
  Button& coins = MakeButton(s, &box, "DeliverCoinStatsBox", option,
                             {.color = Ink::Green, .onClick = [manager] { manager->SpeedUpWithCoin(); }, .captionSize = 30.f,
                              .corner = kCorner});
  // The manager gets the button's whole object and not the Button, so that switching it off hides
  // the label, coin and price with it.
  deliveries.DeliverCoinStatsBox = &coins.Object();
  Label(s, &coins.Object(), "SpeedUp", "SPEED UP", {{0.f, 0.5f}, {120.f, 0.f}, {220.f, 50.f}},
        {.size = 28.f, .bold = true, .align = TextAlign::Left});
  Icon(s, &coins.Object(), "Coin", {{1.f, 0.5f}, {-150.f, 0.f}, {40.f, 40.f}}, "ui/coin");
  deliveries.SpeedUpCashAmount =
      &Label(s, &coins.Object(), "SpeedUpCashAmount", "5$", {{1.f, 0.5f}, {-70.f, 0.f}, {110.f, 50.f}},
             {.size = 30.f, .color = Ink::Gold, .bold = true, .align = TextAlign::Left});
  Button& ad = MakeButton(s, &box, "DeliverAdStatsBox", option,
                          {.caption = "WATCH AD: ARRIVE NOW", .color = Ink::Blue,
                           .onClick = [manager] { manager->SpeedUpAdShow(); }, .captionSize = 26.f, .corner = kCorner});
  deliveries.DeliverAdStatsBox = &ad.Object();
  // Both buttons use the same spot and would cover each other if shown together. Starting with
  // this one off leaves the coin button as the one seen when the box first opens.
  ad.Object().SetActive(false);
  box.SetActive(false);

  // The notices and their component sit on the canvas and not inside the box, so they can still be
  // shown after the box has been hidden.
  RewardedAdNotices& notices = canvas.Add<RewardedAdNotices>();
  notices.AdNotAvailablePanel = &AdNotice(s, canvas, "AdNotAvailablePanel", "NO ADVERTISEMENT",
                                          "None is ready just now. Try again in a moment, or speed up with coins.");
  notices.AdSkippedPanel = &AdNotice(s, canvas, "AdSkippedPanel", "NO REWARD",
                                     "The advertisement was closed before its end: the box keeps its time.");
}
