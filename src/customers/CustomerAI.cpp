#include "customers/CustomerAI.h"

#include <algorithm>
#include <limits>

#include "platform/animation/AnimationController.h"
#include "platform/core/Placement.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/MeshRenderer.h"
#include "shelves/Quill_ObjectPooler.h"
#include "world/EnvironmentManager.h"

namespace {
constexpr float kArrived = 0.1f;    // metres of path left that count as there
constexpr float kPassBy = 1.f;      // metres from a street waypoint that count as passing it
constexpr float kGettingOn = 0.05f; // metres nearer that count as getting on
}  // namespace

// ---- life -----------------------------------------------------------------------------------------

void CustomerAI::OnCreated() {
  if (!My_Animator) My_Animator = Object().Get<AnimationController>();
  if (!My_Animator && Place().ChildCount() > 0) My_Animator = Place().Child(0)->Object().Get<AnimationController>();
  if (!My_NMA) My_NMA = Object().Get<NavAgent>();
  if (My_Animator) My_Animator->SetTrigger("Male");
}

void CustomerAI::OnDisabled() {
  // back in the pool: the next trip starts afresh; the number, the look and the last path stay
  isWalkling = isDoingST = isCustomer = hasBag = isPaying = false;
  ProductsTaken = destIndex = 0;
  bag = nullptr;
  m_stillFor = 0.f;
}

void CustomerAI::SetUniqueness(int Id) {
  My_id = Id;
  if (!Materials.empty() && _renderer) _renderer->materials = Materials[size_t(Id) % Materials.size()].mats;
}

// ---- walking --------------------------------------------------------------------------------------

void CustomerAI::initiate(std::vector<Placement*> Path) {
  ProductsTaken = 0;
  path = std::move(Path);
  destIndex = 1;
  GotoPathLoc(1);
}

void CustomerAI::GotoLoc(Placement& target) {
  GoingTowards = &target;
  GotoLoc(target.Position());
}

void CustomerAI::GotoLoc(const Vec3& position) {
  if (My_Animator) {
    My_Animator->SetBool("Walk", !hasBag);
    My_Animator->SetBool("WalkWithBag", hasBag);
  }
  if (My_NMA) My_NMA->SetDestination(position);
  isWalkling = true;
  isDoingST = false;
  m_stillFor = 0.f;
  m_nearest = std::numeric_limits<float>::infinity();
}

void CustomerAI::GotoPathLoc(int Index) {
  if (Index >= 0 && Index < int(path.size())) {
    GotoLoc(*path[size_t(Index)]);
    return;
  }
  // the end of the path
  isWalkling = isDoingST = hasBag = isPaying = false;
  if (bag && Quill_ObjectPooler::Instance) Quill_ObjectPooler::Instance->ReturnObj(objTypes::Bag, *bag);
  bag = nullptr;
  if (My_Animator) {
    My_Animator->SetBool("Walk", false);
    My_Animator->SetBool("WalkWithBag", false);
  }
  if (EnvironmentManager::Instance) EnvironmentManager::Instance->ReturnWanderer(Object());
  else Object().SetActive(false);
}

void CustomerAI::PerformDesiredTask() {
  // walking on: the index is used, then advanced, so the first waypoint is walked to twice
  GotoPathLoc(destIndex++);
}

bool CustomerAI::onStreetLeg() const {
  return !isCustomer && GoingTowards && std::find(path.begin(), path.end(), GoingTowards) != path.end();
}

void CustomerAI::OnFrame() {
  if (!isWalkling) return;
  // a street waypoint is a point to pass, not a spot to stand on: it is reached a step away
  // (so people walking the same way never queue for it); everywhere else the person walks up
  const bool street = onStreetLeg();
  const float arrived = street ? kPassBy : kArrived;
  const float left = My_NMA ? My_NMA->remainingDistance() : 0.f;
  if (!My_NMA || (left < arrived && (street || !My_NMA->hasPath()))) {
    if (My_Animator) My_Animator->SetBool("Walk", false);
    isWalkling = false;
    PerformDesiredTask();
    return;
  }
  // a walker held up on the pavement (others in its way at a corner, a crowd at the crossing)
  // does not wait there: getting no nearer for a few seconds, it takes the waypoint as passed
  if (!street) return;
  if (left < m_nearest - kGettingOn) {
    m_nearest = left;
    m_stillFor = 0.f;
  } else if ((m_stillFor += Time::deltaTime) >= StreetStillFor) {
    isWalkling = false;
    PerformDesiredTask();
  }
}
