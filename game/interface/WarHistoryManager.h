// The war history panel: the player's past attacks and defences, read once
// per village scene from the "MatchHistory" backend data, newest first, each
// shown with the other side's display name. A defence and an attack list are
// built concurrently under their containers; the tabs switch between them.
// Destroying the component cancels both builds.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "game/interface/PlayerNameLookup.h"
#include "game/interface/WarHistoryConverter.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace PlayFabSystems::Cloud {
class CloudFunctionManager;
}
namespace PlayFabSystems::Login {
class PlayFabLoginManager;
}

namespace InGameUI {

class UIWarHistoryElementController;

class WarHistoryManager final : public engine::MonoBehaviour {
 public:
  using ElementPrefab = std::function<UIWarHistoryElementController*(engine::Transform*)>;
  using Entry = WarHistoryConverter::Entry;
  static constexpr int _maxWarListCount = 999;

  void Construct(PlayFabSystems::Cloud::CloudFunctionManager* cloudFunctionManager,
                 PlayFabSystems::Login::PlayFabLoginManager* loginManager);

  // Fetches the player's history and builds both lists; nothing without a
  // login (offline play).
  engine::Task<> Initialize();
  // Builds both lists from the stored "MatchHistory" text (no text: nothing).
  engine::Task<> LoadHistory(std::optional<std::string> matchHistory);
  // One list from its entries (newest first), at most _maxWarListCount looked at.
  engine::Task<> CreateHistoryAsync(std::vector<Entry> entries, engine::Transform* parent, bool isAttack,
                                    engine::CancellationToken token);
  // The other side's display name; empty when it has none.
  engine::Task<std::string> GetPlayerName(const WarHistoryConverter& converter, bool isAttack);
  void ListPrepare(bool isDefence);

  void DefenceHistoryClick() { ListPrepare(true); }
  void AttackHistoryClick() { ListPrepare(false); }
  void OpenPanel();
  void ClosePanel();
  bool IsOpen() const;

  // Authored.
  engine::GameObject* warHistoryPanel = nullptr;
  ElementPrefab warHistoryElementPrefab;
  engine::GameObject* defenceList = nullptr;
  engine::GameObject* attackList = nullptr;
  engine::Transform* containerDefenceList = nullptr;
  engine::Transform* containerAttackList = nullptr;
  engine::GameObject* activeDefenceImage = nullptr;
  engine::GameObject* deActiveDefenceImage = nullptr;
  engine::GameObject* activeAttackImage = nullptr;
  engine::GameObject* deActiveAttackImage = nullptr;
  // The display-name lookup; the backend's unless replaced.
  std::shared_ptr<IPlayerNameLookup> nameLookup = std::make_shared<BackendPlayerNameLookup>();

 protected:
  void Start() override;

 private:
  // False when the list stopped at a failure (logged).
  engine::Task<bool> BuildList(std::vector<Entry> entries, engine::Transform* parent, bool isAttack,
                               engine::CancellationToken token);

  PlayFabSystems::Cloud::CloudFunctionManager* _cloudFunctionManager = nullptr;
  PlayFabSystems::Login::PlayFabLoginManager* _loginManager = nullptr;
};

}  // namespace InGameUI
