#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Pictures.h"

// The open/closed sign at the shop front: its material shows the picture named Open or Close.
class ToogleSignBoard : public Component {
 public:
  // scene data
  MaterialPtr BoardMat;  ///< the sign's material; none: the sign only remembers what it shows
  std::string Open = "sign/open";
  std::string Close = "sign/closed";

  // state
  std::string shownPicture;  ///< what the sign's material shows now

  void ShowOpen() { show(Open); }
  void ShowClose() { show(Close); }

 protected:
  void OnEnabled() override { ShowClose(); }

 private:
  void show(const std::string& picture) {
    shownPicture = picture;
    if (BoardMat) BoardMat->SetMainTexture(Pictures::FindOrDefault(picture));  // a missing sign shows magenta, logged
  }
};
