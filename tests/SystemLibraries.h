#pragma once
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

// Keeps the display's graphics libraries (loaded behind our back by the window and its GL
// context) mapped until the process ends. They are otherwise unloaded when the window closes,
// and whatever they never freed is reported as a leak of an unknown module, which no
// suppression can name. Pinned, the leak checker sees their names.
inline void PinGraphicsLibraries() {
  static const char* const kNames[] = {"dri/", "libLLVM", "libGLX_mesa", "libGL.so", "libGLX.so", "libGLdispatch", "libglapi"};
  std::vector<std::string> paths;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        const std::string path = info->dlpi_name ? info->dlpi_name : "";
        for (const char* n : kNames)
          if (path.find(n) != std::string::npos) static_cast<std::vector<std::string>*>(out)->push_back(path);
        return 0;
      },
      &paths);
  for (const std::string& p : paths) dlopen(p.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
