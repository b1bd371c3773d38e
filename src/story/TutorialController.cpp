/*
 * Publishes the tutorial as Instance from its start until its destruction.
 */
#include "story/TutorialController.h"

void TutorialController::OnStart() { Instance = this; }

void TutorialController::OnDestroyed() { ReleaseInstance(Instance, this); }
