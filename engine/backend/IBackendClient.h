// The backend client the game talks to: the logins, the requests the online
// services send, and the event of a successful login.
//
// Every reply, success or error, reaches its callback on the main thread in
// the Tasks phase of a later frame, never inside the sending call. A request
// other than a login made before any login succeeded is not sent: it fails a
// frame later with "Not logged in".
#pragma once

#include <functional>

#include "engine/backend/BackendTypes.h"
#include "engine/backend/GroupTypes.h"
#include "engine/core/Event.h"

namespace engine::backend {

template <class Result>
using ResultCallback = std::function<void(const Result&)>;
using ErrorCallback = std::function<void(const PlayFabError&)>;

class IBackendClient {
 public:
  virtual ~IBackendClient() = default;
  virtual Event<const LoginResult&>& OnLoginSucceed() = 0;
  virtual bool IsLoggedIn() const = 0;

  virtual void LoginWithCustomID(const LoginWithCustomIDRequest& request, ResultCallback<LoginResult> onSuccess,
                                 ErrorCallback onError) = 0;
  virtual void LoginWithGooglePlayGamesServices(const LoginWithGooglePlayGamesServicesRequest& request,
                                                ResultCallback<LoginResult> onSuccess, ErrorCallback onError) = 0;
  virtual void LoginWithApple(const LoginWithAppleRequest& request, ResultCallback<LoginResult> onSuccess,
                              ErrorCallback onError) = 0;
  virtual void LoginWithGameCenter(const LoginWithGameCenterRequest& request, ResultCallback<LoginResult> onSuccess,
                                   ErrorCallback onError) = 0;

  virtual void GetPlayerCombinedInfo(const GetPlayerCombinedInfoRequest& request,
                                     ResultCallback<GetPlayerCombinedInfoResult> onSuccess, ErrorCallback onError) = 0;
  virtual void ExecuteFunction(const ExecuteFunctionRequest& request, ResultCallback<ExecuteFunctionResult> onSuccess,
                               ErrorCallback onError) = 0;
  virtual void GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onSuccess,
                            ErrorCallback onError) = 0;
  virtual void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                          ResultCallback<GetLeaderboardAroundPlayerResult> onSuccess,
                                          ErrorCallback onError) = 0;
  virtual void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                          ResultCallback<UpdateUserTitleDisplayNameResult> onSuccess,
                                          ErrorCallback onError) = 0;

  // The group service (/Group/<Request>) and the entity objects (/Object/<Request>).
  virtual void CreateGroup(const CreateGroupRequest& request, ResultCallback<CreateGroupResponse> onSuccess,
                           ErrorCallback onError) = 0;
  virtual void DeleteGroup(const DeleteGroupRequest& request, ResultCallback<EmptyResponse> onSuccess,
                           ErrorCallback onError) = 0;
  virtual void InviteToGroup(const InviteToGroupRequest& request, ResultCallback<InviteToGroupResponse> onSuccess,
                             ErrorCallback onError) = 0;
  virtual void AcceptGroupInvitation(const AcceptGroupInvitationRequest& request,
                                     ResultCallback<EmptyResponse> onSuccess, ErrorCallback onError) = 0;
  virtual void ApplyToGroup(const ApplyToGroupRequest& request, ResultCallback<ApplyToGroupResponse> onSuccess,
                            ErrorCallback onError) = 0;
  virtual void AcceptGroupApplication(const AcceptGroupApplicationRequest& request,
                                      ResultCallback<EmptyResponse> onSuccess, ErrorCallback onError) = 0;
  virtual void RemoveMembers(const RemoveMembersRequest& request, ResultCallback<EmptyResponse> onSuccess,
                             ErrorCallback onError) = 0;
  virtual void ListMembership(const ListMembershipRequest& request, ResultCallback<ListMembershipResponse> onSuccess,
                              ErrorCallback onError) = 0;
  virtual void ListGroupMembers(const ListGroupMembersRequest& request,
                                ResultCallback<ListGroupMembersResponse> onSuccess, ErrorCallback onError) = 0;
  virtual void ListGroupInvitations(const ListGroupInvitationsRequest& request,
                                    ResultCallback<ListGroupInvitationsResponse> onSuccess, ErrorCallback onError) = 0;
  virtual void GetObjects(const GetObjectsRequest& request, ResultCallback<GetObjectsResponse> onSuccess,
                          ErrorCallback onError) = 0;
  virtual void SetObjects(const SetObjectsRequest& request, ResultCallback<SetObjectsResponse> onSuccess,
                          ErrorCallback onError) = 0;

  // Blocks the main thread until every sent request has been answered and
  // its callback run, or `seconds` of real time have passed (the quit's last
  // sends, when no further frame comes). True when nothing is left in flight.
  virtual bool Flush(double seconds) = 0;
};

}  // namespace engine::backend
