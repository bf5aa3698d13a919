/*
 * Records edits as compact per-page differences between two Document snapshots and replays them in
 * either direction. Record compares every page: a page that kept its item count stores only the
 * changed indices, any other stores the differing run between a shared head and tail, and design
 * values are kept only when they differ. steps_ holds the steps, done_ counts those applied, and
 * saved_ holds done_ at the last save or kUnreachable. Apply checks each page against what the
 * step expects and rebuilds it on a copy before swapping it in; MemoryUsed totals the capacities
 * and heap blocks held.
 */
#include "document/history.h"

#include <algorithm>
#include <functional>
#include <new>
#include <span>
#include <utility>

namespace {

// Selecting is not editing: two items that differ in their selection alone
// are the same item of the design.
bool SameApartFromSelection(const GumpItem& a, const GumpItem& b) {
  // selectionOrder always compares equal, so only the flag needs aligning before the full
  // comparison.
  if (a.selected == b.selected) {
    return a == b;
  }
  GumpItem other = b;
  other.selected = a.selected;
  return a == other;
}

// Heap bytes a string holds beyond the object itself (none while its text
// fits in the object).
std::size_t HeapBytes(const std::string& text) {
  const char* data = text.data();
  const char* object = reinterpret_cast<const char*>(&text);
  const std::less<const char*> before;
  // std::less gives a total order even on unrelated pointers, where a plain < is unspecified; text
  // stored inside the object means no heap block.
  const bool inside = !before(data, object) && before(data, object + sizeof text);
  // The extra byte is the terminating null.
  return inside ? 0 : text.capacity() + 1;
}

std::size_t ItemBytes(const std::vector<GumpItem>& items) {
  // Counts every allocated slot, not only the items.
  std::size_t bytes = items.capacity() * sizeof(GumpItem);
  for (const GumpItem& item : items) {
    bytes += HeapBytes(item.name) + HeapBytes(item.text);
  }
  return bytes;
}

// Whether the page holds `items` from index `first` on, selection aside.
bool HoldsRun(const GumpPage& page, uint32_t first, const std::vector<GumpItem>& items) {
  // Compared by subtraction so first + size cannot wrap.
  if (first > page.size() || items.size() > page.size() - first) {
    return false;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!SameApartFromSelection(page[first + static_cast<uint32_t>(i)], items[i])) {
      return false;
    }
  }
  return true;
}

const std::string& NoName() {
  static const std::string empty;
  return empty;
}

}  // namespace

bool History::Record(std::string name, const Document& before, const Document& after) {
  try {
    Step step;
    for (uint32_t number = 0; number < static_cast<uint32_t>(kPageCount); ++number) {
      const GumpPage& from = before.pages[number];
      const GumpPage& to = after.pages[number];
      PageChange change;
      change.page = number;
      change.sizeBefore = from.size();
      change.sizeAfter = to.size();
      // Same count means no shift: example, recolouring item 3 of 10 stores indices {3} with its
      // two versions.
      if (from.size() == to.size()) {
        change.inPlace = true;
        for (uint32_t i = 0; i < from.size(); ++i) {
          if (!SameApartFromSelection(from[i], to[i])) {
            change.indices.push_back(i);
            change.before.push_back(from[i]);
            change.after.push_back(to[i]);
          }
        }
        if (change.indices.empty()) {
          continue;
        }
      } else {
        uint32_t head = 0;
        const uint32_t shorter = std::min(from.size(), to.size());
        while (head < shorter && SameApartFromSelection(from[head], to[head])) {
          ++head;
        }
        uint32_t tail = 0;
        // Example: A B C D becoming A X D gives head 1, tail 1, before {B, C}, after {X}; the
        // shorter - head bound stops head and tail overlapping, so A A becoming A gives head 1 and
        // tail 0.
        while (tail < shorter - head &&
               SameApartFromSelection(from[from.size() - 1 - tail], to[to.size() - 1 - tail])) {
          ++tail;
        }
        change.first = head;
        change.before.assign(from.begin() + head, from.end() - tail);
        change.after.assign(to.begin() + head, to.end() - tail);
      }
      // Trimming capacity keeps stored steps and MemoryUsed from counting spare room.
      change.indices.shrink_to_fit();
      change.before.shrink_to_fit();
      change.after.shrink_to_fit();
      step.pages.push_back(std::move(change));
    }
    const DesignValues designBefore{before.showBackground, before.backgroundColour,
                                    before.customColours};
    const DesignValues designAfter{after.showBackground, after.backgroundColour,
                                   after.customColours};
    if (designBefore != designAfter) {
      step.designBefore = designBefore;
      step.designAfter = designAfter;
    }
    if (step.pages.empty() && !step.designBefore) {
      // Returning before the erase below is what leaves the redo steps in place for a change that
      // altered nothing.
      return false;
    }
    step.pages.shrink_to_fit();
    step.name = std::move(name);

    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    // The saved state was one of the dropped redo steps, so no reachable state is saved any more.
    if (saved_ > done_) {
      saved_ = kUnreachable;
    }
    steps_.push_back(std::move(step));
    ++done_;
    return true;
  } catch (const std::bad_alloc&) {
    // The document has changed without a step for it: the redo steps no
    // longer follow from it, and no step leads back to the saved state.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    saved_ = kUnreachable;
    return false;
  }
}

