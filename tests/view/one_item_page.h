#pragma once

#include "document/document.h"
#include "view/compositing.h"

// Makes `page` hold `item` alone, edited by the view, and composes.
inline void ComposeOneItem(ViewState& view, GumpPage& page, const GumpItem& item) {
  page = GumpPage();
  InitPage(page);
  AppendItem(page, item);
  view.editedPage = &page;
  ComposePage(view);
}
