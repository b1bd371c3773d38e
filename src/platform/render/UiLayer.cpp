/*
 * Turns a list of UI quads into batched OpenGL triangles over the scene. Draw fetches the quads,
 * picks a texture and shader mode for each and gathers their corners in one vertex list, which
 * goes to the GPU when texture or mode changes and once more at the end. Textures are uploaded on
 * first use and kept under the address of their picture or font. Construction, drawing and
 * destruction all call GL, so each needs the context to be current.
 */
#include "platform/render/UiLayer.h"

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlShader.h"
#include "platform/render/Pictures.h"
#include "platform/text/Font.h"
#include "platform/ui/UiDrawList.h"
#include "platform/window/Screen.h"

namespace {
// Maps pixels to clip space: on a screen 1920 wide, x = 0 gives -1, 960 gives 0 and 1920 gives 1.
// The same sum on y puts y = 0 at the bottom edge.
constexpr const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uMode 0: flat colour, 1: picture times colour, 2: distance-field text in the colour
constexpr const char* kFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
out vec4 fragColor;
void main() {
  if (uMode == 0) { fragColor = vColor; return; }
  vec4 t = texture(uTex, vUv);
  if (uMode == 1) { fragColor = t * vColor; return; }
  float d = t.r;
  float w = max(fwidth(d), 1e-4) * 0.75;
  float a = smoothstep(0.5 - w, 0.5 + w, d);
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The constructor's attribute pointers rely on this order: position at float 0, UV at float 2,
// colour at float 4, 32 bytes in total. Change both together.
struct Vertex {
  float x, y, u, v, r, g, b, a;
};
}  // namespace

struct UiLayer::Impl {
  Engine* engine;
  GLuint program = 0, vao = 0, vbo = 0;
  GLint screen = -1, mode = -1, tex = -1;
  struct GpuTex { GLuint id = 0; uint64_t version = 0; };
  std::unordered_map<const void*, GpuTex> textures;  // by Texture or Font
  std::vector<Vertex> vertices;

  // Uploads (again, when its version moved on) a picture or the font atlas under one key.
  template <class Upload>
  GLuint textureOf(const void* key, uint64_t version, Upload&& upload) {
    // A new key gets id 0 and version 0, so the GL name is made here once, and the upload runs as
    // soon as the source reports a version other than 0.
    GpuTex& g = textures[key];
    if (!g.id) glGenTextures(1, &g.id);
    if (g.version != version) {
      glBindTexture(GL_TEXTURE_2D, g.id);
      // Rows are tightly packed. A one-byte-per-pixel atlas whose width is no multiple of 4 would
      // come out skewed under GL's default alignment of 4.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      upload();
      // GL's default minifying filter expects mipmaps; none are uploaded, so without this the
      // texture would be incomplete.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      g.version = version;
    }
    return g.id;
  }

  GLuint textureOf(const Texture& t) {
    return textureOf(&t, t.Version(), [&] {
      // pictures are stored top row first; the HUD's quads put v = 0 at the bottom
      std::vector<uint8_t> flipped(t.Pixels().size());
      // Four bytes a pixel: a picture 10 wide has rows of 40 bytes, and with a height of 3 its row
      // 0 is copied to byte 80.
      const size_t row = size_t(t.Width()) * 4;
      for (int y = 0; y < t.Height(); ++y)
        std::copy_n(t.Pixels().begin() + long(size_t(y) * row), row, flipped.begin() + long(size_t(t.Height() - 1 - y) * row));
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    });
  }

  GLuint textureOf(const Font& f) {
    return textureOf(&f, f.Version(), [&] {
      // One channel is enough, as the shader takes the distance from red. Unlike pictures, the
      // atlas is not flipped, so text UVs must follow its stored row order.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, f.AtlasWidth(), f.AtlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE, f.Atlas().data());
    });
  }

