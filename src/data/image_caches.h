#pragma once

#include "data/client_data.h"

// One sweep over the gump, art, hued image and font atlas caches: every cached record
// loses one from its `age`, and a record already at 0 is freed. Run every
// 125 ms, so a record not looked up again goes after 256 sweeps.
void AgeImageCaches(ClientData& data);

// Frees every cached gump image, art image, hued image and font atlas.
void FreeImageCaches(ClientData& data);
