// The contracts of a scalar player value: its names (IData<>), its hashed
// text (IEncryptedData) and its typed value with the change event (IData<T>).
// IData<> is the untyped base every IData<T> extends.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace DataSystem {

template <class T = void>
class IData;

template <>
class IData<void> {
 public:
  virtual ~IData() = default;
  virtual std::string GetID() const = 0;
  virtual std::string GetName() const = 0;
};

class IEncryptedData {
 public:
  virtual ~IEncryptedData() = default;
  virtual std::string GetHashedValue() const = 0;
  // Also takes the value when the text decrypts with the value's key.
  virtual void SetHashedValue(std::string value) = 0;
  // Hashes the present value again with the present key (after a login).
  virtual void RefreshHashedValue() = 0;
};

template <class T>
class IData : public IData<void>, public IEncryptedData {
 public:
  virtual void Set(T value) = 0;
  virtual void Increase(T value) = 0;
  virtual T Get() const = 0;
  // Raised with the new value after every Set.
  virtual engine::Event<T>& OnDataUpdated() = 0;
};

}  // namespace DataSystem
