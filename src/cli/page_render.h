#pragma once

#include "document/document.h"
#include "raster/surface.h"

struct ClientData;

// The canvas of page `page` exactly as the designer composes it, without the
// selection marks: the document's background colour, page 0 beneath any
// other page when `withBackground`, then the page itself.
Surface ComposeDesignPage(const Document& document, ClientData& data, int page,
                          bool withBackground);
