/*
 * A ViewHost that carries nothing out and records every request: cursor shapes in order, capture
 * and release counts with the current capture flag, posted notifications with their parameter, and
 * the number and last size of buffer presentations. Colours returns whatever the test stored in
 * colours.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "view/view_state.h"

// Records everything the view asks of its window.
class FakeViewHost : public ViewHost {
 public:
  struct Notification {
    ViewMessage message;
    uint32_t lParam;
  };

  void SetCursorShape(CursorShape shape) override { cursors.push_back(shape); }
  void CaptureMouse() override {
    captured = true;
    ++captures;
  }
  void ReleaseMouse() override {
    captured = false;
    ++releases;
  }
  void PostNotification(ViewMessage message, uint32_t lParam) override {
    notifications.push_back({message, lParam});
  }
  SystemColours Colours() const override { return colours; }
  void ShowWindowBuffer(const Surface& buffer) override {
    ++presentations;
    lastWidth = buffer.width();
    lastHeight = buffer.height();
  }

  // Gives IDC_ARROW until some cursor has been set.
  CursorShape lastCursor() const { return cursors.empty() ? IDC_ARROW : cursors.back(); }

  SystemColours colours;
  std::vector<CursorShape> cursors;
  std::vector<Notification> notifications;
  bool captured = false;
  int captures = 0;
  int releases = 0;
  int presentations = 0;
  int lastWidth = 0;
  int lastHeight = 0;
};
