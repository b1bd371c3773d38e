/*
 * Each late frame this picks a target and a field of view, starts a blend if the source differs
 * from the last one, then either advances the blend or copies the target outright. The target is
 * read anew every frame, so a moving one is still met exactly when the blend ends.
 */
#include "platform/render/CameraSystem.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

void CameraSystem::SceneLoaded(Scene&) { m_snap = true; }

void CameraSystem::AfterLateFrame() {
  Camera* camera = Camera::Main();
  if (!camera) return;
  Placement& place = camera->Place();
  FixedView* view = FixedView::Showing();

  // where the camera should look from now
  const Placement* target = view ? &view->Place() : camera->followTarget;
  const void* source = view ? static_cast<const void*>(view) : static_cast<const void*>(camera);
  const float targetFov = view && view->fieldOfView > 0.f ? view->fieldOfView : camera->fieldOfView;
  if (!target) {  // nothing to follow: the camera stays where its object is
    // With the camera noted as source, a follow target set later starts no new blend.
    m_source = source;
    camera->m_currentFov = targetFov;
    return;
  }
  const Vec3 toPosition = target->Position();
  const Quat toRotation = target->Rotation();

  if (source != m_source) {
    // blend from wherever the camera is now, even mid-way through another blend
    const float length = view ? (view->blendTime >= 0.f ? view->blendTime : defaultBlend) : defaultBlend;
    m_fromPosition = place.Position();
    m_fromRotation = place.Rotation();
    m_fromFov = camera->CurrentFieldOfView();
    // A length of zero skips the blend branch below, which divides by it.
    m_blendLength = m_snap ? 0.f : length;
    m_blendLeft = m_blendLength;
    m_source = source;
  }
  m_snap = false;

  if (m_blendLeft > 0.f) {
    m_blendLeft = std::max(0.f, m_blendLeft - Time::unscaledDeltaTime);
    // With 0.1 of 0.4 seconds gone, t is 0.25 and e about 0.156.
    const float t = 1.f - m_blendLeft / m_blendLength;
    const float e = t * t * (3.f - 2.f * t);  // ease in and out
    place.SetPosition(Math::Lerp(m_fromPosition, toPosition, e));
    place.SetRotation(glm::slerp(m_fromRotation, toRotation, e));
    camera->m_currentFov = m_fromFov + (targetFov - m_fromFov) * e;
    return;
  }
  place.SetPosition(toPosition);
  place.SetRotation(toRotation);
  camera->m_currentFov = targetFov;
}
