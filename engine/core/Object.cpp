#include "engine/core/Object.h"

namespace engine {
namespace {
int g_nextInstanceId = 0;
}

Object::Object() : id_(++g_nextInstanceId), life_(std::make_shared<const char>('\0')) {}
Object::~Object() = default;

}  // namespace engine
