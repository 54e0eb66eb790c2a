#include "game/online/matchmaking/EndGameReportSender.h"

#include "game/core/events/EventBusProvider.h"
#include "game/online/cloud/PlayerLookups.h"

namespace PlayFabSystems {

namespace {

// The call lives until its reply; the backend keeps the report whether or
// not the battle's scene is still there.
engine::Task<> Send(std::shared_ptr<Cloud::HandleEndGame> call) { co_await call->Run(); }

}  // namespace

void EndGameReportSender::OnEnable() {
  if (subscribed_) return;
  Events::EventBusProvider::Instance().Subscribe<Events::WarFinishDataEvent>(this);
  subscribed_ = true;
}

void EndGameReportSender::OnDisable() {
  if (!subscribed_) return;
  Events::EventBusProvider::Instance().UnSubscribe<Events::WarFinishDataEvent>(this);
  subscribed_ = false;
}

Cloud::EndMatchRecord EndGameReportSender::ToEndMatchRecord(const Events::WarFinishDataEvent& e) {
  Cloud::EndMatchRecord record;
  record.playerID = e._playerID;
  record.opponentID = e._opponentID;
  record.goldCount = e._goldCount;
  record.elixirCount = e._elixirCount;
  record.totalBuildingPercent = e._totalBuildingPercent;
  record.starCount = e._starCount;
  // The backend wants lists, empty ones included.
  record.spentSoldiers.emplace();
  if (e._spentSoldiers) record.spentSoldiers->assign(e._spentSoldiers->begin(), e._spentSoldiers->end());
  record.totalLoots.emplace();
  if (e._totalLoots) record.totalLoots->assign(e._totalLoots->begin(), e._totalLoots->end());
  return record;
}

void EndGameReportSender::Handle(Events::WarFinishDataEvent& e) {
  Send(std::make_shared<Cloud::HandleEndGame>(ToEndMatchRecord(e))).Forget();
}

}  // namespace PlayFabSystems
