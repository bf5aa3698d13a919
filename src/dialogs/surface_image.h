#pragma once

#include <QImage>

class Surface;

// Showing a raster surface on a Qt widget.

// Qt's RGB32 wants the top byte of every pixel set, and copies it as it
// stands when it blits; the raster layer keeps it clear, and the view's
// inversions leave it undefined. Sets it in every pixel.
void MakeOpaqueForQt(Surface& surface);

// The surface's pixels as an RGB32 image, without a copy, at the screen's
// device pixel ratio: drawn at a point, one surface pixel lands on one device
// pixel and nothing is scaled. The surface must outlive the image and have
// been made opaque.
QImage ImageOverSurface(const Surface& surface, qreal devicePixelRatio);
