// The argument array a condition group is evaluated with; each condition
// knows which entries it reads and their types.
#pragma once

#include <any>
#include <vector>

namespace Core {

using ConditionParameters = std::vector<std::any>;

}  // namespace Core
