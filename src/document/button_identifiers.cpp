/*
 * Checks and proposes push-button identifiers by walking every item of all ten pages.
 * ButtonNameTaken and ButtonCodeTaken each scan the whole document and treat the identifier held
 * in the document's edit fields as free. MakeDefaultButtonIdentifier pairs a code one above the
 * largest push-button code with the first free name from a DefaultButtonNames. DefaultButtonNames
 * reads every name into a set once; Offer then resumes its suffix search where it last stopped,
 * and Take adds each handed-out name, so successive Take calls give distinct names.
 */
#include "document/button_identifiers.h"

#include <algorithm>

namespace {

template <typename Visit>
void ForEachItem(const Document& document, Visit visit) {
  for (const GumpPage& page : document.pages) {
    for (const GumpItem& item : page) {
      visit(item);
    }
  }
}

bool IsHeldName(const Document& document, std::string_view name) {
  // An empty held name frees nothing, so an empty name stays taken while any item has one.
  return !document.editButtonName.empty() && document.editButtonName == name;
}

}  // namespace

bool ButtonNameTaken(const Document& document, std::string_view name) {
  if (IsHeldName(document, name)) {
    return false;
  }
  bool taken = false;
  // The scan always runs over every item.
  ForEachItem(document, [&](const GumpItem& item) { taken = taken || item.name == name; });
  return taken;
}

bool ButtonCodeTaken(const Document& document, uint32_t code) {
  // Compared as unsigned, so the held code frees the same 32-bit value in either signedness; with
  // a held code of 0, code 0 returns false before any scan.
  if (code == static_cast<uint32_t>(document.editButtonCode)) {
    return false;
  }
  bool taken = false;
  ForEachItem(document, [&](const GumpItem& item) {
    taken = taken || (item.type == ItemPushButton && static_cast<uint32_t>(item.param) == code);
  });
  return taken;
}

ButtonIdentifier MakeDefaultButtonIdentifier(const Document& document, std::string_view baseName,
                                             std::size_t maxLength) {
  if (baseName.size() > kMaxButtonBaseNameLength) {
    return {"", kNoButtonCode};
  }
  // Starting from 0 also gives code 1 when there is no push button.
  uint32_t largestCode = 0;
  ForEachItem(document, [&](const GumpItem& item) {
    if (item.type == ItemPushButton) {
      // Example: push buttons with codes 3 and 7 make largestCode 7, so the code offered is 8.
      largestCode = std::max(largestCode, static_cast<uint32_t>(item.param));
    }
  });
  return {DefaultButtonNames(document, baseName, maxLength).Offer(), largestCode + 1};
}

DefaultButtonNames::DefaultButtonNames(const Document& document, std::string_view baseName,
                                       std::size_t maxLength)
    : base_(baseName),
      maxLength_(maxLength),
      heldName_(document.editButtonName),
      baseTooLong_(baseName.size() > kMaxButtonBaseNameLength) {
  ForEachItem(document, [&](const GumpItem& item) { names_.insert(item.name); });
}

bool DefaultButtonNames::Taken(const std::string& candidate) const {
  // The held name sits in names_ from the scan but still counts as free here.
  return !(!heldName_.empty() && heldName_ == candidate) && names_.count(candidate) != 0;
}

std::string DefaultButtonNames::Offer() {
  if (baseTooLong_) {
    return "";
  }
  // Names are only ever added, so a candidate found taken stays taken and
  // the search can go on from where it stopped.
  std::string candidate = suffix_ == 0 ? base_ : base_ + std::to_string(suffix_);
  // Example: with ID_BUTTON and ID_BUTTON1 taken, suffix_ goes from 0 to 2 and ID_BUTTON2 is
  // offered.
  while (Taken(candidate)) {
    ++suffix_;
    candidate = base_ + std::to_string(suffix_);
  }
  // The length test comes after the search, so an over-long result still leaves suffix_ advanced.
  return candidate.size() <= maxLength_ ? candidate : "";
}

std::string DefaultButtonNames::Take() {
  std::string name = Offer();
  // An empty result takes nothing.
  if (!name.empty()) {
    names_.insert(name);
  }
  return name;
}
