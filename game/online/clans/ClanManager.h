// The project-wide entry to the backend's clan operations. Start-up relies on
// its presence alone; the operations come with the clans.
#pragma once

#include "engine/core/Component.h"

namespace ClanSystem {

class ClanManager final : public engine::MonoBehaviour {};

}  // namespace ClanSystem
