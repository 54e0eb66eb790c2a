// The contract of every provider whose data the local save keeps in a file:
// it hands out its record as JSON text, takes one back, resets itself to the
// first-start values and says when its data changed.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Global::GameDataLocalSystem {

class ILocalDataProvider {
 public:
  virtual ~ILocalDataProvider() = default;

  // Raised after the provider's data changed; the save queues its file.
  virtual engine::Event<>& OnDataUpdated() = 0;
  // The current record as compact JSON text.
  virtual std::string GetDataJson() const = 0;
  // Called once before loading.
  virtual void Initialize() = 0;
  // Replaces the record by the one parsed from `data`. Throws
  // engine::ParseError, keeping the old record, when the text is not a record.
  virtual void LoadDataJson(const std::string& data) = 0;
  // Replaces or resets the record to the first-start values.
  virtual void CreateCleanData() = 0;
  // Called when the save detaches.
  virtual void RemoveListeners() = 0;
  // Called after `data`, a text of GetDataJson, reached the file.
  virtual void OnDataSaved(const std::string& data) { (void)data; }
};

}  // namespace Global::GameDataLocalSystem
