#pragma once

#include <cstdint>

#include <QWidget>

#include "view/view_host.h"
#include "view/view_state.h"
#include "view/view_window.h"

struct ClientData;

// The widget that shows one design view and feeds it the mouse. The view
// works in device pixels: its window buffer is as large as the widget on the
// screen's pixel grid and the canvas is shown 1:1 on that grid, whatever the
// screen's scale factor.
class ViewWidget : public QWidget, public ViewHost {
  Q_OBJECT

 public:
  ViewWidget(ClientData& clientData, QWidget* parent);

  ViewState& state() { return state_; }
  int64_t Send(const ViewRequest& request) { return SendViewRequest(state_, request); }

  // The client area in device pixels.
  QSize DeviceSize() const;
  // A point of the client area in device pixels, on the screen.
  QPoint GlobalFromClient(int x, int y) const;
  // The screen, its depth or its scale changed: the buffers are made again.
  void DisplayChanged();

  CursorShape cursorShape() const { return cursorShape_; }
  bool mouseCaptured() const { return captured_; }

  // ViewHost
  void SetCursorShape(CursorShape shape) override;
  void CaptureMouse() override;
  void ReleaseMouse() override;
  void PostNotification(ViewMessage message, uint32_t lParam) override;
  SystemColours Colours() const override;
  void ShowWindowBuffer(const Surface& buffer) override;

 signals:
  // A right-button report, delivered after the mouse handler that made it.
  void Notified(ViewWidget* view, uint32_t message, uint32_t lParam);
  // Sent at once, around the view's own handling of the left button: before
  // a press is handled, and after its release with what the drag was. A
  // drag edits the page as it goes, so these bound one edit of the design.
  void LeftPressStarting();
  void LeftDragEnded(DragState drag);
  // A new picture was shown: after every change of the page that shows.
  void Shown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPoint DevicePoint(const QPointF& logical) const;

  ViewState state_;
  CursorShape cursorShape_ = IDC_ARROW;
  bool captured_ = false;
};

// The platform colours the view draws with, taken from a palette.
SystemColours ColoursFromPalette(const QPalette& palette);
