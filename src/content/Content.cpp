#include "content/Content.h"

#include "content/DevScenes.h"

void RegisterContent() { DevScenes::Register(); }
