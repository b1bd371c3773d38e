#include "customers/CustomerAI.h"

#include "platform/render/MeshRenderer.h"

void CustomerAI::SetUniqueness(int Id) {
  My_id = Id;
  if (!Materials.empty() && _renderer) _renderer->materials = Materials[size_t(Id) % Materials.size()].mats;
}
