#pragma once
#include <epoxy/gl.h>

// One linked program of the renderer and where its uniforms are; -1 where it has no such
// uniform (each variant leaves out what it does not use). Linking is LinkGlProgram (GlShader.h).
struct GlProgram {
  GLuint id = 0;  ///< 0 when it did not link
  GLint viewProj = -1, view = -1, proj = -1, shadowMatrix = -1, mainTexST = -1, normalOffset = -1;
  GLint mainTex = -1, shadowMap = -1, color = -1, emission = -1, gloss = -1;
  GLint sunDir = -1, sunColor = -1, ambientSky = -1, ambientGround = -1, cameraPos = -1;
  GLint fogColor = -1, fog = -1, pointCount = -1, pointPos = -1, pointColor = -1, width = -1;
  GLint top = -1, horizon = -1, ground = -1, screen = -1;
  GLint rows = -1;
  mutable int framed = -1;  ///< the frame whose view and lights were last given to it

  // Takes over a linked program (or 0), finds its uniforms and points its samplers at their
  // units: the picture at 0, the shadow map at 1.
  void Load(GLuint program);
};
