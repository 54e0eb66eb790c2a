// Keeps every shared library loaded right now mapped until the process
// ends. SDL unloads the X11 and GL drivers when its window closes; leaks that
// those libraries make on their own would then be reported from an unknown
// module, which scripts/lsan.supp cannot name. Pinned, they keep their names.
#pragma once

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace apptest {

inline void PinLoadedLibraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name)
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  // Outside the walk: dlopen takes the loader's lock that the walk holds.
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace apptest
