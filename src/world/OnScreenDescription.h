#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Widgets.h"

// A text panel that shows the description a scene control hands it.
class OnScreenDescription : public Component {
 public:
  TextLabel* TMP = nullptr;  ///< the description text

  void ShowDesc(const std::string& Desc) {
    if (TMP) TMP->text = Desc;
  }
};
