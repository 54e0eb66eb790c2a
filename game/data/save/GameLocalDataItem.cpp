/*
 * Passes data between one save file and its provider, and forwards the provider's change event to
 * a single callback. Initialize must come first, since loading, clean creation and listening use
 * the interface pointer it sets and skip the provider while that is null.
 */
#include "game/data/save/GameLocalDataItem.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"

namespace Global::GameDataLocalSystem {

void GameLocalDataItem::Initialize() {
  _localDataProvider = dynamic_cast<ILocalDataProvider*>(provider);
  if (_localDataProvider) _localDataProvider->Initialize();
}

std::filesystem::path GameLocalDataItem::GetFilepath() const {
  return engine::Paths::persistentDataPath() / (fileName + ".json");
}

uint64_t GameLocalDataItem::MaxFileBytes() const {
  constexpr uint64_t kMiB = 1024 * 1024;
  // That is 67,108,864 bytes for the map and 1,048,576 for any other item.
  return type == GameLocalDataItemType::BuildingMapData ? 64 * kMiB : kMiB;
}

std::string GameLocalDataItem::GetDataJson() const {
  return _localDataProvider ? _localDataProvider->GetDataJson() : std::string();
}

engine::Task<> GameLocalDataItem::LoadData() {
  std::string text = co_await engine::FileSystem::Current().ReadAllTextAsync(GetFilepath(), MaxFileBytes());
  if (_localDataProvider) _localDataProvider->LoadDataJson(text);
}

void GameLocalDataItem::CreateCleanData() {
  if (_localDataProvider) _localDataProvider->CreateCleanData();
}

void GameLocalDataItem::SetListenerForDataChanges(UpdatedCallback callback) {
  OnUpdatedData = std::move(callback);
  StopListening();  // never two subscriptions for one item
  if (!_localDataProvider) return;
  listenedProvider_ = _localDataProvider;
  // The handler captures `this`, so the item must stay at its address until StopListening has run.
  listenId_ = listenedProvider_->OnDataUpdated().Add([this] { OnDataChanges(); });
}

void GameLocalDataItem::OnDataChanges() {
  if (OnUpdatedData) OnUpdatedData(*this);
}

// Works without a provider and may be called repeatedly; listening again takes a new
// SetListenerForDataChanges.
void GameLocalDataItem::RemoveListeners() {
  StopListening();
  OnUpdatedData = nullptr;
  if (_localDataProvider) _localDataProvider->RemoveListeners();
}

void GameLocalDataItem::StopListening() {
  listenId_.Reset();
  listenedProvider_ = nullptr;
}

void GameLocalDataItem::Read(const engine::Json& json, engine::AssetReader& reader) {
  engine::json::Read(json, "type", type);
  engine::json::Read(json, "fileName", fileName);
  if (auto it = json.find("provider"); it != json.end()) provider = reader.RefAny(*it);
}

// Only the subscription is dropped; the callback and the provider pointer stay.
void GameLocalDataItem::OnDisable() { StopListening(); }

}  // namespace Global::GameDataLocalSystem
