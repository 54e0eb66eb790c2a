// One saved item: binds a provider (an authored data asset implementing
// ILocalDataProvider) to its file, persistent data path / (fileName + ".json").
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/data/save/GameLocalDataItemType.h"
#include "game/data/save/ILocalDataProvider.h"

namespace Global::GameDataLocalSystem {

class GameLocalDataItem final : public engine::ScriptableObject {
 public:
  using UpdatedCallback = std::function<void(GameLocalDataItem&)>;

  // Sees `provider` as an ILocalDataProvider (none when it is not one) and
  // initialises it.
  void Initialize();
  std::filesystem::path GetFilepath() const;
  // The largest file that is read: the village map grows with the village,
  // the other records stay small.
  uint64_t MaxFileBytes() const;
  // The provider's text; empty without a provider.
  std::string GetDataJson() const;
  // Reads the file and hands the text to the provider. Fails with the
  // read's engine::FileError or the provider's parse error.
  engine::Task<> LoadData();
  // Resets the provider to its first-start data; the save writes the file.
  void CreateCleanData();
  // Stores the callback (replacing any earlier one) and listens to the
  // provider's changes.
  void SetListenerForDataChanges(UpdatedCallback callback);
  void OnDataChanges();
  // Stops listening, clears the callback, detaches the provider.
  void RemoveListeners();
  void FixName() {}

  ILocalDataProvider* LocalDataProvider() const { return _localDataProvider; }

  // "type", "fileName" and "provider" (a reference).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;
  // Leaves the provider's event before the assets are freed.
  void OnDisable() override;

  GameLocalDataItemType type = GameLocalDataItemType::None;
  std::string fileName;
  engine::ScriptableObject* provider = nullptr;

 private:
  void StopListening();

  ILocalDataProvider* _localDataProvider = nullptr;
  UpdatedCallback OnUpdatedData;
  ILocalDataProvider* listenedProvider_ = nullptr;
  engine::Subscription listenId_;
};

}  // namespace Global::GameDataLocalSystem
