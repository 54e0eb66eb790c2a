// A named scalar player value, authored as a data asset (one per value):
// IntegerData, FloatData or CharData.
//
// Set stores the value, hashes it with the account's key into its hashed
// text and runs InvokeDataUpdateEvent: the provider's "GeneralData" text is
// queued for the backend and OnDataUpdated is raised. Before a login there is
// no key: the value still changes and the event is raised, the hashing and
// the upload follow the login (DataProvider). Every stored change also
// raises ValueStored, which the local save listens to.
//
// The services come on request: the first GetHashKey asks the project
// container to inject the asset.
#pragma once

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/Assets.h"
#include "engine/platform/JsonFwd.h"
#include "game/online/crypto/EncryptionService.h"
#include "game/online/data/IData.h"

namespace PlayFabSystems::Cloud {
class CloudFunctionManager;
}
namespace PlayFabSystems::Login {
class PlayFabLoginManager;
}

namespace DataSystem {

class IDataProvider;

// A required service that is missing; `paramName` names it.
struct ArgumentNullError : engine::ArgumentError {
  explicit ArgumentNullError(const std::string& name)
      : engine::ArgumentError("Value cannot be null. (Parameter '" + name + "')"), paramName(name) {}
  std::string paramName;
};

// What every value type shares: names, hashed text, the injected services.
class DataScriptableBase : public engine::ScriptableObject {
 public:
  // Injection method.
  void Initialize(PlayFabSystems::Login::PlayFabLoginManager* playFabLoginManager, IDataProvider* dataProvider,
                  PlayFabSystems::Cloud::CloudFunctionManager* cloudFunctionManager);

  // The asset's own name (the ID field agrees once validated).
  std::string GetID() const { return name(); }
  std::string GetName() const { return DataName; }
  // The account id of the login manager's result; empty before a login.
  // Throws ArgumentNullError ("playFabLoginManager null") when the project
  // container has no live login manager.
  std::string GetHashKey();
  // The value's own service, made on first use.
  const EncryptionSystem::EncryptionService& EncryptionService();

  // Raised after the plain value changed (the local save writes it).
  engine::Event<>& ValueStored() { return valueStored_; }

  // "ID", "DataName" and "HashedValue"; an empty name takes the ID.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::string ID;
  std::string DataName;
  std::string HashedValue;

 protected:
  // Asks the project container to inject this asset; a container that lacks
  // one of the services leaves them unset.
  void InjectDependencies();
  // GetHashKey without the throw: nothing without a login manager or a login.
  std::optional<std::string> TryGetHashKey();
  // Queues the provider's "GeneralData" text, once logged in.
  void QueueGeneralData();
  // Logs a hashing failure under "Data".
  void LogHashFailure(const std::exception& e) const;

  engine::Event<> valueStored_;

 private:
  engine::WeakRef<PlayFabSystems::Login::PlayFabLoginManager> _playFabLoginManager;
  IDataProvider* _dataProvider = nullptr;
  engine::WeakRef<engine::Object> _dataProviderObject;
  engine::WeakRef<PlayFabSystems::Cloud::CloudFunctionManager> _cloudFunctionManager;
  std::optional<EncryptionSystem::EncryptionService> _encryptionService;
};

template <class T>
class BaseDataScriptable : public DataScriptableBase, public IData<T> {
 public:
  void Set(T value) override {
    _value = value;
    RefreshHashedValue();
    valueStored_.Invoke();
    InvokeDataUpdateEvent(value);
  }
  // Adds through Set (an integer saturates instead of wrapping round).
  void Increase(T value) override {
    if constexpr (std::is_same_v<T, int32_t>) {
      const int64_t sum = static_cast<int64_t>(_value) + value;
      Set(static_cast<int32_t>(sum > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
                               : sum < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                                           : sum));
    } else {
      Set(static_cast<T>(_value + value));
    }
  }
  T Get() const override { return _value; }
  engine::Event<T>& OnDataUpdated() override { return onDataUpdated_; }

  std::string GetID() const override { return DataScriptableBase::GetID(); }
  std::string GetName() const override { return DataScriptableBase::GetName(); }
  std::string GetHashedValue() const override { return HashedValue; }
  void SetHashedValue(std::string value) override {
    HashedValue = std::move(value);
    const std::optional<std::string> key = TryGetHashKey();
    if (!key || key->empty() || HashedValue.empty()) return;
    try {
      const T decrypted = EncryptionService().template Decrypt<T>(HashedValue, *key);
      if (decrypted == _value) return;
      _value = decrypted;
      valueStored_.Invoke();
    } catch (const std::exception&) {
      // Not this key's text: the value stays.
    }
  }
  void RefreshHashedValue() override {
    const std::optional<std::string> key = TryGetHashKey();
    if (!key || key->empty()) return;
    try {
      HashedValue = EncryptionService().Encrypt(_value, *key).value_or(std::string());
    } catch (const std::exception& e) {
      LogHashFailure(e);
    }
  }

  // Queues the "GeneralData" text (once logged in), then raises OnDataUpdated.
  void InvokeDataUpdateEvent(T value) {
    QueueGeneralData();
    onDataUpdated_.Invoke(value);
  }

  // Sets the value without hashing, uploading or raising anything (the
  // local save's load).
  void Restore(T value) { _value = value; }

 private:
  T _value{};
  engine::Event<T> onDataUpdated_;
};

}  // namespace DataSystem
