#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/client_data.h"
#include "dialogs/rules/dialog_message.h"
#include "document/button_identifiers.h"
#include "document/document.h"

// The Button dialog: a push button with its identifier (name and code,
// document/button_identifiers.h) or a page button.

enum class ButtonKind { Push, Page };

// Which controls a kind enables: the name, the code and "Closes gump" for a
// push button, the page list for a page button. Switching kind changes no
// field's content.
struct ButtonControlsEnabled {
  bool identifier = false;
  bool pageList = false;
};
ButtonControlsEnabled ButtonControlsFor(ButtonKind kind);

// The ten lines of the page list, "Page 0" to "Page 9".
std::string PageListLine(int page);

// What the dialog shows when it opens. A page button, and a push button
// without a name, are offered a default identifier. `pageLine` is -1 when
// no line of the page list is selected.
struct ButtonDialogOpening {
  ButtonKind kind = ButtonKind::Push;
  uint32_t upImageId = 0;
  uint32_t downImageId = 0;
  ImageSize size;  // of the up-state image, 0 x 0 when it has none
  int32_t x = 0;
  int32_t y = 0;
  std::string name;  // 8-bit, as stored
  uint32_t code = 0;
  bool closesGump = false;
  int pageLine = 0;
  int32_t tooltip = 0;
};
ButtonDialogOpening OpenButtonDialog(const ClientData& data, const Document& document,
                                     const GumpItem& item);

// The entries as they stand when OK is pressed, as typed; the name already
// encoded to 8 bits.
struct ButtonDialogValues {
  std::string x;
  std::string y;
  std::string upImageId;
  std::string downImageId;
  ButtonKind kind = ButtonKind::Push;
  int pageLine = -1;  // selected line of the page list, -1 for none
  std::string name;
  std::string code;
  bool closesGump = false;
  std::string tooltip;
};

// OK: checks in order the up-state image, the down-state image, then for a
// page button the chosen page, for a push button the name (length, empty,
// taken) and the code (taken), and last the tooltip (ReadTooltipField). On
// success `item` becomes a record built from zero with the tooltip, so
// `selected` is cleared; on refusal it is left alone.
std::optional<DialogMessage> AcceptButtonDialog(const ClientData& data, const Document& document,
                                                const ButtonDialogValues& values, GumpItem& item);
