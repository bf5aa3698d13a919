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

  // Scrolling and zooming, in device pixels; each shows the result, lets a
  // drag in progress follow the pointer and reports ViewMoved (and
  // ZoomChanged) when anything changed.
  void ScrollTo(int64_t x, int64_t y);
  // Zooms about a client point (device pixels).
  void ZoomAbout(uint32_t zoom, int x, int y);
  // Zooms about the middle of the shown part of the canvas.
  void ZoomAboutCentre(uint32_t zoom);

  CursorShape cursorShape() const { return cursorShape_; }
  // From a mouse move over the view until the pointer leaves it.
  bool pointerInside() const { return pointerInside_; }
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
  // The client size, the scroll position or the zoom changed.
  void ViewMoved();
  void ZoomChanged(uint32_t zoom);
  // A new picture was shown, or the pointer moved: what the status line
  // shows may have changed.
  void Shown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QPoint DevicePoint(const QPointF& logical) const;
  // After a scroll or a zoom the pointer lies over another canvas point.
  void PointerMovedOnCanvas();

  ViewState state_;
  CursorShape cursorShape_ = IDC_ARROW;
  bool captured_ = false;
  bool pointerInside_ = false;
  // Wheel turns below one notch, kept until they add up to one.
  int zoomWheel_ = 0;
};

// The platform colours the view draws with, taken from a palette.
SystemColours ColoursFromPalette(const QPalette& palette);
