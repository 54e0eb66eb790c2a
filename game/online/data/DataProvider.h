// The scalar player-data provider, bound project-wide as IDataProvider: the
// value lists, the lookups and the "GeneralData" serializer.
//
// After each login it waits for the local save's values, takes the
// backend's "GeneralData" through DataReceived when the local values were
// created clean (a fresh data folder), hashes every value with the account's
// key and queues "GeneralData" once; from then on each value change queues
// it. When that read fails nothing is uploaded until a later login reads it:
// clean values never replace the backend's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/online/cloud/GetUserData.h"
#include "game/online/data/BaseDataScriptable.h"
#include "game/online/data/IDataProvider.h"

namespace Core {
class GameDataManager;
}
namespace PlayFabSystems::Cloud {
class CloudFunctionManager;
}

namespace DataSystem {

class DataProviderLists;
class ScalarLocalDataProvider;

class DataProvider final : public engine::MonoBehaviour, public IDataProvider {
 public:
  DataProvider();
  ~DataProvider() override;

  // Injection method: logs "DataProvider Initialize" and makes the serializer.
  void Initialize(Core::GameDataManager* gameDataManager);
  // Injection method: the backend's player data after a login.
  void Construct(PlayFabSystems::Cloud::CloudFunctionManager* cloudFunctionManager);

  // Takes the lists (and the local save item that holds their numbers).
  void SetLists(const DataProviderLists* lists, ScalarLocalDataProvider* localData);

  // Applies the map's "GeneralData" text; an empty one (CheckNullJson) writes
  // the values' own texts back onto them. Throws engine::LookupError when
  // the map has no "GeneralData", and the reader's ParseError.
  void DataReceived(const PlayFabSystems::Cloud::GetUserData::DataMap& userData);
  // Absent, empty, "{}", "{ }" or at most 10 characters.
  static bool CheckNullJson(std::optional<std::string_view> json);

  std::vector<IData<>*> GetAllDatas() const override;
  IDataSerializer* GetSerializer() override { return _serializer.get(); }
  bool UploadsAllowed() const override { return _uploadedAfterLogin; }

  bool IsInitialized() const { return _isInitialized; }
  Core::GameDataManager* GameDataManager() const { return _gameDataManager; }
  // True once the last login's upload step has run.
  bool UploadedAfterLogin() const { return _uploadedAfterLogin; }

  std::vector<BaseDataScriptable<int32_t>*> integerDataList;
  std::vector<BaseDataScriptable<float>*> floatDataList;
  std::vector<BaseDataScriptable<char16_t>*> charDataList;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  IData<>* Find(const std::type_info& type, std::string_view key, Lookup how) override;

 private:
  engine::Task<> OnLoggedIn();

  Core::GameDataManager* _gameDataManager = nullptr;
  std::unique_ptr<IDataSerializer> _serializer;
  bool _isInitialized = false;
  PlayFabSystems::Cloud::CloudFunctionManager* _cloudFunctionManager = nullptr;
  ScalarLocalDataProvider* _localData = nullptr;
  engine::Subscription _loginHandler;
  bool _uploadedAfterLogin = false;
};

}  // namespace DataSystem
