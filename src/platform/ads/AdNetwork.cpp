/*
 * Plays advertisements locally: a load is answered after a delay with an ad object, and showing
 * one builds a full-screen card with a countdown and a close button. Requests put timed reports
 * into one queue, and PollInput runs those that are due, so a caller's request returns before its
 * answer comes. The reward is the exception: PollInput calls it directly once the card has stayed
 * up long enough. One card can be up at a time, and closing and destroying both end in endShow,
 * which clears the state of the show.
 */
#include "platform/ads/AdNetwork.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CursorRelease.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

// A non-empty option wins outright; the environment is not merged into it. An unset variable is
// turned into "" because a std::string must not be built from null.
AdNetworkConfig AdNetworkConfig::FromOptionOrEnvironment(const std::string& modes) {
  if (!modes.empty()) return Parse(modes);
  const char* value = std::getenv("MINIMART_ADS");
  return Parse(value ? value : "");
}

AdNetworkConfig AdNetworkConfig::Parse(const std::string& modes) {
  AdNetworkConfig config;
  std::stringstream words(modes);
  std::string word;
  // Words are split at commas and compared exactly, so spaces count as part of a word.
  // "slow,,showfail" gives 12-second loads and failing shows; the empty middle word is passed over
  // without a warning.
  while (std::getline(words, word, ',')) {
    if (word == "fail") config.failLoads = true;
    else if (word == "slow") config.loadSeconds = 12.f;
    else if (word == "showfail") config.failShows = true;
    else if (!word.empty()) Log::Warning("Advertising stand-in: '" + word + "' is not fail, slow or showfail; ignored");
  }
  return config;
}

// ---- one advertisement ----------------------------------------------------------------------------

bool FullScreenAd::CanShowAd() const { return network() && !m_shown && !m_destroyed; }

// shared_from_this needs the ad to be held by a shared_ptr, as Load creates it. On a destroyed ad,
// or once the network is gone, this does nothing and reports nothing.
void FullScreenAd::Show(std::function<void(const AdReward&)> onReward) {
  if (AdNetwork* n = network(); n && !m_destroyed) n->show(shared_from_this(), std::move(onReward));
}

void FullScreenAd::Destroy() {
  m_destroyed = true;
  // The network pointer is a local, so the lines below stay valid even if the reset releases the
  // last reference to this ad. Passing false to endShow keeps the closed notification from being
  // posted.
  if (AdNetwork* n = network(); n && n->m_showing.get() == this) {
    n->m_showing.reset();
    n->endShow(false);
  }
}

// ---- the network ----------------------------------------------------------------------------------

AdNetwork::~AdNetwork() {
  // Another network may have become the current one since, and must stay so.
  if (s_current == this) s_current = nullptr;
}

// Even a zero delay goes through the queue, so the report runs from PollInput and not inside the
// call that posted it.
void AdNetwork::post(double delay, std::function<void()> report) {
  m_pending.push_back({Time::realTimeExact + delay, std::move(report)});
}

void AdNetwork::Load(const std::string& unit, LoadDone done) {
  s_current = this;
  // Read when the load is requested: changing Config() afterwards does not alter an answer already
  // queued. The number goes up for failed loads too.
  const bool fail = m_config.failLoads;
  const int number = ++m_served;
  post(m_config.loadSeconds, [this, unit, done = std::move(done), fail, number] {
    if (fail) {
      done(nullptr, "No fill from the local stand-in network (unit " + unit + ")");
      return;
    }
    auto ad = std::make_shared<FullScreenAd>();
    ad->m_network = this;
    // The ad keeps a weak reference to the network's token, so an ad that outlives the network
    // gets null from network() and not a dangling pointer.
    ad->m_networkAlive = m_alive;
    ad->m_responseInfo = "local stand-in, unit " + unit + ", ad " + std::to_string(number);
    done(std::move(ad), {});
  });
}

