#pragma once
// The advertising network the game's ad controllers talk to. This build carries a local
// stand-in, no network: a load completes after a delay (or fails), and showing puts a
// full-screen "advertisement" card on screen for a few seconds with a close button. Everything
// it reports reaches the game on the main thread, at a frame's input step, never inside the
// call that asked for it, as a real network's callbacks would after being passed over.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

struct AdNetworkConfig {
  float loadSeconds = 1.5f;   ///< real seconds from a load request to its answer
  float watchSeconds = 4.f;   ///< real seconds the card must stay up to earn its reward
  bool failLoads = false;     ///< every load answers with an error
  bool failShows = false;     ///< every show fails to open
  // Modes: "fail" (loads fail), "slow" (loads take 12 s), "showfail" (shows fail to open), or a
  // comma-separated mix; empty: the defaults. Unknown words are logged and passed over.
  static AdNetworkConfig Parse(const std::string& modes);
  // The modes given, else those of the environment variable MINIMART_ADS.
  static AdNetworkConfig FromOptionOrEnvironment(const std::string& modes);
};

struct AdReward {
  double amount = 1.0;
  std::string type = "Reward";
};

// One loaded full-screen advertisement. It may be shown once; its notifications are set by
// whoever holds it, each optional.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  // notifications
  std::function<void(long value, const std::string& currency)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const std::string& error)> OnAdFullScreenContentFailed;

  bool CanShowAd() const;  // loaded, not shown yet, not destroyed
  // Puts the card up; the reward callback runs once the card has stayed up long enough.
  void Show(std::function<void(const AdReward&)> onReward = {});
  std::string GetResponseInfo() const { return m_responseInfo; }
  void Destroy();  // takes the card down without notifications; the ad can no longer be shown

 private:
  friend class AdNetwork;
  class AdNetwork* m_network = nullptr;
  std::weak_ptr<const int> m_networkAlive;  // the network may go first at shutdown
  class AdNetwork* network() const { return m_networkAlive.expired() ? nullptr : m_network; }
  std::string m_responseInfo;
  bool m_shown = false;
  bool m_destroyed = false;
};

// The stand-in network, an engine system (the game adds it; a test may add its own).
class AdNetwork : public EngineSystem {
 public:
  using LoadDone = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;

  explicit AdNetwork(AdNetworkConfig config = {}) : m_config(config) {}
  static AdNetwork* Current() { return s_current; }  // the network of the running engine; may be none
  AdNetworkConfig& Config() { return m_config; }

  // Asks for an advertisement of the unit; done gets the ad or an error text, later.
  void Load(const std::string& unit, LoadDone done);
  bool Showing() const { return bool(m_card); }  // the card is up
  void CloseCard();                              // as the card's close button does

  SystemSlot Slot() const override { return SystemSlot::Ui; }  // after the pointer: a close pressed this frame counts
  void PollInput() override;  // answers what is due, on the main thread

  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;
  ~AdNetwork() override;

 private:
  friend class FullScreenAd;
  struct Pending {
    double dueAt;  // real time
    std::function<void()> report;
  };
  void post(double delay, std::function<void()> report);
  void show(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const AdReward&)> onReward);
  void buildCard();
  void endShow(bool closedByPlayer);

  static inline AdNetwork* s_current = nullptr;
  std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
  AdNetworkConfig m_config;
  std::vector<Pending> m_pending;
  int m_served = 0;
  // the show in progress
  std::shared_ptr<FullScreenAd> m_showing;
  std::function<void(const AdReward&)> m_onReward;
  double m_shownAt = 0.0;
  bool m_rewarded = false;
  Ref<SceneObject> m_card;
  class TextLabel* m_countdown = nullptr;
};
