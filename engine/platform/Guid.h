// Random identifiers as text: 128 bits from the system's cryptographic
// generator, written as a version-4 GUID ("8-4-4-4-12" lower-case hex).
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string NewGuidText();
// Whether `text` has the form NewGuidText writes (any version, either case).
bool IsGuidText(std::string_view text);

}  // namespace engine
