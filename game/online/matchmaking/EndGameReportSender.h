// Sends the battle's finish record to the backend as the match report: its
// eight fields become an EndMatchRecord sent through HandleEndGame. A
// project-wide service: it listens to the bus while enabled.
#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "game/core/events/IEventHandler.h"
#include "game/core/events/WarEvents.h"
#include "game/online/cloud/CloudRecords.h"

namespace PlayFabSystems {

class EndGameReportSender final : public engine::MonoBehaviour,
                                  public Events::IEventHandler<Events::WarFinishDataEvent> {
 public:
  void Handle(Events::WarFinishDataEvent& e) override;

  static Cloud::EndMatchRecord ToEndMatchRecord(const Events::WarFinishDataEvent& e);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool subscribed_ = false;
};

}  // namespace PlayFabSystems