  void quad(const UiQuad& q) {
    const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.width, y1 = q.rect.y + q.rect.height;
    const Color& c = q.color;
    const Vertex v00{x0, y0, q.uvMin.x, q.uvMin.y, c.r, c.g, c.b, c.a};
    const Vertex v10{x1, y0, q.uvMax.x, q.uvMin.y, c.r, c.g, c.b, c.a};
    const Vertex v11{x1, y1, q.uvMax.x, q.uvMax.y, c.r, c.g, c.b, c.a};
    const Vertex v01{x0, y1, q.uvMin.x, q.uvMax.y, c.r, c.g, c.b, c.a};
    // There is no index buffer, so the two triangles repeat the corners on their shared diagonal,
    // v00 and v11.
    vertices.insert(vertices.end(), {v00, v10, v11, v00, v11, v01});
  }

  // Draws the vertices gathered so far with one texture and mode.
  void flush(GLuint texture, int drawMode) {
    // Also covers Draw's first batch change, when nothing is gathered yet and the mode is still
    // -1.
    if (vertices.empty()) return;
    glUniform1i(mode, drawMode);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    vertices.clear();
  }
};

UiLayer::UiLayer(Engine& engine) : m(std::make_unique<Impl>()) {
  m->engine = &engine;
  m->program = LinkGlProgram(kVs, kFs, "HUD");
  if (m->program) {
    m->screen = glGetUniformLocation(m->program, "uScreen");
    m->mode = glGetUniformLocation(m->program, "uMode");
    m->tex = glGetUniformLocation(m->program, "uTex");
  }
  glGenVertexArrays(1, &m->vao);
  glGenBuffers(1, &m->vbo);
  glBindVertexArray(m->vao);
  // Must be bound before the attribute pointers are set: each pointer records the buffer bound at
  // that moment.
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
}

UiLayer::~UiLayer() {
  for (auto& [key, t] : m->textures) glDeleteTextures(1, &t.id);
  glDeleteBuffers(1, &m->vbo);
  glDeleteVertexArrays(1, &m->vao);
  if (m->program) glDeleteProgram(m->program);
}

void UiLayer::Draw() {
  if (!m->program) return;
  const Vec2 screen{float(Screen::width), float(Screen::height)};
  const std::vector<UiQuad> quads = BuildUiDrawList(*m->engine, screen);
  if (quads.empty()) return;
  glUseProgram(m->program);
  glUniform2f(m->screen, screen.x, screen.y);
  glUniform1i(m->tex, 0);
  glActiveTexture(GL_TEXTURE0);
  // The quads must neither be hidden by the scene's depth nor leave depth behind. These settings
  // are not put back, so whatever draws next sets its own.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(m->vao);
  // The vertex array does not remember this binding, and flush fills whichever buffer is bound
  // here.
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);

  // consecutive quads of the same look go in one draw; order is kept, so overlaps stay right
  GLuint currentTex = 0;
  // No quad has mode -1, so the first one always starts a new batch.
  int currentMode = -1;
  for (const UiQuad& q : quads) {
    GLuint texture = 0;
    int drawMode = 0;
    if (q.kind == UiQuad::Kind::Text && q.font) {
      // This may bind a texture for uploading while older quads still wait; flush binds their own
      // texture again before drawing them.
      texture = m->textureOf(*q.font);
      drawMode = 2;
    } else if (q.kind == UiQuad::Kind::Picture) {
      if (TexturePtr picture = Pictures::FindOrDefault(q.picture)) {
        texture = m->textureOf(*picture);
        drawMode = 1;
      }  // one still being drawn shows as its plain colour meanwhile
    }
    if (texture != currentTex || drawMode != currentMode) {
      m->flush(currentTex, currentMode);
      currentTex = texture;
      currentMode = drawMode;
    }
    m->quad(q);
  }
  // The loop flushes only on a change, so the last batch is still waiting here.
  m->flush(currentTex, currentMode);
  glBindVertexArray(0);
}
