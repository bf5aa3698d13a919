/*
 * Keeps a per-pixel lookup from canvas points to item references. MakeHitMap sizes a buffer to the
 * canvas, MarkRect and MarkMask write a reference over a clipped rectangle, and HitTestAt reads
 * one entry back. Later marks overwrite earlier ones, so marking items in drawing order leaves the
 * topmost item in each entry. Each function first checks that the buffer is at least canvas-sized,
 * and otherwise does nothing or returns NoItem.
 */
#include "view/hit_map.h"

#include <algorithm>

namespace {

// The clipped canvas rectangle of (x, y, w, h).
struct Span {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return left >= right || top >= bottom; }
};

// Each edge is clamped into the canvas on its own, so a rectangle wholly off one side collapses to
// left == right (or top == bottom) and reads as empty; e.g. x = -30, w = 20 gives left 0 and right
// 0.
Span ClipToCanvas(Coord x, Coord y, Coord w, Coord h) {
  Span span;
  span.left = static_cast<int>(std::clamp<Coord>(x, 0, kCanvasWidth));
  span.top = static_cast<int>(std::clamp<Coord>(y, 0, kCanvasHeight));
  span.right = static_cast<int>(std::clamp<Coord>(x + w, 0, kCanvasWidth));
  span.bottom = static_cast<int>(std::clamp<Coord>(y + h, 0, kCanvasHeight));
  return span;
}

bool HitMapFits(const HitMap& hitMap) {
  // Guards every operation against a buffer smaller than the one MakeHitMap makes.
  return hitMap.size() >= static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight;
}

}  // namespace

HitMap MakeHitMap() {
  return HitMap(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight, NoItem);
}

void MarkMask(HitMap& hitMap, const Surface& mask, Coord x, Coord y, Coord w, Coord h,
              uint32_t reference) {
  const int mw = mask.width();
  const int mh = mask.height();
  const Span span = ClipToCanvas(x, y, w, h);
  if (span.empty() || mw <= 0 || mh <= 0 || !HitMapFits(hitMap)) {
    return;
  }
  for (int row = span.top; row < span.bottom; ++row) {
    // The mask repeats vertically: its row is counted from y and taken modulo its height, so with
    // mh = 16 canvas row y + 35 reads mask row 3.
    const uint32_t* source = mask.row(static_cast<int>((row - y) % mh));
    uint32_t* entries = hitMap.data() + static_cast<std::size_t>(row) * kCanvasWidth;
    // Runs that end at the mask's right edge, each a branch-free loop the
    // compiler can vectorise: this runs over every opaque pixel of a page.
    int cx = span.left;
    // The mask column under a clipped left edge; e.g. x = -5 and mw = 10 give column 5, so the
    // first run covers mask columns 5 to 9 and every later run starts again at column 0.
    auto column = static_cast<int>((span.left - x) % mw);
    while (cx < span.right) {
      const int run = std::min(mw - column, span.right - cx);
      const uint32_t* from = source + column;
      uint32_t* to = entries + cx;
      for (int i = 0; i < run; ++i) {
        // Only mask pixels whose low byte is zero take the reference; every other entry keeps what
        // it held.
        to[i] = (from[i] & 0xFF) == 0 ? reference : to[i];
      }
      cx += run;
      column = 0;
    }
  }
}

void MarkRect(HitMap& hitMap, Coord x, Coord y, Coord w, Coord h, uint32_t reference) {
  const Span span = ClipToCanvas(x, y, w, h);
  if (span.empty() || !HitMapFits(hitMap)) {
    return;
  }
  for (int row = span.top; row < span.bottom; ++row) {
    uint32_t* entries = hitMap.data() + static_cast<std::size_t>(row) * kCanvasWidth;
    std::fill(entries + span.left, entries + span.right, reference);
  }
}

uint32_t HitTestAt(const HitMap& hitMap, Coord x, Coord y) {
  if (x < 0 || y < 0 || x >= kCanvasWidth || y >= kCanvasHeight || !HitMapFits(hitMap)) {
    return NoItem;
  }
  return hitMap[static_cast<std::size_t>(y) * kCanvasWidth + static_cast<std::size_t>(x)];
}
