/*
 * Turns triangles into a tiled Detour navigation mesh and answers nearest-point and path queries
 * on it. Build voxelises each tile with Recast, stores its floor layers in a tile cache and has
 * the cache make the mesh tiles. The layers stay stored, so an obstacle change rebuilds just the
 * touched tiles from them and not from the triangles. AddBox and Remove queue changes, and queries
 * see them once Update has run. Mesh, cache and query live together in Impl, and the query reads
 * the same mesh that Update rewrites.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Also sizes the tile cache and the tile bits of the mesh, so BuildTile must not store more layers
// than this for one grid position.
constexpr int kMaxLayersPerTile = 4;  // floors stacked in one tile (a street and a store: one)
constexpr unsigned short kWalkFlag = 1;
// Nodes a route search may open before it settles for the best partial route found so far.
constexpr int kQueryNodes = 2048;

// Tiles are small and rebuilt rarely: they are kept as they are.
struct StoredTiles : dtTileCacheCompressor {
  // Copying never grows the data, so the worst case is the input size.
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, size_t(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, size_t(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Walkable polygons get the walk flag; the query filters look for it. Heights come out of the
// voxels half a cell high (the build origin is set so): the tile is lowered back onto the floors.
struct MarkWalkable : dtTileCacheMeshProcess {
  // Metres to lower each tile by; Build sets it before any tile is made.
  float drop = 0.f;
  void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
    // Detour works out vertex heights from bmin, so shifting the bounds moves the whole tile
    // without touching its vertices.
    params->bmin[1] -= drop;
    params->bmax[1] -= drop;
    for (int i = 0; i < params->polyCount; ++i) {
      // The walkable area is renumbered to 0 first, because the next line gives the flag to
      // polygons of area 0.
      if (areas[i] == DT_TILECACHE_WALKABLE_AREA) areas[i] = 0;
      flags[i] = areas[i] == 0 ? kWalkFlag : 0;
    }
  }
};

// Collects Recast's error lines for the build's error message.
struct BuildContext : rcContext {
  // Logging stays on, as doLog receives nothing otherwise; the timers are not needed.
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string errors;
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors.empty()) errors += "; ";
    errors.append(msg, size_t(len));
  }
};

// Owns one Recast object and frees it when the scope ends, so BuildTile can return early at each
// failure. Copying is off, since two owners would free the same object twice.
template <class T, void (*Free)(T*)>
struct Freed {
  T* p;
  explicit Freed(T* ptr) : p(ptr) {}
  ~Freed() { Free(p); }
  Freed(const Freed&) = delete;
  Freed& operator=(const Freed&) = delete;
};

// Smallest power of two not below v, and 1 for v of 1 or less: 400 gives 512.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Bits needed to number v values: 512 gives 9, and a value between two powers rounds up.
int Log2(int v) {
  int r = 0;
  while ((1 << r) < v) ++r;
  return r;
}
}  // namespace

bool NavGeometry::HasWalkable() const { return std::find(walkable.begin(), walkable.end(), 1) != walkable.end(); }

// The cache keeps pointers to alloc, compressor and process, so these must live as long as it
// does; the destructor body frees the cache before the members go.
struct NavMesh::Impl {
  NavMeshSettings settings;
  StoredTiles compressor;
  MarkWalkable process;
  dtTileCacheAlloc alloc;
  dtNavMesh* mesh = nullptr;
  dtTileCache* cache = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;

  // Runs for a half-finished Build too, as Detour's free functions accept null. The query goes
  // before the mesh it points to.
  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(cache);  // frees the stored tiles it owns
    dtFreeNavMesh(mesh);
  }

  // Rasterises the triangles over one tile (with its border) and stores its floor layers in the
  // tile cache.
  bool BuildTile(BuildContext& ctx, const rcConfig& base, int tx, int ty, const NavGeometry& geometry,
                 const std::vector<float>& triBounds, std::vector<float>& soup, std::vector<unsigned char>& areas,
                 std::string& error) {
    // The tile's box grows by the border on x and z, so that walls just outside still take
    // clearance from the floor inside. With the default settings a tile is 48 * 0.15 = 7.2 m wide
    // and the border is 5 cells, 0.75 m.
    rcConfig cfg = base;
    const float tileWorld = float(cfg.tileSize) * cfg.cs;
    const float border = float(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = base.bmin[0] + float(tx) * tileWorld - border;
    cfg.bmin[2] = base.bmin[2] + float(ty) * tileWorld - border;
    cfg.bmax[0] = base.bmin[0] + float(tx + 1) * tileWorld + border;
    cfg.bmax[2] = base.bmin[2] + float(ty + 1) * tileWorld + border;

    // Both are scratch buffers lent by Build, emptied here so that their memory is reused from
    // tile to tile.
    soup.clear();
    areas.clear();
    const size_t triCount = geometry.indices.size() / 3;
    for (size_t t = 0; t < triCount; ++t) {
      const float* b = &triBounds[t * 4];  // min x, min z, max x, max z
      // Overlap test on the ground plane; a triangle lying across a tile edge goes into each tile
      // it touches.
      if (b[2] < cfg.bmin[0] || b[0] > cfg.bmax[0] || b[3] < cfg.bmin[2] || b[1] > cfg.bmax[2]) continue;
      for (int k = 0; k < 3; ++k) {
        const Vec3& v = geometry.vertices[size_t(geometry.indices[t * 3 + size_t(k)])];
        soup.insert(soup.end(), {v.x, v.y, v.z});
      }
      // Starts out as blocking. Recast raises it to walkable when the triangle is meant for
      // walking and not too steep; the others are still rasterised and stand in the way.
      areas.push_back(RC_NULL_AREA);
      if (geometry.walkable[t]) {
        const int tri[3] = {0, 1, 2};
        // The last nine floats are the triangle just added, so its local indices are 0, 1 and 2.
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &soup[soup.size() - 9], 3, tri, 1, &areas.back());
      }
    }
    // A tile without triangles is no error; it just gets no layers.
    if (soup.empty()) return true;

    Freed<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid.p || !rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
      error = "out of memory for a tile's height field";
      return false;
    }
    if (!rcRasterizeTriangles(&ctx, soup.data(), areas.data(), int(areas.size()), *solid.p, cfg.walkableClimb)) {
      error = "rasterising a tile failed";
      return false;
    }
    // Order counts: the first filter turns low obstacles within climbing height into floor, then
    // the other two take away spans at drops and spans without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);

    Freed<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    // Erosion pulls the floor back from walls and drops by the agent radius, so that path searches
    // can treat the agent as a point.
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) {
      error = "building a tile's compact height field failed";
      return false;
    }
    Freed<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
    if (!layers.p || !rcBuildHeightfieldLayers(&ctx, *chf.p, cfg.borderSize, cfg.walkableHeight, *layers.p)) {
      error = "splitting a tile into floor layers failed";
      return false;
    }
    for (int i = 0; i < std::min(layers.p->nlayers, kMaxLayersPerTile); ++i) {
      const rcHeightfieldLayer& layer = layers.p->layers[i];
      dtTileCacheLayerHeader header{};
      header.magic = DT_TILECACHE_MAGIC;
      header.version = DT_TILECACHE_VERSION;
      header.tx = tx;
      header.ty = ty;
      header.tlayer = i;
      dtVcopy(header.bmin, layer.bmin);
      dtVcopy(header.bmax, layer.bmax);
      // A byte is enough: the layer is one tile wide without its border, and Build clamps the tile
      // size to 200.
      header.width = (unsigned char)layer.width;
      header.height = (unsigned char)layer.height;
      header.minx = (unsigned char)layer.minx;
      header.maxx = (unsigned char)layer.maxx;
      header.miny = (unsigned char)layer.miny;
      header.maxy = (unsigned char)layer.maxy;
      header.hmin = (unsigned short)layer.hmin;
      header.hmax = (unsigned short)layer.hmax;
      unsigned char* data = nullptr;
      int size = 0;
      if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size))) {
        error = "storing a tile layer failed";
        return false;
      }
      // On success the cache owns the data and frees it with the tile; on failure it is still ours
      // to free.
      if (dtStatusFailed(cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
        dtFree(data);
        error = "the tile cache is full";
        return false;
      }
    }
    return true;
  }
};

NavMesh::NavMesh() : m(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
NavMesh::~NavMesh() = default;

// Checks the input, fits the grid, sets up cache, mesh and query, then makes the tiles in two
// passes. Each failure returns nothing with the reason in error, and the half-made NavMesh frees
// what it already holds.
std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& s, std::string& error) {
  // The size comparison also makes sure that the index count is a multiple of three.
  if (geometry.indices.size() < 3 || geometry.walkable.size() * 3 != geometry.indices.size() || !geometry.HasWalkable()) {
    error = "there is no walkable geometry";
    return nullptr;
  }
  // bounds of everything, and of each triangle on the ground plane; the lowest floor
  Vec3 lo(1e30f), hi(-1e30f);
  float lowestFloor = 1e30f;
  // Cosine of the steepest slope, to compare with the y of a unit normal: 45 degrees gives 0.707.
  const float floorCos = std::cos(s.agentMaxSlope * Math::Pi / 180.f);
  std::vector<float> triBounds;
  triBounds.reserve(geometry.indices.size() / 3 * 4);
  for (size_t t = 0; t + 2 < geometry.indices.size(); t += 3) {
    Vec3 tlo(1e30f), thi(-1e30f);
    for (size_t k = 0; k < 3; ++k) {
      const int index = geometry.indices[t + k];
      if (index < 0 || size_t(index) >= geometry.vertices.size()) {
        error = "a triangle refers to a missing vertex";
        return nullptr;
      }
      tlo = glm::min(tlo, geometry.vertices[size_t(index)]);
      thi = glm::max(thi, geometry.vertices[size_t(index)]);
    }
    lo = glm::min(lo, tlo);
    hi = glm::max(hi, thi);
    const Vec3& a = geometry.vertices[size_t(geometry.indices[t])];
    const Vec3 n = glm::cross(geometry.vertices[size_t(geometry.indices[t + 1])] - a,
                              geometry.vertices[size_t(geometry.indices[t + 2])] - a);
    // A degenerate triangle has a zero normal, so its length is tested before dividing. The sign
    // of n.y matters: a triangle wound to face down does not count as floor.
    if (geometry.walkable[t / 3] && glm::length(n) > 0.f && n.y / glm::length(n) >= floorCos)
      lowestFloor = std::min(lowestFloor, tlo.y);
    triBounds.insert(triBounds.end(), {tlo.x, tlo.z, thi.x, thi.z});
  }
  hi.y += s.agentHeight;  // headroom above the highest floor

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Metres become whole cells, rounded to the cautious side: height 1.8 / 0.1 gives 18, climb 0.35
  // / 0.1 gives 3, radius 0.3 / 0.15 gives 2.
  cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = int(12.f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = std::clamp(s.tileSize, 16, 200);
  // Wider than the erosion radius, so that erosion at the outer rim of the border does not reach
  // the tile itself.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  cfg.detailSampleDist = 6.f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  // Voxel tops round up to whole cells above the origin. With the lowest floor one and a half
  // cells above it every floor on the cell grid comes out half a cell high, which the mesh
  // process takes off again; anything below that floor is of no use to walkers.
  if (lowestFloor < 1e29f) lo.y = lowestFloor - 1.5f * s.cellHeight;
  const float origin[3] = {lo.x, lo.y, lo.z}, extent[3] = {hi.x, hi.y, hi.z};
  dtVcopy(cfg.bmin, origin);
  dtVcopy(cfg.bmax, extent);
  int gw = 0, gh = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
  // Rounded up, so that a partly covered last tile counts: 100 cells at 48 per tile give 3 tiles.
  const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize, th = (gh + cfg.tileSize - 1) / cfg.tileSize;
  // A grid of 10 x 10 tiles needs 400 slots, rounded up to 512, so 9 bits.
  const int tileBits = Log2(NextPow2(tw * th * kMaxLayersPerTile));
  // Tile and polygon numbers share 22 bits of a Detour reference. At 14 tile bits only 8 are left,
  // 256 polygons per tile.
  if (tileBits > 14) {
    error = "the walkable area is too large (" + std::to_string(tw) + " x " + std::to_string(th) + " tiles)";
    return nullptr;
  }

  std::unique_ptr<NavMesh> nav(new NavMesh());
  Impl& m = *nav->m;
  m.settings = s;
  // With the lowest floor at 0 and cells of 0.1 m the origin lies at -0.15. The floor is 1.5 cells
  // up, rounds to 2 and comes out at 0.05; this drop of 0.05 takes it back to 0.
  m.process.drop = 0.5f * s.cellHeight;
  m.filter.setIncludeFlags(kWalkFlag);
  m.filter.setExcludeFlags(0);

  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, cfg.bmin);
  tcp.cs = cfg.cs;
  tcp.ch = cfg.ch;
  tcp.width = cfg.tileSize;
  tcp.height = cfg.tileSize;
  // The tile cache takes these three in metres, where rcConfig counts cells.
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentMaxClimb;
  tcp.maxSimplificationError = cfg.maxSimplificationError;
  tcp.maxTiles = tw * th * kMaxLayersPerTile;
  tcp.maxObstacles = std::max(1, s.maxObstacles);
  m.cache = dtAllocTileCache();
  if (!m.cache || dtStatusFailed(m.cache->init(&tcp, &m.alloc, &m.compressor, &m.process))) {
    error = "the tile cache could not be set up";
    return nullptr;
  }
  dtNavMeshParams params{};
  dtVcopy(params.orig, cfg.bmin);
  params.tileWidth = float(cfg.tileSize) * cfg.cs;
  params.tileHeight = float(cfg.tileSize) * cfg.cs;
  params.maxTiles = 1 << tileBits;
  // With 9 tile bits, 13 are left: 8192 polygons per tile.
  params.maxPolys = 1 << (22 - tileBits);
  m.mesh = dtAllocNavMesh();
  if (!m.mesh || dtStatusFailed(m.mesh->init(&params))) {
    error = "the navigation mesh could not be set up";
    return nullptr;
  }
  m.query = dtAllocNavMeshQuery();
  if (!m.query || dtStatusFailed(m.query->init(m.mesh, kQueryNodes))) {
    error = "the navigation query could not be set up";
    return nullptr;
  }

  BuildContext ctx;
  std::vector<float> soup;
  std::vector<unsigned char> areas;
  for (int ty = 0; ty < th; ++ty)
    for (int tx = 0; tx < tw; ++tx)
      if (!m.BuildTile(ctx, cfg, tx, ty, geometry, triBounds, soup, areas, error)) {
        if (!ctx.errors.empty()) error += " (" + ctx.errors + ")";
        return nullptr;
      }
  for (int ty = 0; ty < th; ++ty)
    for (int tx = 0; tx < tw; ++tx) m.cache->buildNavMeshTilesAt(tx, ty, m.mesh);
  // Floor can be rasterised without an error and still vanish through erosion or lack of headroom,
  // so an empty result is caught here.
  if (nav->TileCount() == 0) {
    error = "no floor is wide and high enough for an agent";
    return nullptr;
  }
  return nav;
}

// The returned id means something to this mesh only. Nothing comes back when the cache refuses the
// box, as when all maxObstacles are in use.
std::optional<NavMesh::ObstacleId> NavMesh::AddBox(const Vec3& center, const Vec3& half, float yawDegrees) {
  const float c[3] = {center.x, center.y, center.z};
  const float h[3] = {half.x, half.y, half.z};
  dtObstacleRef ref = 0;
  // Detour's box yaw turns +z towards +x, as ours does
  const float yaw = yawDegrees * Math::Pi / 180.f;
  dtStatus status = m->cache->addBoxObstacle(c, h, yaw, &ref);
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {  // too many requests queued: settle them first
    while (Update()) {
    }
    status = m->cache->addBoxObstacle(c, h, yaw, &ref);
  }
  if (dtStatusFailed(status)) return std::nullopt;
  return ref;
}

// Queued like a new box, with the same single retry once a full queue has been settled.
void NavMesh::Remove(ObstacleId id) {
  if (dtStatusDetail(m->cache->removeObstacle(id), DT_BUFFER_TOO_SMALL)) {
    while (Update()) {
    }
    m->cache->removeObstacle(id);
  }
}

bool NavMesh::Update() {
  bool changed = false;
  // one tile per call: loop until every queued change is cut in
  for (int guard = 0; guard < 4096; ++guard) {
    bool upToDate = false;
    m->cache->update(0.f, m->mesh, &upToDate);
    if (upToDate) break;
    changed = true;
  }
  return changed;
}

std::optional<NavMesh::Point> NavMesh::Nearest(const Vec3& point, const Vec3& halfExtents) const {
  const float p[3] = {point.x, point.y, point.z};
  const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success with a zero reference when the box holds no polygon, so both are
  // tested.
  if (dtStatusFailed(m->query->findNearestPoly(p, e, &m->filter, &ref, nearest)) || !ref) return std::nullopt;
  return Point{uint64_t(ref), Vec3(nearest[0], nearest[1], nearest[2])};
}

// Finds the chain of polygons to cross first, then pulls a line tight through it to get the
// corners. The first corner is the snapped start.
std::vector<Vec3> NavMesh::Path(const Vec3& from, const Vec3& to, const Vec3& halfExtents) const {
  const std::optional<Point> start = Nearest(from, halfExtents), end = Nearest(to, halfExtents);
  if (!start || !end) return {};
  // Limits polygons and corners alike; a longer chain is cut at this length and ends like a
  // partial one below.
  constexpr int kMaxPolys = 256;
  dtPolyRef polys[kMaxPolys];
  int polyCount = 0;
  const float s[3] = {start->position.x, start->position.y, start->position.z};
  const float e[3] = {end->position.x, end->position.y, end->position.z};
  if (dtStatusFailed(m->query->findPath(dtPolyRef(start->polygon), dtPolyRef(end->polygon), s, e, &m->filter, polys,
                                        &polyCount, kMaxPolys)) || polyCount == 0)
    return {};
  float last[3] = {e[0], e[1], e[2]};
  if (polys[polyCount - 1] != dtPolyRef(end->polygon))  // partial: as near as the walk gets
    m->query->closestPointOnPoly(polys[polyCount - 1], e, last, nullptr);
  float corners[kMaxPolys * 3];
  int cornerCount = 0;
  if (dtStatusFailed(m->query->findStraightPath(s, last, polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                                                kMaxPolys)))
    return {};
  std::vector<Vec3> path;
  path.reserve(size_t(cornerCount));
  for (int i = 0; i < cornerCount; ++i) path.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  return path;
}

void NavMesh::AppendTriangles(std::vector<Vec3>& corners) const {
  const dtNavMesh& mesh = *m->mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // Unused tile slots have no header.
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() != DT_POLYTYPE_GROUND || !(poly.flags & kWalkFlag)) continue;
      const dtPolyDetail& detail = tile->detailMeshes[p];
      for (unsigned t = 0; t < detail.triCount; ++t) {
        // Each detail triangle takes four bytes: three vertex indices and its edge flags.
        const unsigned char* tri = &tile->detailTris[(detail.triBase + t) * 4];
        for (int k = 0; k < 3; ++k) {
          // Indices below vertCount are the polygon's own vertices, the rest are extra detail
          // ones: with 4 polygon vertices, index 5 reads detail vertex vertBase + 1.
          const float* v = tri[k] < poly.vertCount ? &tile->verts[poly.verts[tri[k]] * 3]
                                                    : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
          corners.emplace_back(v[0], v[1], v[2]);
        }
      }
    }
  }
}

int NavMesh::TileCount() const {
  int count = 0;
  for (int i = 0; i < m->mesh->getMaxTiles(); ++i) {
    // The cast picks the public const getTile; Detour's non-const overload is private.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(m->mesh)->getTile(i);
    if (tile && tile->header && tile->header->polyCount > 0) ++count;
  }
  return count;
}

const NavMeshSettings& NavMesh::Settings() const { return m->settings; }
dtNavMesh* NavMesh::Detour() const { return m->mesh; }
dtNavMeshQuery* NavMesh::Query() const { return m->query; }