void AdNetwork::show(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const AdReward&)> onReward) {
  // A refused show drops the reward callback and queues a failure. The lambda holds the ad, which
  // keeps it alive until the report has run.
  if (!ad->CanShowAd() || m_card) {
    const std::string why = m_card ? "another advertisement is on screen" : "the advertisement was shown already";
    post(0.0, [ad, why] { if (ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed(why); });
    return;
  }
  // Marked before the failure mode is looked at, so a show that fails to open uses the ad up as
  // well.
  ad->m_shown = true;
  if (m_config.failShows) {
    post(0.0, [ad] {
      if (ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed("the local stand-in was told to fail");
    });
    return;
  }
  m_showing = ad;
  m_onReward = std::move(onReward);
  m_rewarded = false;
  m_shownAt = Time::realTimeExact;
  buildCard();
  post(0.0, [ad] {
    if (ad->OnAdFullScreenContentOpened) ad->OnAdFullScreenContentOpened();
    if (ad->OnAdImpressionRecorded) ad->OnAdImpressionRecorded();
  });
}

void AdNetwork::buildCard() {
  Engine* engine = Engine::Current();
  // Without an engine no card is made while m_showing stays set; the next PollInput then finds the
  // card missing and ends the show as closed.
  if (!engine) return;
  SceneObject& root = engine->Create("Advertisement");
  root.KeepAcrossScenes();  // a scene change under the card does not take it away unclosed
  Canvas& canvas = root.Add<Canvas>();
  canvas.sortOrder = 1000;  // over everything the game shows
  canvas.modal = true;      // and it takes the presses: nothing of the game under it is pressed
  root.Add<UiRect>().Stretch();
  root.Add<Image>().color = Color::Hex(0x0b0f16, 0.97f);
  root.Add<CursorRelease>();
  auto widget = [&](SceneObject& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size) -> SceneObject& {
    SceneObject& o = engine->Create(name, &parent);
    o.Add<UiRect>().Anchor(anchor, anchor).At(at, size);
    return o;
  };
  auto label = [&](SceneObject& parent, const char* name, const std::string& text, Vec2 at, Vec2 size, float fontSize,
                   Color color, bool bold) -> TextLabel& {
    TextLabel& l = widget(parent, name, {0.5f, 0.5f}, at, size).Add<TextLabel>();
    l.text = text;
    l.fontSize = fontSize;
    l.color = color;
    l.bold = bold;
    return l;
  };
  SceneObject& card = widget(root, "Card", {0.5f, 0.5f}, {0.f, 0.f}, {900.f, 560.f});
  card.Add<Image>().color = Color::Hex(0xf3efe4);
  label(card, "Tag", "ADVERTISEMENT", {0.f, 220.f}, {800.f, 50.f}, 34.f, Color::Hex(0x8a8170), true);
  label(card, "Headline", "Fresh Farm Juice", {0.f, 110.f}, {820.f, 100.f}, 76.f, Color::Hex(0xd2542a), true);
  label(card, "Line", "Squeezed this morning. In every good store.", {0.f, 20.f}, {820.f, 60.f}, 36.f,
        Color::Hex(0x3a3a3a), false);
  // Left empty here; PollInput writes the text every frame while the card is up. The pointer
  // belongs to the card, so endShow clears both together.
  m_countdown = &label(card, "Countdown", "", {0.f, -90.f}, {820.f, 56.f}, 36.f, Color::Hex(0x1f6f5c), true);
  SceneObject& close = widget(root, "CloseAd", {1.f, 1.f}, {-90.f, -70.f}, {130.f, 84.f});
  close.Add<Image>().color = Color::Hex(0x2b2f36);
  Button& button = close.Add<Button>();
  button.cancel = true;  // Esc and the gamepad's B close it too
  button.onClick.AddListener([this] { CloseCard(); });
  label(close, "Caption", "X", {0.f, 0.f}, {130.f, 84.f}, 44.f, Color::White(), true);
  m_card = &root;
}

void AdNetwork::CloseCard() {
  if (m_showing) endShow(true);
}

// Dropping m_onReward means that a card closed before its countdown ends earns nothing. The ad is
// moved out first so that the queued closed report can still hold it.
void AdNetwork::endShow(bool closedByPlayer) {
  if (SceneObject* card = m_card.get()) card->Destroy();
  m_card = nullptr;
  m_countdown = nullptr;
  std::shared_ptr<FullScreenAd> ad = std::move(m_showing);
  m_showing.reset();
  m_onReward = nullptr;
  if (ad && closedByPlayer)
    post(0.0, [ad] { if (ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed(); });
}

void AdNetwork::PollInput() {
  s_current = this;
  const double now = Time::realTimeExact;
  // the show in progress: its countdown, then its reward
  if (m_showing) {
    if (!m_card) {  // taken away by something else (a new game clearing every scene): closed
      endShow(true);
    } else {
      // With 4 s to watch, a card shown at 10.0 has 2.8 s left at 11.2, and rounding up displays
      // "Reward in 3 s".
      const double left = double(m_config.watchSeconds) - (now - m_shownAt);
      if (!m_rewarded && left <= 0.0) {
        // Set before the callback runs, so the reward is given once per show. The ad and callback
        // are copied because the callback may close or destroy the ad, which clears both members.
        m_rewarded = true;
        std::shared_ptr<FullScreenAd> ad = m_showing;
        auto reward = m_onReward;
        if (reward) reward(AdReward{});
        if (ad->OnAdPaid) ad->OnAdPaid(1000, "USD");
      }
      // Checked again because the reward callback may just have ended the show.
      if (m_countdown)
        m_countdown->text = m_rewarded ? "Reward earned - close when you like"
                                       : "Reward in " + std::to_string(int(std::ceil(left))) + " s";
    }
  }
  // answers that are due, in the order they were asked for; one may post more
  std::vector<Pending> due;
  // Due reports are moved out before any runs, since a report may post another and so reallocate
  // m_pending under the iterator. Among those due, the order is that of posting, not of due time.
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    if (it->dueAt <= now) {
      due.push_back(std::move(*it));
      it = m_pending.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) p.report();
}
