/*
 * Polls two debug keys each frame; because the copy runs before the refill, `_list` shows the old
 * clans when both go down together.
 */
#include "game/online/clans/ClanTestScript.h"

#include "engine/input/Input.h"
#include "game/online/clans/ClanDataContainer.h"

namespace ClanSystem {

void ClanTestScript::Update() {
  if (!_dataContainer) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) _list = _dataContainer->GetClanList();
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) _dataContainer->SetClanList(_clanDataJson);
}

}  // namespace ClanSystem
