// The ordered sorting layer names of the current Application; renderers on a
// later layer draw on top. "Default" is always there (first unless the list
// places it), and a renderer on an unknown layer sorts as on "Default".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& names();
  static int IndexOf(std::string_view name);
};

}  // namespace engine
