// What the leak checker may ignore, and how it looks.
// - The D-Bus connection state SDL's video opens and this SDL version never shuts down (libdbus
//   keeps it until the process ends). The graphics libraries are kept mapped instead (see
//   SystemLibraries.h) so their long-lived memory counts as reachable.
// - Thread-local storage is not searched for pointers: walking the dynamic TLS blocks of the
//   libraries the window loads and unloads crashes the checker's tracer now and then at exit
//   ("Tracer caught signal 11"), after the tests have passed. Memory held only from TLS then
//   shows as lost; the only such blocks are the dynamic loader's own records of loaded libraries
//   and the sound server client's per-thread state, listed here.
// Nothing of ours is listed: a pointer not searched can only add reports, never hide one.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:add_to_global_resize\n"
         "leak:_dl_map_object_deps\n"
         "leak:libpulse.so\n";
}
