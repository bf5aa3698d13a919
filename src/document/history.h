#pragma once

#include <cstddef>
#include <string>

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
  // Records one step named for the menu ("Move", "Insert Text"). A change
  // that altered nothing the history covers records nothing and returns
  // false. Drops the steps that could have been redone.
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
  // Forgets every step (a new or loaded design); the result is unmodified.
  void Clear();

  // Bytes the recorded steps hold, for the memory goal.
  std::size_t MemoryUsed() const;

 private:
  struct Impl;
  // Filled in by the implementation.
};
