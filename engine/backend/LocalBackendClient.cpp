/*
 * Both accessors return the same service of the running Application, Current() through its
 * interface.
 */
#include "engine/backend/LocalBackendClient.h"

namespace engine::backend {

IBackendClient& LocalBackendClient::Current() { return Instance(); }

LocalBackendClient& LocalBackendClient::Instance() { return Application::Current().Service<LocalBackendClient>(); }

}  // namespace engine::backend
