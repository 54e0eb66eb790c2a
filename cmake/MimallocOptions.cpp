// Linked into each executable that runs on mimalloc (see stockade_allocator in
// the top CMakeLists.txt). A scene that unloads frees pages that the next one
// loaded fills again at once; freed pages released to the system after the
// allocator's default 25 ms fault back in one by one, which cost a big
// village's load a tenth of its time. They stay committed for a second now.
// Defaults only: a MIMALLOC_* environment variable still wins.
#include <mimalloc.h>

namespace {
const bool kOptionsSet = [] {
  mi_option_set_default(mi_option_decommit_delay, 1000);
  mi_option_set_default(mi_option_segment_decommit_delay, 1000);
  return true;
}();
}  // namespace
