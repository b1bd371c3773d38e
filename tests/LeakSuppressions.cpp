// What the leak checker may ignore: the D-Bus connection state SDL's video opens and this SDL
// version never shuts down (libdbus keeps it until the process ends). Nothing of ours is
// listed; the graphics libraries are kept mapped instead (see SystemLibraries.h) so their
// long-lived memory counts as reachable.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
