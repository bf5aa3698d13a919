#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "document/document.h"

// Button identifiers. A push button's identifier is its `name` and its code
// `param`; both must be unique among the push buttons of all ten pages. The
// identifier the edited button held when its dialog opened (`editButtonName`,
// `editButtonCode`) never counts as taken.

// True when an item on any page, other than the edited button, uses the
// name. Items of every kind are compared.
bool ButtonNameTaken(const Document& document, std::string_view name);

// True when a push button on any page, other than the edited one, uses the
// code. Page buttons' pages are not codes. For a new button the held code
// is 0, so 0 is never taken for it.
bool ButtonCodeTaken(const Document& document, uint32_t code);

struct ButtonIdentifier {
  std::string name;
  uint32_t code = 0;

  bool operator==(const ButtonIdentifier&) const = default;
};

inline constexpr const char* kDefaultButtonBaseName = "ID_BUTTON";
inline constexpr std::size_t kMaxButtonBaseNameLength = 30;
// The code given, with an empty name, for a base name that is too long.
inline constexpr uint32_t kNoButtonCode = 0xFFFFFFFF;

// A free identifier to offer: the base name, or the first free of base1,
// base2, ... ; empty when that is longer than `maxLength`. The code is one
// more than the largest code of the push buttons (compared unsigned), or 1
// when there are none.
ButtonIdentifier MakeDefaultButtonIdentifier(const Document& document, std::string_view baseName,
                                             std::size_t maxLength);

// The names MakeDefaultButtonIdentifier offers to push buttons added one
// after another, each taken as it is handed out, from one scan of the
// document: filling a document with thousands of buttons would otherwise
// scan it once per button and try every earlier suffix again.
class DefaultButtonNames {
 public:
  DefaultButtonNames(const Document& document, std::string_view baseName, std::size_t maxLength);

  // The name offered now (empty when the free one is too long or the base
  // name is), without taking it.
  std::string Offer();
  // The name offered now, counted as taken from then on.
  std::string Take();

 private:
  bool Taken(const std::string& candidate) const;

  std::string base_;
  std::size_t maxLength_;
  std::string heldName_;
  std::unordered_set<std::string> names_;
  bool baseTooLong_ = false;
  // Every candidate before this suffix is taken (0 is the bare base name).
  uint64_t suffix_ = 0;
};
