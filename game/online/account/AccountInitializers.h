// Account initialisers: each reads an entry (or a set of entries) of the
// backend's title data and yields it as text. The first-login one also writes
// the village map it reads as the player's "Building" data.
//
// A run yields null after a failed request (logged), so no caller hangs; a
// new run cancels the previous wait, and a late reply of that older run is
// dropped instead of answering the new one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/backend/BackendTypes.h"

namespace PlayFabSystems::Account {

using InitializerText = std::optional<std::string>;

inline constexpr const char* kNoTitleDataFound = "No title data found.";
inline constexpr const char* kMultipleRawData = "Multiple raw data recieved. Cannot set a single result.";

class IAccountInitializer {
 public:
  virtual ~IAccountInitializer() = default;
  virtual const std::optional<engine::backend::LoginResult>& PlayFabLoginResult() const = 0;
  virtual const std::optional<engine::TaskCompletionSource<InitializerText>>& Source() const = 0;
  virtual engine::Task<InitializerText> InitializeAccount() = 0;
};

class AccountInitializerBase : public IAccountInitializer {
 public:
  AccountInitializerBase() = default;
  ~AccountInitializerBase() override;
  AccountInitializerBase(const AccountInitializerBase&) = delete;
  AccountInitializerBase& operator=(const AccountInitializerBase&) = delete;

  const std::optional<engine::backend::LoginResult>& PlayFabLoginResult() const override { return loginResult_; }
  void SetPlayFabLoginResult(std::optional<engine::backend::LoginResult> result) { loginResult_ = std::move(result); }

  virtual std::string DataKey() const = 0;
  const std::optional<engine::TaskCompletionSource<InitializerText>>& Source() const override { return source_; }
  virtual void SetSource(engine::TaskCompletionSource<InitializerText> source) { source_ = std::move(source); }
  engine::Task<InitializerText> InitializeAccount() override;
  virtual void HandleTitleDataSuccess(const engine::backend::GetTitleDataResult& result);
  virtual void OnGetTitleDataSuccess(const engine::backend::GetTitleDataResult& result);
  virtual void OnGetTitleDataFailure(const engine::backend::PlayFabError& error);

 protected:
  // Cancels the previous run and sends GetTitleData for `keys`.
  engine::Task<InitializerText> RequestTitleData(std::vector<std::string> keys);
  void Complete(InitializerText text);

 private:
  std::optional<engine::backend::LoginResult> loginResult_;
  std::optional<engine::TaskCompletionSource<InitializerText>> source_;
  uint64_t run_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class InitFirstLoginDataFromPlayFab final : public AccountInitializerBase {
 public:
  std::string DataKey() const override { return "FirstLoginData"; }
  void HandleTitleDataSuccess(const engine::backend::GetTitleDataResult& result) override;
};

class InitBuildingStaticDataFromPlayFab final : public AccountInitializerBase {
 public:
  std::string DataKey() const override { return "BuildingStaticData"; }
};

class InitVersionsFromPlayFab final : public AccountInitializerBase {
 public:
  std::string DataKey() const override { return "StaticDataVersion"; }
  void HandleTitleDataSuccess(const engine::backend::GetTitleDataResult& result) override;
};

class InitDebuggerFromPlayFab final : public AccountInitializerBase {
 public:
  std::string DataKey() const override { return "Debug"; }
  void HandleTitleDataSuccess(const engine::backend::GetTitleDataResult& result) override;
  // After a run: false only when the value was "0".
  bool CanDebug() const { return value_ != "0"; }

 private:
  InitializerText value_;
};

class InitMultipleDataFromPlayFab final : public AccountInitializerBase {
 public:
  explicit InitMultipleDataFromPlayFab(std::vector<std::string> keys) : keys(std::move(keys)) {}
  std::string DataKey() const override { return ""; }
  engine::Task<InitializerText> InitializeAccount() override;
  void HandleTitleDataSuccess(const engine::backend::GetTitleDataResult& result) override;

  std::vector<std::string> keys;
  std::map<std::string, std::string> RawDataPair;
};

enum class InitializerType { FirstLoginData = 0, BuildingStaticData = 1, StaticDataVersion = 2, Debugger = 3 };

class AccountInitializerFactory {
 public:
  explicit AccountInitializerFactory(std::optional<engine::backend::LoginResult> playFabLoginResult)
      : PlayFabLoginResult(std::move(playFabLoginResult)) {}

  std::unique_ptr<InitMultipleDataFromPlayFab> CreateInitializer(
      const std::vector<std::string>& accountInitializerList);
  // By the first kind; an unknown kind (or none) throws engine::ArgumentError.
  std::unique_ptr<AccountInitializerBase> CreateInitializer(const std::vector<InitializerType>& accountInitializer);

  const std::optional<engine::backend::LoginResult> PlayFabLoginResult;
};

}  // namespace PlayFabSystems::Account
