// The scalar player-data provider as the rest of the game sees it: the
// values by ID or by name, all of them in provider order, and the serializer
// of the "GeneralData" text.
#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "game/online/data/IData.h"
#include "game/online/data/IDataSerializer.h"

namespace DataSystem {

class IDataProvider {
 public:
  virtual ~IDataProvider() = default;

  // The first value of type T whose name is `dataName`; null (logged) when none.
  template <class T>
  IData<T>* GetDataByName(std::string_view dataName) {
    return dynamic_cast<IData<T>*>(Find(typeid(T), dataName, Lookup::ByName));
  }
  // The first value of type T whose ID is `dataID`; null (logged) when none.
  template <class T>
  IData<T>* GetData(std::string_view dataID) {
    return dynamic_cast<IData<T>*>(Find(typeid(T), dataID, Lookup::ById));
  }
  // GetData without the log: null when none.
  template <class T>
  IData<T>* TryGetData(std::string_view dataID) {
    return dynamic_cast<IData<T>*>(Find(typeid(T), dataID, Lookup::ByIdQuiet));
  }
  // The integer values, then the float values, then the character values.
  virtual std::vector<IData<>*> GetAllDatas() const = 0;
  // Null before the provider is initialised.
  virtual IDataSerializer* GetSerializer() = 0;
  // Whether a value change may upload "GeneralData" now: not before the
  // login's values are settled, lest clean values replace the backend's.
  virtual bool UploadsAllowed() const { return true; }

 protected:
  enum class Lookup { ById, ByName, ByIdQuiet };
  // A value of the list of `type` (an IData of that type), or null.
  virtual IData<>* Find(const std::type_info& type, std::string_view key, Lookup how) = 0;
};

}  // namespace DataSystem
