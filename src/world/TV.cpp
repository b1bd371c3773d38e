/*
 * Animates the screen by stepping a texture offset in a coroutine.
 */
#include "world/TV.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

void TV::OnStart() {
  MeshRenderer* r = Object().Get<MeshRenderer>();
  // play() uses Tv unchecked, so it starts only once a second material exists.
  if (!r || r->materials.size() < 2) return;
  Tv = r->materials[1];
  StartSequence(play());
}

Sequence TV::play() {
  while (isTvOnn) {
    for (int row = 1; row <= 8; ++row) {
      // Row 1 gives -0.25, row 8 gives -1.125.
      Vec2 offset{0.f, -0.25f - 0.125f * float(row - 1)};
      for (int col = 0; col < 4; ++col) {
        offset.x = 0.25f * float(col);
        Tv->SetTextureOffset("_MainTex", offset);
        co_await Wait(0.075f);
      }
    }
  }
}
