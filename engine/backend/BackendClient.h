// The backend client over a transport. Requests go out as their JSON; a
// reply `{"code":200,"data":{...}}` is a success, anything else an error
// (`{"code":4xx,"error":"<Name>","errorMessage":"<text>"}`), and a request
// that got no answer is an error with HTTP code 0.
//
// A login keeps the session ticket it is given (in memory only; never
// logged) and sends it in `X-Authorization` with every later request. When
// one of those is refused with 401 (the ticket expired), the client repeats
// its last login once, then the request; a second refusal reaches the caller.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/backend/IBackendClient.h"
#include "engine/backend/IBackendTransport.h"

namespace engine::backend {

class BackendClient : public IBackendClient {
 public:
  // Without a transport every request fails as unreachable.
  explicit BackendClient(std::shared_ptr<IBackendTransport> transport = nullptr);
  ~BackendClient() override;

  void SetTransport(std::shared_ptr<IBackendTransport> transport);
  IBackendTransport* transport() const { return transport_.get(); }
  // Sent with a login whose request names none.
  void SetTitleId(std::string titleId) { titleId_ = std::move(titleId); }
  const std::string& titleId() const { return titleId_; }
  // Forgets the ticket and the last login (a new player on this device).
  void Logout();

  Event<const LoginResult&>& OnLoginSucceed() override { return loginSucceeded_; }
  bool IsLoggedIn() const override { return !ticket_.empty(); }

  void LoginWithCustomID(const LoginWithCustomIDRequest& request, ResultCallback<LoginResult> onSuccess,
                         ErrorCallback onError) override;
  void LoginWithGooglePlayGamesServices(const LoginWithGooglePlayGamesServicesRequest& request,
                                        ResultCallback<LoginResult> onSuccess, ErrorCallback onError) override;
  void LoginWithApple(const LoginWithAppleRequest& request, ResultCallback<LoginResult> onSuccess,
                      ErrorCallback onError) override;
  void LoginWithGameCenter(const LoginWithGameCenterRequest& request, ResultCallback<LoginResult> onSuccess,
                           ErrorCallback onError) override;
  void GetPlayerCombinedInfo(const GetPlayerCombinedInfoRequest& request,
                             ResultCallback<GetPlayerCombinedInfoResult> onSuccess, ErrorCallback onError) override;
  void ExecuteFunction(const ExecuteFunctionRequest& request, ResultCallback<ExecuteFunctionResult> onSuccess,
                       ErrorCallback onError) override;
  void GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onSuccess,
                    ErrorCallback onError) override;
  void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                  ResultCallback<GetLeaderboardAroundPlayerResult> onSuccess,
                                  ErrorCallback onError) override;
  void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                  ResultCallback<UpdateUserTitleDisplayNameResult> onSuccess,
                                  ErrorCallback onError) override;

  void CreateGroup(const CreateGroupRequest& request, ResultCallback<CreateGroupResponse> onSuccess,
                   ErrorCallback onError) override;
  void DeleteGroup(const DeleteGroupRequest& request, ResultCallback<EmptyResponse> onSuccess,
                   ErrorCallback onError) override;
  void InviteToGroup(const InviteToGroupRequest& request, ResultCallback<InviteToGroupResponse> onSuccess,
                     ErrorCallback onError) override;
  void AcceptGroupInvitation(const AcceptGroupInvitationRequest& request, ResultCallback<EmptyResponse> onSuccess,
                             ErrorCallback onError) override;
  void ApplyToGroup(const ApplyToGroupRequest& request, ResultCallback<ApplyToGroupResponse> onSuccess,
                    ErrorCallback onError) override;
  void AcceptGroupApplication(const AcceptGroupApplicationRequest& request, ResultCallback<EmptyResponse> onSuccess,
                              ErrorCallback onError) override;
  void RemoveMembers(const RemoveMembersRequest& request, ResultCallback<EmptyResponse> onSuccess,
                     ErrorCallback onError) override;
  void ListMembership(const ListMembershipRequest& request, ResultCallback<ListMembershipResponse> onSuccess,
                      ErrorCallback onError) override;
  void ListGroupMembers(const ListGroupMembersRequest& request, ResultCallback<ListGroupMembersResponse> onSuccess,
                        ErrorCallback onError) override;
  void ListGroupInvitations(const ListGroupInvitationsRequest& request,
                            ResultCallback<ListGroupInvitationsResponse> onSuccess, ErrorCallback onError) override;
  void GetObjects(const GetObjectsRequest& request, ResultCallback<GetObjectsResponse> onSuccess,
                  ErrorCallback onError) override;
  void SetObjects(const SetObjectsRequest& request, ResultCallback<SetObjectsResponse> onSuccess,
                  ErrorCallback onError) override;

  bool Flush(double seconds) override;

 private:
  struct Call;
  using DataCallback = std::function<void(const Json& data)>;

  void Login(std::string route, Json body, ResultCallback<LoginResult> onSuccess, ErrorCallback onError);
  void Request(std::string route, const Json& body, DataCallback onData, ErrorCallback onError);
  void Send(std::shared_ptr<Call> call);
  void OnReply(const std::shared_ptr<Call>& call, TransportReply reply);
  void Relogin(std::shared_ptr<Call> call, PlayFabError refusal);
  template <class Result>
  static DataCallback Typed(ResultCallback<Result> onSuccess, ErrorCallback onError);

  std::shared_ptr<IBackendTransport> transport_;
  std::string titleId_ = "stockade";
  std::string ticket_;
  struct LastLogin {
    std::string route;
    std::string body;
  };
  std::optional<LastLogin> lastLogin_;
  int inFlight_ = 0;
  Event<const LoginResult&> loginSucceeded_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::backend
