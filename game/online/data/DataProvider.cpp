/*
 * Holds the player's scalar values in three typed lists and moves them to and from the backend's
 * text. A login event starts OnLoggedIn, which waits for the local save, may apply the backend's
 * text through DataReceived, then rehashes the values and queues an upload. _uploadedAfterLogin is
 * the gate read through UploadsAllowed: it closes when a login sequence starts and opens after its
 * upload step. Lookups find nothing until the lists are filled, and the lists hold plain pointers
 * that the provider does not delete.
 */
#include "game/online/data/DataProvider.h"

#include <exception>
#include <functional>
#include <string>

#include "engine/async/LoopAwaiter.h"
#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/di/Inject.h"
#include "game/core/logging/LogSystem.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/data/DataJsonSerializer.h"
#include "game/online/data/DataProviderLists.h"
#include "game/online/data/ScalarLocalDataProvider.h"
#include "game/online/login/PlayFabLoginEvents.h"

namespace DataSystem {

namespace {

// The type's short name, as the messages give it.
std::string ShortName(const std::type_info& type) {
  // Used for messages only: Find has no list for double or int64_t, yet its error can still name
  // them.
  if (type == typeid(int32_t)) return "Int32";
  if (type == typeid(float)) return "Single";
  if (type == typeid(char16_t)) return "Char";
  if (type == typeid(double)) return "Double";
  if (type == typeid(int64_t)) return "Int64";
  return engine::di::TypeName(type);
}

template <class T>
void AppendAll(std::vector<IData<>*>& out, const std::vector<BaseDataScriptable<T>*>& list) {
  for (auto* value : list) out.push_back(value);
}

// The first match in list order wins, so a later value with the same key is not returned. Empty
// slots are passed over, and only a lookup by name that may log reports them.
template <class T>
IData<>* FindIn(const std::vector<BaseDataScriptable<T>*>& list, std::string_view key, bool byName, bool quiet) {
  for (auto* value : list) {
    if (!value) {
      if (byName && !quiet) engine::Debug::LogError("item null");
      continue;
    }
    if ((byName ? value->GetName() : value->GetID()) == key) return value;
  }
  if (!quiet)
    engine::Debug::LogError(std::string(byName ? "Data Name(" : "Data ID(") + std::string(key) + ") not found...");
  return nullptr;
}

}  // namespace

DataProvider::DataProvider() = default;
DataProvider::~DataProvider() = default;

void DataProvider::Initialize(Core::GameDataManager* gameDataManager) {
  Core::LogSystem::Log("Data", "DataProvider Initialize");
  _serializer = std::make_unique<DataJsonSerializer>(this);
  _gameDataManager = gameDataManager;
  _isInitialized = true;
}

void DataProvider::Construct(PlayFabSystems::Cloud::CloudFunctionManager* cloudFunctionManager) {
  _cloudFunctionManager = cloudFunctionManager;
}

void DataProvider::SetLists(const DataProviderLists* lists, ScalarLocalDataProvider* localData) {
  _localData = localData;
  // Null lists keep the present ones, though the local save item is replaced either way.
  if (!lists) return;
  integerDataList = lists->integerDataList;
  floatDataList = lists->floatDataList;
  charDataList = lists->charDataList;
}

bool DataProvider::CheckNullJson(std::optional<std::string_view> json) {
  if (!json || json->empty()) return true;
  if (*json == "{}" || *json == "{ }") return true;
  // The length counts bytes: [] has 2 and {"ID":"a"} has 10, so both are taken as empty, while a
  // text of 11 goes to the parser.
  return json->size() <= 10;
}

void DataProvider::DataReceived(const PlayFabSystems::Cloud::GetUserData::DataMap& userData) {
  auto it = userData.find(PlayFabSystems::Cloud::UserData::GeneralData);
  if (it == userData.end()) throw engine::LookupError("The player data has no GeneralData");
  // Initialize may not have run yet, and both paths below need the serializer.
  if (!_serializer) _serializer = std::make_unique<DataJsonSerializer>(this);
  if (CheckNullJson(it->second)) {
    Core::LogSystem::Log("Data", "Data Json Null !!!");
    _serializer->Deserialize(_serializer->Serialize());
    return;
  }
  Core::LogSystem::Log("Data", "Data Deserialize Json: " + it->second);
  _serializer->Deserialize(it->second);
}

std::vector<IData<>*> DataProvider::GetAllDatas() const {
  std::vector<IData<>*> all;
  all.reserve(integerDataList.size() + floatDataList.size() + charDataList.size());
  AppendAll(all, integerDataList);
  AppendAll(all, floatDataList);
  AppendAll(all, charDataList);
  return all;
}

// The list is picked by exact type, so the templates in IDataProvider can cast the untyped result
// back to IData<T>.
IData<>* DataProvider::Find(const std::type_info& type, std::string_view key, Lookup how) {
  const bool byName = how == Lookup::ByName;
  const bool quiet = how == Lookup::ByIdQuiet;
  if (type == typeid(int32_t)) return FindIn(integerDataList, key, byName, quiet);
  if (type == typeid(float)) return FindIn(floatDataList, key, byName, quiet);
  if (type == typeid(char16_t)) return FindIn(charDataList, key, byName, quiet);
  if (!quiet) {
    engine::Debug::LogError("Data type " + ShortName(type) + " is not supported.");
    engine::Debug::LogError(byName ? "datalist null" : "1: dataList is null");
  }
  return nullptr;
}

void DataProvider::OnEnable() {
  // The sequence runs detached from the event: OnDisable ends the listening, not a sequence that
  // is already waiting.
  _loginHandler = PlayFabSystems::Login::PlayFabLoginEvents::OnLoginSucceed().Add(
      [this](const engine::backend::LoginResult&) { OnLoggedIn().Forget(); });
}

void DataProvider::OnDisable() { _loginHandler.Reset(); }

// The provider may go while a step waits: the sequence stops there.
engine::Task<> DataProvider::OnLoggedIn() {
  engine::WeakRef<DataProvider> self(this);
  // Closed before the first wait, so value changes during the sequence find uploads disallowed; an
  // early return leaves it closed until a later login gets through.
  _uploadedAfterLogin = false;
  // The login holder hears the same event: its result is set by the next frame.
  co_await engine::NextFrame();
  if (!self) co_return;
  // Also true once the provider is gone, so that the wait ends and the check after it can stop the
  // sequence. Without a local save item there is nothing to wait for.
  std::function<bool()> loaded = [self] { return !self || !self->_localData || self->_localData->HasData(); };
  co_await engine::WaitUntil(loaded);
  if (!self) co_return;
  if (_localData && _localData->CreatedClean() && _cloudFunctionManager) {
    auto read = _cloudFunctionManager->GetCloudUserData(std::nullopt, {PlayFabSystems::Cloud::UserData::GeneralData});
    const auto data = co_await std::move(read);
    if (!self) co_return;
    if (!data) {
      Core::LogSystem::LogWarning("Data", "The backend's GeneralData could not be read: nothing is uploaded.");
      co_return;
    }
    // A backend without this member is no error here: the local values are then uploaded as they
    // are. The check also keeps DataReceived from throwing LookupError.
    if (data->contains(PlayFabSystems::Cloud::UserData::GeneralData)) {
      try {
        DataReceived(*data);
      } catch (const std::exception& e) {
        Core::LogSystem::LogError("Data", std::string("The backend's GeneralData was not taken: ") + e.what());
      }
    }
  }
  // Must come before Serialize, which writes the hashed texts: those made before this login may
  // carry another key.
  for (IData<>* data : GetAllDatas())
    if (auto* encrypted = dynamic_cast<IEncryptedData*>(data)) encrypted->RefreshHashedValue();
  if (_cloudFunctionManager && _serializer)
    _cloudFunctionManager->UpdateCloudUserData(
        {{PlayFabSystems::Cloud::UserData::GeneralData, _serializer->Serialize()}});
  _uploadedAfterLogin = true;
}

}  // namespace DataSystem
