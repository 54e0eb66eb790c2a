/*
 * The part of a player value that does not depend on its type: obtaining the services, finding the
 * account's key and queueing the upload. The services are injected when a key is first asked for,
 * so code that uses them goes through GetHashKey or TryGetHashKey beforehand. Before a login there
 * is no key, and nothing is queued.
 */
#include "game/online/data/BaseDataScriptable.h"

#include "engine/core/Application.h"
#include "engine/di/Container.h"
#include "engine/platform/Json.h"
#include "game/core/logging/LogSystem.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/data/IDataProvider.h"
#include "game/online/login/PlayFabLoginManager.h"

namespace DataSystem {

void DataScriptableBase::Initialize(PlayFabSystems::Login::PlayFabLoginManager* playFabLoginManager,
                                    IDataProvider* dataProvider,
                                    PlayFabSystems::Cloud::CloudFunctionManager* cloudFunctionManager) {
  _playFabLoginManager = playFabLoginManager;
  _dataProvider = dataProvider;
  // The interface pointer cannot show whether its object still lives, so the same object is also
  // held as a weakly referenced engine object. A provider that is not an engine object gives null
  // here and is then treated as absent.
  _dataProviderObject = dynamic_cast<engine::Object*>(dataProvider);
  _cloudFunctionManager = cloudFunctionManager;
}

void DataScriptableBase::InjectDependencies() {
  engine::Application* app = engine::Application::TryCurrent();
  if (!app) return;
  try {
    app->projectContainer().Inject<DataScriptableBase>(this);
  } catch (const engine::di::ResolveError&) {
    // Not every service is bound (a scene without the loading scene's).
  }
}

std::string DataScriptableBase::GetHashKey() {
  // Tried again on each call while no usable manager is held, so one that is bound later is still
  // found.
  if (!_playFabLoginManager.usable()) InjectDependencies();
  const auto* manager = _playFabLoginManager.usable() ? _playFabLoginManager.get() : nullptr;
  if (!manager) throw ArgumentNullError("playFabLoginManager null");
  // Empty text means that nobody has logged in yet, as opposed to the throw above for a missing
  // manager.
  return manager->result ? manager->result->PlayFabId : std::string();
}

std::optional<std::string> DataScriptableBase::TryGetHashKey() {
  try {
    std::string key = GetHashKey();
    if (key.empty()) return std::nullopt;
    return key;
  } catch (const ArgumentNullError&) {
    return std::nullopt;
  }
}

const EncryptionSystem::EncryptionService& DataScriptableBase::EncryptionService() {
  if (!_encryptionService) _encryptionService.emplace();
  return *_encryptionService;
}

void DataScriptableBase::QueueGeneralData() {
  // Also triggers the injection that fills the service fields read below, so it has to come first.
  if (!TryGetHashKey()) return;
  auto* cloud = _cloudFunctionManager.usable() ? _cloudFunctionManager.get() : nullptr;
  // The raw pointer is used only while the weak reference says that its object is alive.
  IDataProvider* provider = _dataProviderObject ? _dataProvider : nullptr;
  IDataSerializer* serializer = provider && provider->UploadsAllowed() ? provider->GetSerializer() : nullptr;
  if (!cloud || !serializer) return;
  // Sends the provider's complete list, not just this value, because the backend keeps all of them
  // under one key.
  cloud->UpdateCloudUserData({{PlayFabSystems::Cloud::UserData::GeneralData, serializer->Serialize()}});
}

void DataScriptableBase::LogHashFailure(const std::exception& e) const {
  Core::LogSystem::LogError("Data", "The value " + name() + " could not be hashed: " + e.what());
}

void DataScriptableBase::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "ID", ID);
  engine::json::Read(json, "DataName", DataName);
  engine::json::Read(json, "HashedValue", HashedValue);
  // Runs after the fields are read: the ID comes first, then the asset's own name when the ID is
  // empty too.
  if (DataName.empty()) DataName = ID.empty() ? name() : ID;
}

}  // namespace DataSystem
