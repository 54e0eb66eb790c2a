#include "engine/backend/LocalBackendClient.h"

namespace engine::backend {

IBackendClient& LocalBackendClient::Current() { return Application::Current().Service<LocalBackendClient>(); }

}  // namespace engine::backend
