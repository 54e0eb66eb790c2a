/*
 * Loads the player's battle history and fills two UI lists from it. Start launches Initialize,
 * which fetches the stored text and hands it to LoadHistory; that splits the battles into attacks
 * and defences and runs one BuildList for each side. CreateHistoryAsync converts the entries,
 * waits for the opponent's name and fills an element. Since the work is spread over coroutines, a
 * token tied to the component's destruction is checked after waits, before members or UI objects
 * are touched again. Failures are logged, while cancellation ends the work quietly.
 */
#include "game/interface/WarHistoryManager.h"

#include <algorithm>

#include "engine/async/DestroyToken.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/WhenAll.h"
#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Json.h"
#include "game/core/logging/LogSystem.h"
#include "game/interface/UIWarHistoryElementController.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/login/PlayFabLoginManager.h"

namespace InGameUI {

namespace {

void LogFailure(const std::exception& e) {
  engine::Debug::LogError(std::string("An unexpected error occurred: ") + e.what());
}

void Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

void WarHistoryManager::Construct(PlayFabSystems::Cloud::CloudFunctionManager* cloudFunctionManager,
                                  PlayFabSystems::Login::PlayFabLoginManager* loginManager) {
  _cloudFunctionManager = cloudFunctionManager;
  _loginManager = loginManager;
}

// Nobody awaits this task, so Initialize catches and logs its fetch failures itself.
void WarHistoryManager::Start() { Initialize().Forget(); }

engine::Task<> WarHistoryManager::Initialize() {
  // Taken before the first wait, while the component is certainly still there; the token stays
  // usable after it is destroyed.
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  std::optional<std::string> text;
  // Offline play is normal: without a login there is no history to show.
  if (!_loginManager || !_loginManager->result) {
    Core::LogSystem::LogWarning("PlayFab", "Not logged in: the war history stays empty.");
    co_return;
  }
  try {
    if (!_cloudFunctionManager) throw engine::InvalidOperationError("The player's data cannot be read here");
    std::vector<PlayFabSystems::Cloud::UserData> keys{PlayFabSystems::Cloud::UserData::MatchHistory};
    std::optional<PlayFabSystems::Cloud::GetUserData::DataMap> data =
        co_await _cloudFunctionManager->GetCloudUserData(std::nullopt, std::move(keys));
    // The component may have been destroyed during the request, so this comes before any further
    // use of it.
    token.ThrowIfCancellationRequested();
    if (!data) throw engine::LookupError("The player's war history could not be read");
    auto it = data->find(PlayFabSystems::Cloud::UserData::MatchHistory);
    if (it == data->end()) throw engine::LookupError("The player's data has no MatchHistory");
    text = it->second;
  } catch (const engine::OperationCanceledException&) {
    // Cancellation means the panel is gone, which is not an error to log.
    co_return;
  } catch (const std::exception& e) {
    LogFailure(e);
    co_return;
  }
  co_await LoadHistory(std::move(text));
}

engine::Task<> WarHistoryManager::LoadHistory(std::optional<std::string> matchHistory) {
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  try {
    // Returning early here, or for null or an empty array below, leaves the tabs as they were,
    // because ListPrepare is not reached.
    if (!matchHistory || matchHistory->empty()) co_return;
    engine::Json json;
    try {
      json = engine::Json::parse(*matchHistory);
    } catch (const engine::Json::exception& e) {
      throw engine::ParseError(std::string("The war history is not JSON: ") + e.what());
    }
    // A value stored as null reads as the text "null".
    if (json.is_null()) co_return;
    if (!json.is_array()) throw engine::ParseError("The war history is not a list");
    if (json.empty()) co_return;
    if (!_loginManager || !_loginManager->result)
      throw engine::InvalidOperationError("No login: the war history cannot tell attacks from defences");
    // This reference is used only in the split below, before the next wait.
    const std::string& ownId = _loginManager->result->PlayFabId;

    std::vector<Entry> attacks;
    std::vector<Entry> defences;
    // Walks the array backwards, so battles stored as A, B, C are listed C, B, A. One element that
    // is not an object throws here, before either list is built.
    for (auto it = json.rbegin(); it != json.rend(); ++it) {
      Entry entry = WarHistoryConverter::EntryFromJson(*it);
      auto player = entry.find(WarHistoryConverter::HISTORY_PLAYER_ID);
      // An entry without a player ID counts as a defence; ConvertData then rejects it and stops
      // that list.
      const bool isAttack = player != entry.end() && player->second == ownId;
      (isAttack ? attacks : defences).push_back(std::move(entry));
    }
    // BuildList turns ordinary failures into false, so a bad entry in one list does not keep the
    // other from finishing.
    auto [attacksDone, defencesDone] =
        co_await engine::WhenAll(BuildList(std::move(attacks), containerAttackList, true, token),
                                 BuildList(std::move(defences), containerDefenceList, false, token));
    // Opens on the defence tab, but only if both lists were completed.
    if (attacksDone && defencesDone) ListPrepare(true);
  } catch (const engine::OperationCanceledException&) {
  } catch (const std::exception& e) {
    LogFailure(e);
  }
}

engine::Task<bool> WarHistoryManager::BuildList(std::vector<Entry> entries, engine::Transform* parent, bool isAttack,
                                                engine::CancellationToken token) {
  try {
    co_await CreateHistoryAsync(std::move(entries), parent, isAttack, token);
  } catch (const engine::OperationCanceledException&) {
    // Cancellation must pass through to LoadHistory; turned into false, it would look like a
    // failed list.
    throw;
  } catch (const std::exception& e) {
    LogFailure(e);
    co_return false;
  }
  co_return true;
}

engine::Task<> WarHistoryManager::CreateHistoryAsync(std::vector<Entry> entries, engine::Transform* parent,
                                                     bool isAttack, engine::CancellationToken token) {
  // The limit counts entries examined, so skipped ones use it up too and older battles do not take
  // their place.
  const size_t count = std::min(entries.size(), static_cast<size_t>(_maxWarListCount));
  for (size_t i = 0; i < count; ++i) {
    token.ThrowIfCancellationRequested();
    // Each entry gets its own record: the two lists interleave at the lookups.
    WarHistoryConverter converter;
    // A malformed entry throws and ends this list; the elements already created stay in place.
    converter.ConvertData(entries[i]);
    // The lookup receives the converter by reference, which is sound because this coroutine's
    // frame keeps it alive while it waits.
    const std::string name = co_await GetPlayerName(converter, isAttack);
    token.ThrowIfCancellationRequested();
    // A battle whose other side has no name is skipped, not shown blank.
    if (name.empty() || !warHistoryElementPrefab || !parent) continue;
    UIWarHistoryElementController* element = warHistoryElementPrefab(parent);
    if (!element) continue;
    // Revenge is offered only where the player was the one attacked.
    element->RevengeButtonActive(!isAttack);
    element->SetPlayerName(name);
    element->SetSpentSoldier(converter.SpentSoldier());
    element->UpdateStar(converter.StarCount());
    element->SetPercent(converter.Percent());
    element->SetElixirCount(converter.ElixirCount());
    element->SetGoldCount(converter.GoldCount());
    element->SetTime(converter.WarDateTime());
  }
}

engine::Task<std::string> WarHistoryManager::GetPlayerName(const WarHistoryConverter& converter, bool isAttack) {
  // The local copy shares ownership, so the lookup survives the wait even if nameLookup is
  // replaced meanwhile.
  std::shared_ptr<IPlayerNameLookup> lookup = nameLookup;
  if (!lookup) co_return std::string();
  // In an attack the stored player is the local one, so the other side is the opponent; in a
  // defence it is the reverse.
  co_return co_await lookup->GetDisplayName(isAttack ? converter.OpponentID() : converter.PlayerID());
}

// Switches both tabs as one set: the chosen tab shows its active image and list, and the other
// shows its inactive image with its list hidden. Objects that are not assigned are skipped by
// Show.
void WarHistoryManager::ListPrepare(bool isDefence) {
  Show(activeDefenceImage, isDefence);
  Show(deActiveAttackImage, isDefence);
  Show(defenceList, isDefence);
  Show(deActiveDefenceImage, !isDefence);
  Show(activeAttackImage, !isDefence);
  Show(attackList, !isDefence);
}

void WarHistoryManager::OpenPanel() { Show(warHistoryPanel, true); }
void WarHistoryManager::ClosePanel() { Show(warHistoryPanel, false); }
bool WarHistoryManager::IsOpen() const { return warHistoryPanel && warHistoryPanel->activeSelf(); }

}  // namespace InGameUI
