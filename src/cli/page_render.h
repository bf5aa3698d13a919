#pragma once

#include "document/document.h"
#include "raster/surface.h"

struct ClientData;

// The canvas of page `page` exactly as the designer composes it, without the
// selection marks: the document's background colour, page 0 beneath any
// other page when `withBackground`, then the page itself; texts in the
// client's look when `clientText` and the data hold hues.mul and
// unifont1.mul.
Surface ComposeDesignPage(const Document& document, ClientData& data, int page, bool withBackground,
                          bool clientText = false);
