// The local save item of the scalar values' plain numbers ("ScalarData.json"):
// one member per value, by ID, integers and floats as numbers and a
// character as its code unit. Every stored change of a value asks for a
// write; a load or a clean start restores the values without hashing,
// uploading or raising their events.
//
// It also tells the provider whether its file was new (clean data), so that
// the backend's values are taken only into a fresh data folder.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/save/LocalDataProviderAsset.h"

namespace DataSystem {

class DataProviderLists;

class ScalarLocalDataProvider final : public Global::GameDataLocalSystem::LocalDataProviderAsset {
 public:
  static constexpr const char* kPath = "Save/Providers/ScalarDataProvider";

  std::string GetDataJson() const override;
  // Listens to every value's stored changes.
  void Initialize() override;
  // Throws engine::ParseError (json::FieldError naming the value) and keeps
  // every value when the text is not a record of such numbers.
  void LoadDataJson(const std::string& data) override;
  // Every value to its type's default.
  void CreateCleanData() override;
  void RemoveListeners() override;

  // Whether the values were loaded or created (the save's start-up ran).
  bool HasData() const { return _hasData; }
  // Whether they were created clean rather than read from a file.
  bool CreatedClean() const { return _createdClean; }

  // "lists": the provider's value lists.
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  DataProviderLists* lists = nullptr;

 private:
  std::vector<engine::Subscription> _stored;
  bool _hasData = false;
  bool _createdClean = false;
};

}  // namespace DataSystem
