// The versus panel: the full-screen intro between the village and a battle.
// It lives on the loading scene's interface, kept across loads, and is bound
// project-wide; for now it only holds its panel object (inactive). Its moves
// come with the battle.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace WarZone {

class VSPanelManager final : public engine::MonoBehaviour {
 public:
  // Authored.
  engine::GameObject* panel = nullptr;
};

}  // namespace WarZone
