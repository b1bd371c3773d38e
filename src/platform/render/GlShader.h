#pragma once
#include <string>

// Compiles and links a vertex + fragment program in the current GL context; 0, with a log line
// naming `what`, when the driver refuses it. For the renderer's own passes.
unsigned LinkGlProgram(const std::string& vertexSource, const std::string& fragmentSource, const char* what);
