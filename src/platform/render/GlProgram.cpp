// Compiling and linking GL programs, and finding a program's uniforms.
#include "platform/render/GlProgram.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/GlShader.h"

namespace {
// A shader's or a program's status: logs the driver's message when it failed.
bool Succeeded(GLuint id, GLenum status, PFNGLGETSHADERIVPROC getStatus, PFNGLGETSHADERINFOLOGPROC getLog,
               const std::string& failure) {
  // The status and log getters are passed in because GL has separate ones for shaders and
  // programs, with matching signatures.
  GLint ok = 0;
  getStatus(id, status, &ok);
  if (ok) return true;
  char log[2048] = {};
  // The driver cuts a longer message to fit the buffer and ends it with a zero.
  getLog(id, sizeof log, nullptr, log);
  Log::Error(failure + log);
  return false;
}

GLuint Compile(GLenum type, const std::string& source, const char* what) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  if (Succeeded(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
                std::string("Renderer: the ") + what + " shader does not compile: "))
    return s;
  // A failed shader is deleted here, so the caller gets either a usable name or 0 and has nothing
  // to free.
  glDeleteShader(s);
  return 0;
}
}  // namespace

unsigned LinkGlProgram(const std::string& vs, const std::string& fs, const char* what) {
  // Both stages are compiled even when the first fails, so one run logs the errors of both.
  const GLuint v = Compile(GL_VERTEX_SHADER, vs, what), f = Compile(GL_FRAGMENT_SHADER, fs, what);
  GLuint p = 0;
  if (v && f) {
    p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    if (!Succeeded(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog,
                   std::string("Renderer: the ") + what + " shader does not link: ")) {
      glDeleteProgram(p);
      p = 0;
    }
  }
  // Deleting a shader still attached to a program only marks it; GL frees it together with the
  // program. After a failed compile or link, this frees whichever stage did compile.
  if (v) glDeleteShader(v);
  if (f) glDeleteShader(f);
  return p;
}

void GlProgram::Load(GLuint program) {
  id = program;
  // Returning here leaves the uniform locations as they were, so id must be checked before they
  // are used.
  if (!id) return;
  auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
  viewProj = at("uViewProj"), view = at("uView"), proj = at("uProj"), shadowMatrix = at("uShadowMatrix");
  mainTexST = at("uMainTexST"), normalOffset = at("uNormalOffset"), mainTex = at("uMainTex");
  shadowMap = at("uShadowMap"), color = at("uColor"), emission = at("uEmission"), gloss = at("uGloss");
  sunDir = at("uSunDir"), sunColor = at("uSunColor");
  ambientSky = at("uAmbientSky"), ambientGround = at("uAmbientGround"), cameraPos = at("uCameraPos");
  fogColor = at("uFogColor"), fog = at("uFog"), pointCount = at("uPointCount"), pointPos = at("uPointPos");
  pointColor = at("uPointColor"), width = at("uWidth");
  top = at("uTop"), horizon = at("uHorizon"), ground = at("uGround"), screen = at("uScreen");
  rows = at("uRows");
  // glUniform1i writes to the program in use, so it has to be bound first, and it stays bound
  // afterwards. The sampler units are kept in the program, so setting them once is enough.
  glUseProgram(id);
  if (mainTex >= 0) glUniform1i(mainTex, 0);
  if (shadowMap >= 0) glUniform1i(shadowMap, 1);
}
