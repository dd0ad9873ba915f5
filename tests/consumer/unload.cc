// Loads the shared library with dlopen, calls it, unloads it with dlclose and
// checks in /proc/self/maps that it is really gone: a library that the
// dynamic loader must keep for good (a symbol with unique binding, or any
// other cause) would stay mapped for the life of a program that loads
// plug-ins. Usage: lumo_unload PATH/liblumo.so.N. Status 0 when every round
// unmapped the library.
#include <dlfcn.h>

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

bool is_mapped(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.size() >= path.size() &&
        line.compare(line.size() - path.size(), path.size(), path) == 0)
      return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
    return 2;
  }
  char resolved[PATH_MAX];
  if (!::realpath(argv[1], resolved)) {
    std::perror(argv[1]);
    return 2;
  }
  const std::string path = resolved;
  // A few rounds: the second and later ones load a library that an earlier
  // round has already unloaded.
  for (int round = 1; round <= 3; ++round) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      std::fprintf(stderr, "dlopen: %s\n", dlerror());
      return 1;
    }
    // lumo::verse_count(), by its mangled name.
    auto* verse_count =
        reinterpret_cast<std::size_t (*)()>(dlsym(library, "_ZN4lumo11verse_countEv"));
    if (!verse_count || verse_count() != 31103) {
      std::fprintf(stderr, "round %d: lumo::verse_count() not found or wrong\n", round);
      return 1;
    }
    if (!is_mapped(path)) {
      std::fprintf(stderr, "round %d: %s is not in /proc/self/maps while loaded\n", round,
                   path.c_str());
      return 1;
    }
    if (dlclose(library) != 0) {
      std::fprintf(stderr, "dlclose: %s\n", dlerror());
      return 1;
    }
    if (is_mapped(path)) {
      std::fprintf(stderr, "round %d: %s is still mapped after dlclose\n", round, path.c_str());
      return 1;
    }
  }
  return 0;
}
