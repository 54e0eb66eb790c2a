/*
 * Numbers objects from 1 upwards and gives unnamed ones a shared empty name.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int g_nextInstanceId = 0;
}

Object::Object() : id_(++g_nextInstanceId) {}
Object::~Object() = default;

const std::string& Object::name() const {
  static const std::string none;
  return none;
}

}  // namespace engine
