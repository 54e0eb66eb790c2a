// A handler that feeds a scalar value from game events until disposed.
#pragma once

namespace DataSystem {

class IDataHandler {
 public:
  virtual ~IDataHandler() = default;
  virtual void Dispose() = 0;
};

class BaseDataHandler : public IDataHandler {
 public:
  void Dispose() override = 0;
};

}  // namespace DataSystem
