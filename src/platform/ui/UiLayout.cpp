#include "platform/ui/UiLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"

void StackLayout::Arrange() {
  int n = 0;
  for (Placement* child : Place().Children()) {
    SceneObject& o = child->Object();
    UiRect* rect = o.Get<UiRect>();
    if (!rect || !o.ActiveSelf()) continue;
    const int line = perLine > 0 ? n / perLine : 0;
    const int along = perLine > 0 ? n % perLine : n;
    rect->anchoredPosition = first + step * float(along) + lineStep * float(line);
    ++n;
  }
}
