// A debug component for the clan-list asset: Space copies the asset's list
// into `_list`, A refills the asset from `_clanDataJson` (in that order when
// both are pressed in one frame). It belongs in no scene of the game, where
// its A would fire while a clan name is typed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/online/clans/ClanData.h"

namespace ClanSystem {

class ClanDataContainer;

class ClanTestScript final : public engine::MonoBehaviour {
 public:
  // Authored. Without a container the keys do nothing.
  ClanDataContainer* _dataContainer = nullptr;
  std::string _clanDataJson;

  std::vector<ClanData> _list;

 protected:
  // A bad `_clanDataJson` throws from here to the frame loop's console line
  // and leaves the container's list as it was.
  void Update() override;
};

}  // namespace ClanSystem
