// A clan's settings, and their delimited text: the seven components
//   Name#Title#Description#Motto/MinimumTrophiesToJoin#MinimumTownHallLevel/
//   Location/Language/Type/Frequency#PublicWarLog/Pattern#Background
// (one line). Texts go in as they stand: nothing escapes a "#" or "/" inside
// them, so such a record does not read back (the callers refuse those texts).
// Every read failure throws ClanFormatError with the message of the piece that
// failed; no partial record comes back.
//
// The JSON form has the field names as keys, the parts as nested objects, the
// enumerations as numbers and PublicWarLog as a boolean.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Errors.h"
#include "engine/platform/JsonFwd.h"

namespace ClanSystem {

// The enumerations are stored as their numbers; a number outside them still
// reads (a clan text from elsewhere may hold one).
enum class ClanType : int32_t { InviteOnly, AnyoneCanJoin, Closed };

enum class WarFrequency : int32_t { NotSet, Always, TwiceAWeek, OnceAWeek, Never };

enum class Countries : int32_t {
  Türkiye,
  UnitedStates,
  Canada,
  Россия,
  中国,
  भारत,
  Brasil,
  Australia,
  Deutschland,
  UnitedKingdom,
  France,
  日本,
  Italia,
  대한민국,
  México
};

enum class Languages : int32_t {
  Türkçe,
  English,
  Français,
  Русский,
  中文,
  हिन्दी,
  Português,
  Deutsch,
  日本語,
  Italiano,
  한국어,
  Español
};

// A clan text that does not read as a record.
struct ClanFormatError : engine::ParseError {
  using ParseError::ParseError;
};

struct ClanWritableDatas {
  std::string Name;
  std::string Title;
  std::string Description;
  std::string Motto;

  std::string ToDelimitedString() const;
  static ClanWritableDatas FromDelimitedString(std::string_view delimitedString);
  void FromJson(const engine::Json& json);
  engine::Json ToJson() const;
  bool operator==(const ClanWritableDatas&) const = default;
};

struct ClanJoiningRequirements {
  int32_t MinimumTrophiesToJoin = 0;
  int32_t MinimumTownHallLevel = 0;

  std::string ToDelimitedString() const;
  static ClanJoiningRequirements FromDelimitedString(std::string_view delimitedString);
  void FromJson(const engine::Json& json);
  engine::Json ToJson() const;
  bool operator==(const ClanJoiningRequirements&) const = default;
};

struct ClanWarDatas {
  WarFrequency Frequency = WarFrequency::NotSet;
  bool PublicWarLog = false;

  std::string ToDelimitedString() const;
  static ClanWarDatas FromDelimitedString(std::string_view delimitedString);
  void FromJson(const engine::Json& json);
  engine::Json ToJson() const;
  bool operator==(const ClanWarDatas&) const = default;
};

struct ClanIconData {
  int32_t Pattern = 0;
  int32_t Background = 0;

  std::string ToDelimitedString() const;
  static ClanIconData FromDelimitedString(std::string_view delimitedString);
  void FromJson(const engine::Json& json);
  engine::Json ToJson() const;
  bool operator==(const ClanIconData&) const = default;
};

struct ClanData {
  ClanWritableDatas WritableDatas;
  ClanJoiningRequirements JoiningRequirements;
  Countries Location = Countries::Türkiye;
  Languages Language = Languages::Türkçe;
  ClanType Type = ClanType::InviteOnly;
  ClanWarDatas WarDatas;
  ClanIconData IconData;

  std::string ToDelimitedString() const;
  // Throws ClanFormatError; "Invalid format" when the text has not 7 components.
  static ClanData FromDelimitedString(std::string_view delimitedString);
  // A JSON object with the fields above; a missing or null field keeps its
  // default. Throws engine::ParseError for anything else.
  void FromJson(const engine::Json& json);
  engine::Json ToJson() const;
  bool operator==(const ClanData&) const = default;
};

namespace detail {
// The record from a text, with `countMessage` when it has not 7 components.
ClanData ReadClanData(std::string_view delimitedString, const char* countMessage);
}  // namespace detail

// For the JSON library's conversions (json.get<ClanData>(), Json(record)).
void to_json(engine::Json& json, const ClanData& data);
void from_json(const engine::Json& json, ClanData& data);

}  // namespace ClanSystem
