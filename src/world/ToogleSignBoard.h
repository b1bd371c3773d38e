#pragma once
#include <string>

#include "platform/core/Component.h"

// The open/closed sign at the shop front: shows the picture named Open or Close.
class ToogleSignBoard : public Component {
 public:
  // scene data
  std::string Open = "sign/open";
  std::string Close = "sign/closed";

  // state
  std::string shownPicture;  ///< what the sign's material shows now

  void ShowOpen() { shownPicture = Open; }
  void ShowClose() { shownPicture = Close; }

 protected:
  void OnEnabled() override { ShowClose(); }
};
