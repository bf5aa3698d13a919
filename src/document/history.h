#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"

// The edit history of one design: every change to the design is one step
// that can be undone and redone. The shell takes a copy of the document
// before a change and hands both states to Record once the change is done;
// the history keeps only what the step altered.
//
// What a step covers: the items of the ten pages and the design-wide values
// (background colour, "Show background", custom colours). The current page,
// the selection flags alone and the dialogs' scratch values (editItem and its
// kin) are not changes of the design.
class History {
 public:
  // Records one step named for the menu ("Move", "Insert Text") and drops
  // the steps that could have been redone. A change that altered nothing the
  // history covers records nothing, leaves the redo steps, and returns false.
  // When memory runs out, the step is dropped with the redo steps and the
  // design counts as modified until it is saved; the older steps stay and
  // still undo what they changed.
  bool Record(std::string name, const Document& before, const Document& after);

  bool CanUndo() const;
  bool CanRedo() const;
  // The name of the step Undo (Redo) would take back (bring back); empty
  // when there is none.
  const std::string& UndoName() const;
  const std::string& RedoName() const;

  // Takes back (brings back) one step in the document; false when there is
  // none. Selection flags of the items the step touched come back as they
  // were in the state it returns to.
  bool Undo(Document& document);
  bool Redo(Document& document);

  // Whether the design differs from the last saved (or loaded, or new)
  // state: undoing back to it clears the mark.
  bool IsModified() const;
  void MarkSaved();
  // No state of the history is the saved one (a design restored from a
  // recovery copy): modified until the next MarkSaved.
  void MarkUnsaved();
  // Forgets every step (a new or loaded design); the result is unmodified.
  void Clear();

  // Bytes the recorded steps hold, for the memory goal.
  std::size_t MemoryUsed() const;

 private:
  struct DesignValues {
    uint8_t showBackground = 0;
    uint32_t backgroundColour = 0;
    std::array<uint32_t, 16> customColours{};
    bool operator==(const DesignValues&) const = default;
  };

  // What one step changed on one page. When the page kept its item count,
  // `indices` lists the changed items and `before` / `after` hold them in
  // that order; otherwise `before` / `after` are the differing run starting
  // at `first`, with the common head and tail left out.
  struct PageChange {
    uint32_t page = 0;
    bool inPlace = false;
    uint32_t first = 0;
    uint32_t sizeBefore = 0;
    uint32_t sizeAfter = 0;
    std::vector<uint32_t> indices;
    std::vector<GumpItem> before;
    std::vector<GumpItem> after;
  };

  struct Step {
    std::string name;
    std::vector<PageChange> pages;
    std::optional<DesignValues> designBefore;
    std::optional<DesignValues> designAfter;
  };

  bool Apply(const Step& step, Document& document, bool forward) const;

  static constexpr std::size_t kUnreachable = static_cast<std::size_t>(-1);

  std::vector<Step> steps_;
  std::size_t done_ = 0;   // steps_[0, done_) are in the document
  std::size_t saved_ = 0;  // the value of done_ when the design was saved
};
