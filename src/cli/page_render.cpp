#include "cli/page_render.h"

#include <utility>

#include "view/compositing.h"
#include "view/view_state.h"

Surface ComposeDesignPage(const Document& document, ClientData& data, int page, bool withBackground,
                          bool clientText) {
  // A selection belongs to an editing session, not to the picture; the
  // copies keep the caller's document as it is.
  GumpPage edited = document.pages[static_cast<std::size_t>(page)];
  ClearSelection(edited);
  GumpPage background = document.pages[0];
  ClearSelection(background);

  ViewState view;
  view.data = &data;
  view.viewMode = ViewMode::Editing;
  view.clientText = clientText;
  view.backgroundColour = document.backgroundColour;
  view.backgroundPage = withBackground && page != 0 ? &background : nullptr;
  view.editedPage = &edited;
  ComposePage(view);
  return std::move(view.canvas);
}
