#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

class EnvironmentManager;
class OnScreenDescription;
class StoreManager;

// The scene control that writes the line under the television: whenever the shop's state
// changes it hands its OnScreenDescription the day's line while the shop is open, another while
// it is shut by day, and a third from the night closing to the morning.
class TvCaption : public Component {
 public:
  // scene data
  OnScreenDescription* Caption = nullptr;
  StoreManager* Store = nullptr;          ///< none: the store's instance
  EnvironmentManager* Clock = nullptr;    ///< none: the clock's instance
  std::vector<std::string> OpenLines;     ///< while open, by the day of the week (Monday first); cycled
  std::string ShutLine;                   ///< shut while it may open
  std::string NightLine;                  ///< shut for the night

  // what the caption should say now; empty when there is no store to speak of
  std::string Line() const;

 protected:
  void OnFrame() override;

 private:
  int m_state = -1;  // the shop's state and day the caption was last written for
};
