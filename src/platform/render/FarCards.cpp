// Cards: a far thing drawn as a picture of itself on a card turned to the camera (two triangles
// for what shows as a few pixels). A card is asked for while collecting, painted as a portrait
// before the next frame, and kept by the look it shows.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/render/Digest.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RendererImpl.h"

namespace {
// A card's rectangle. Its corners' normals lean out to the sides and a little up, so the card is
// lit as a rounded thing is, lighter on the side the light comes from, not as one flat face.
MeshPtr CardMesh(std::string name, Vec2 size) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  const float x = size.x * 0.5f, y = size.y * 0.5f;
  m->positions = {{-x, -y, 0.f}, {-x, y, 0.f}, {x, y, 0.f}, {x, -y, 0.f}};
  m->normals = {glm::normalize(Vec3(-0.55f, 0.05f, -0.83f)), glm::normalize(Vec3(-0.55f, 0.45f, -0.7f)),
                glm::normalize(Vec3(0.55f, 0.45f, -0.7f)), glm::normalize(Vec3(0.55f, 0.05f, -0.83f))};
  m->SetUVs(0, std::vector<Vec2>{{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}});
  m->AddSubmesh({0, 1, 2, 0, 2, 3});  // clockwise seen from -z
  m->RecalculateBounds();
  return m;
}
}  // namespace

const Card* Renderer::Impl::cardFor(const MeshRenderer& r, const Mesh& mesh) {
  Digest d;
  d.add(mesh.Id());
  for (const MaterialPtr& m : r.materials) d.add(m ? m->Id() : uint64_t(0));
  for (int i = 0; i < 3; ++i) d.add(int32_t(std::lround(r.cardFront[i] * 1000.f)));
  const uint64_t key = d.value;
  if (const auto it = cards.find(key); it != cards.end()) return it->second.material ? &it->second : nullptr;
  if (std::none_of(cardsWanted.begin(), cardsWanted.end(), [&](const CardWanted& w) { return w.key == key; }))
    cardsWanted.push_back({key, r.mesh(), r.materials, r.cardFront});
  return nullptr;
}

// Where a card stands: turned about the up axis to face the camera, the picture the way up it
// was painted, at the thing's near side (lit and shaded as that side, never inside its own shadow).
Mat4 Renderer::Impl::cardPlacement(const Card& card, const Mat4& world, float scale) const {
  Vec3 centre = Vec3(world * glm::vec4(card.centre, 1.f));
  Vec3 toCamera = cameraPos - centre;
  toCamera.y = 0.f;
  toCamera = glm::dot(toCamera, toCamera) > 1e-8f ? glm::normalize(toCamera) : Vec3(0.f, 0.f, -1.f);
  centre += toCamera * (card.reach * scale);
  Mat4 m(1.f);
  m[0] = glm::vec4(glm::cross(Math::Up, -toCamera) * scale, 0.f);
  m[1] = glm::vec4(Math::Up * scale, 0.f);
  m[2] = glm::vec4(-toCamera * scale, 0.f);
  m[3] = glm::vec4(centre, 1.f);
  return m;
}

// Paints a few of the cards asked for in the last frame: each is the look seen straight from its
// front, from far off through a narrow view (nearly without perspective), in even light, so the
// scene's own light and shadow fall on it as on the thing itself.
void Renderer::Impl::paintCards() {
  constexpr int kCardsAFrame = 4;
  constexpr int kCardPixels = 48;  // high; far things are a few dozen pixels at most
  int painted = 0;
  for (const CardWanted& w : cardsWanted) {
    if (cards.count(w.key)) continue;
    if (painted++ == kCardsAFrame) break;
    Card& card = cards[w.key];  // left without a material when it cannot be painted: the far look stays
    const Bounds& b = w.mesh->GetBounds();
    Vec3 front(w.front.x, 0.f, w.front.z);
    front = glm::dot(front, front) > 1e-8f ? glm::normalize(front) : Vec3(0.f, 0.f, -1.f);
    const Vec3 across = glm::cross(Math::Up, -front);
    const Vec3 centre = b.Center();
    float half = 0.f;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z);
      half = std::max(half, std::abs(glm::dot(p - centre, across)));
    }
    constexpr float kMargin = 1.08f;  // the nearer parts look a little larger
    const float width = std::max(0.005f, 2.f * half * kMargin), height = std::max(0.005f, (b.max.y - b.min.y) * kMargin);
    const float away = 20.f * std::max(width, height);
    Portrait pt;
    pt.mesh = w.mesh;
    pt.materials = w.materials;
    pt.target = centre;
    pt.eye = centre + front * away;
    pt.fieldOfView = glm::degrees(2.f * std::atan(height * 0.5f / away));
    pt.height = kCardPixels;
    pt.width = std::clamp(int(std::lround(kCardPixels * width / height)), 4, 4 * kCardPixels);
    pt.light = Color::Black();
    pt.ambientSky = pt.ambientGround = Color::White();
    TexturePtr picture = drawPortrait(pt);
    if (!picture) continue;
    auto m = std::make_shared<Material>(w.mesh->name + " card", Shader::Lit);
    m->SetMainTexture(picture);
    m->SetFloat("_Cutoff", 0.5f);
    m->SetFloat("_Glossiness", 0.f);
    m->doubleSided = true;
    card.material = m;
    card.centre = centre;
    card.reach = std::max(b.max.x - b.min.x, b.max.z - b.min.z) * 0.5f;
    card.mesh = CardMesh(w.mesh->name + " card", {height * float(pt.width) / float(pt.height), height});
  }
  cardsWanted.clear();  // what was left is asked for again while collecting
}