bool History::CanUndo() const {
  return done_ > 0;
}

bool History::CanRedo() const {
  return done_ < steps_.size();
}

const std::string& History::UndoName() const {
  // steps_[done_ - 1] is the last applied step.
  return CanUndo() ? steps_[done_ - 1].name : NoName();
}

const std::string& History::RedoName() const {
  return CanRedo() ? steps_[done_].name : NoName();
}

bool History::Undo(Document& document) {
  // done_ moves only when Apply succeeds, so a refused undo changes neither the document nor the
  // position.
  if (!CanUndo() || !Apply(steps_[done_ - 1], document, false)) {
    return false;
  }
  --done_;
  return true;
}

bool History::Redo(Document& document) {
  if (!CanRedo() || !Apply(steps_[done_], document, true)) {
    return false;
  }
  ++done_;
  return true;
}

// Every changed page is rebuilt on a copy first, so a page that does not
// hold what the step expects, or memory running out, leaves the whole
// document as it was.
bool History::Apply(const Step& step, Document& document, bool forward) const {
  try {
    std::vector<GumpPage> staged;
    staged.reserve(step.pages.size());
    for (const PageChange& change : step.pages) {
      const std::vector<GumpItem>& from = forward ? change.before : change.after;
      const std::vector<GumpItem>& to = forward ? change.after : change.before;
      const GumpPage& page = document.pages[change.page];
      // A size that differs from the recorded one means the page is not in the state the step
      // starts from.
      if (page.size() != (forward ? change.sizeBefore : change.sizeAfter)) {
        return false;
      }
      GumpPage& next = staged.emplace_back(page);
      if (change.inPlace) {
        for (std::size_t i = 0; i < change.indices.size(); ++i) {
          const uint32_t index = change.indices[i];
          // The stored item, selection flag included, replaces the page's, which is how selection
          // flags return as recorded.
          if (index >= next.size() || !SameApartFromSelection(next[index], from[i])) {
            return false;
          }
          next[index] = to[i];
        }
      } else if (!HoldsRun(page, change.first, from) ||
                 !ReplaceItems(next, change.first, static_cast<uint32_t>(from.size()), to)) {
        return false;
      }
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
      // Pages go in only after every one was staged, so a refused page changes nothing.
      std::swap(document.pages[step.pages[i].page], staged[i]);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Design values are plain copies and cannot fail, so they come after the pages.
  if (const std::optional<DesignValues>& values = forward ? step.designAfter : step.designBefore) {
    document.showBackground = values->showBackground;
    document.backgroundColour = values->backgroundColour;
    document.customColours = values->customColours;
  }
  return true;
}

bool History::IsModified() const {
  // Example: saved with done_ 3, an undo to 2 marks the design modified and a redo to 3 clears it.
  return saved_ != done_;
}

void History::MarkSaved() {
  saved_ = done_;
}

void History::MarkUnsaved() {
  saved_ = kUnreachable;
}

void History::Clear() {
  steps_.clear();
  steps_.shrink_to_fit();
  done_ = 0;
  // saved_ matching done_ at 0 makes the cleared history unmodified.
  saved_ = 0;
}

std::size_t History::MemoryUsed() const {
  std::size_t bytes = steps_.capacity() * sizeof(Step);
  for (const Step& step : steps_) {
    bytes += HeapBytes(step.name) + step.pages.capacity() * sizeof(PageChange);
    for (const PageChange& change : step.pages) {
      bytes += change.indices.capacity() * sizeof(uint32_t);
      bytes += ItemBytes(change.before) + ItemBytes(change.after);
    }
  }
  return bytes;
}
