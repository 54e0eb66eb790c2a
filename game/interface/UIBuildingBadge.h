// A small label over a building (the army buildings' popups): a coloured
// badge with its text, on its own overlay canvas under the building, taking
// no hits so that the building stays clickable through it. Made hidden.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace InGameUI {

engine::GameObject* MakeBuildingBadge(engine::Transform* building, const std::string& name, const std::string& label,
                                      engine::Color color);

// Keeps a shown badge `offsetY` screen pixels above the building's point;
// `last` remembers the place so that a still view moves nothing.
void FollowBuilding(engine::GameObject* badge, engine::Transform* building, float offsetY,
                    std::optional<engine::Vector3>& last);

}  // namespace InGameUI
