#pragma once
#include <string>

#include "platform/core/Component.h"

class TextLabel;

// A coin display: shows a stored currency, to the cent, whenever it changes.
class CurrencyUi : public Component {
 public:
  // scene data
  TextLabel* _coinsText = nullptr;  ///< without it the display does nothing
  bool _updatedOnce = false;
  SceneObject* Anim = nullptr;      ///< the coin-gain animation; hides itself when done

  void UpdateCoinsUi(std::string _currencyName, bool showAnim);

 protected:
  void OnEnabled() override;
  void OnStart() override;
  void OnDisabled() override;
};
