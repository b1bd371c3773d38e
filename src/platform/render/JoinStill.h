#pragma once
#include <vector>

class MeshRenderer;
class SceneObject;

// Joins things that never move, change or hide (a building's walls, a street's kerbs) into one
// mesh per material: every draw of a software rasteriser costs about as much as a few hundred
// triangles, so fifty boxes of brick are better drawn as one. Takes the renderers that draw an
// unjointed mesh of one submesh with a single opaque material (others are left as they are),
// gives each group a renderer of its own on a new child of `holder`, keeping their shadow
// choices, and switches the joined renderers off (their objects, colliders included, stay).
// Returns the new renderers.
std::vector<MeshRenderer*> JoinStill(SceneObject& holder, const std::vector<MeshRenderer*>& renderers);
