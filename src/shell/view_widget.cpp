#include "shell/view_widget.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QWheelEvent>
#include <QtMath>

#include "dialogs/surface_image.h"
#include "view/mouse_editing.h"
#include "view/view_mapping.h"

namespace {

uint32_t Rgb(const QColor& colour) {
  return static_cast<uint32_t>(colour.rgb()) & 0x00FFFFFF;
}

Qt::CursorShape QtCursor(CursorShape shape) {
  switch (shape) {
    case IDC_SIZEALL:
      return Qt::SizeAllCursor;
    case IDC_SIZENS:
      return Qt::SizeVerCursor;
    case IDC_SIZEWE:
      return Qt::SizeHorCursor;
    case IDC_SIZENWSE:
      return Qt::SizeFDiagCursor;
    case IDC_SIZENESW:
      return Qt::SizeBDiagCursor;
    case IDC_ARROW:
      break;
  }
  return Qt::ArrowCursor;
}

// Screen pixels one line of a wheel turn scrolls.
constexpr int kWheelLine = 20;
constexpr int kWheelNotch = 120;

bool Shift(const QMouseEvent* event) {
  return event->modifiers().testFlag(Qt::ShiftModifier);
}

bool Alt(const QMouseEvent* event) {
  return event->modifiers().testFlag(Qt::AltModifier);
}

}  // namespace

SystemColours ColoursFromPalette(const QPalette& palette) {
  SystemColours colours;
  colours.window = Rgb(palette.color(QPalette::Active, QPalette::Base));
  colours.highlight = Rgb(palette.color(QPalette::Active, QPalette::Highlight));
  colours.buttonFace = Rgb(palette.color(QPalette::Active, QPalette::Button));
  colours.buttonShadow = Rgb(palette.color(QPalette::Active, QPalette::Dark));
  colours.buttonHighlight = Rgb(palette.color(QPalette::Active, QPalette::Light));
  colours.darkShadow = Rgb(palette.color(QPalette::Active, QPalette::Shadow));
  colours.light = Rgb(palette.color(QPalette::Active, QPalette::Midlight));
  colours.grayText = Rgb(palette.color(QPalette::Disabled, QPalette::WindowText));
  colours.windowText = Rgb(palette.color(QPalette::Active, QPalette::WindowText));
  return colours;
}

ViewWidget::ViewWidget(ClientData& clientData, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setCursor(Qt::ArrowCursor);
  CreateView(state_, this, &clientData);
}

QSize ViewWidget::DeviceSize() const {
  const qreal ratio = devicePixelRatioF();
  return {qRound(width() * ratio), qRound(height() * ratio)};
}

QPoint ViewWidget::DevicePoint(const QPointF& logical) const {
  const qreal ratio = devicePixelRatioF();
  return {qFloor(logical.x() * ratio), qFloor(logical.y() * ratio)};
}

QPoint ViewWidget::GlobalFromClient(int x, int y) const {
  const qreal ratio = devicePixelRatioF();
  return mapToGlobal(QPointF(x / ratio, y / ratio)).toPoint();
}

void ViewWidget::DisplayChanged() {
  const QSize size = DeviceSize();
  ResizeView(state_, static_cast<uint32_t>(size.width()), static_cast<uint32_t>(size.height()));
  emit ViewMoved();
}

void ViewWidget::PointerMovedOnCanvas() {
  ViewMouseMove(state_, state_.mouseX, state_.mouseY);
  emit ViewMoved();
  emit Shown();
}

void ViewWidget::ScrollTo(int64_t x, int64_t y) {
  if (ScrollView(state_, x, y)) {
    PointerMovedOnCanvas();
  }
}

void ViewWidget::ZoomAbout(uint32_t zoom, int x, int y) {
  if (ZoomView(state_, zoom, x, y)) {
    PointerMovedOnCanvas();
    emit ZoomChanged(state_.zoom);
  }
}

void ViewWidget::ZoomAboutCentre(uint32_t zoom) {
  const ClientPoint centre = ClientCentre(state_);
  ZoomAbout(zoom, centre.x, centre.y);
}

void ViewWidget::SetCursorShape(CursorShape shape) {
  if (shape == cursorShape_) {
    return;
  }
  cursorShape_ = shape;
  setCursor(QtCursor(shape));
}

// While a button is held Qt sends every mouse event to the widget that took
// the press, wherever the pointer goes: the implicit grab. The view captures
// only from a left press to its release, so that grab is the capture it asks
// for; an explicit grabMouse() would add nothing but the risk of a pointer
// left grabbed on a platform that honours it.
void ViewWidget::CaptureMouse() {
  captured_ = true;
}

void ViewWidget::ReleaseMouse() {
  captured_ = false;
}

void ViewWidget::PostNotification(ViewMessage message, uint32_t lParam) {
  if (parentWidget() == nullptr) {
    return;
  }
  QMetaObject::invokeMethod(
      this, [this, message, lParam] { emit Notified(this, message, lParam); },
      Qt::QueuedConnection);
}

SystemColours ViewWidget::Colours() const {
  return ColoursFromPalette(palette());
}

void ViewWidget::ShowWindowBuffer(const Surface& buffer) {
  // The view leaves the top byte of its pixels undefined (inversions set it);
  // Qt's RGB32 wants it 0xFF, and copies it as it stands when it blits.
  if (&buffer == &state_.windowBuffer) {
    MakeOpaqueForQt(state_.windowBuffer);
  }
  update();
  emit Shown();
}

void ViewWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Surface& buffer = state_.windowBuffer;
  const qreal ratio = devicePixelRatioF();
  if (buffer.empty()) {
    painter.fillRect(rect(), palette().window());
    return;
  }
  // Drawn over the view's own pixels at the screen's ratio, so one buffer
  // pixel lands on one device pixel and nothing is scaled.
  painter.drawImage(QPointF(0, 0), ImageOverSurface(buffer, ratio));
  const QSizeF shown = QSizeF(buffer.width(), buffer.height()) / ratio;
  if (shown.width() < width()) {
    painter.fillRect(QRectF(shown.width(), 0, width() - shown.width(), height()),
                     palette().window());
  }
  if (shown.height() < height()) {
    painter.fillRect(QRectF(0, shown.height(), width(), height() - shown.height()),
                     palette().window());
  }
}

void ViewWidget::resizeEvent(QResizeEvent*) {
  DisplayChanged();
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint point = DevicePoint(event->position());
  state_.altHeld = Alt(event);
  if (event->button() == Qt::LeftButton) {
    if (!LeftDragInProgress(state_)) {
      emit LeftPressStarting();
    }
    ViewLeftButtonDown(state_, point.x(), point.y(), Shift(event));
  } else if (event->button() == Qt::RightButton) {
    ViewRightButton(state_, true, point.x(), point.y());
  }
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = DevicePoint(event->position());
  pointerInside_ = true;
  state_.altHeld = Alt(event);
  ViewMouseMove(state_, point.x(), point.y());
  emit Shown();
}

void ViewWidget::leaveEvent(QEvent*) {
  pointerInside_ = false;
  emit Shown();
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint point = DevicePoint(event->position());
  if (event->button() == Qt::LeftButton) {
    const DragState drag = state_.dragState;
    const bool dragging = LeftDragInProgress(state_);
    ViewLeftButtonUp(state_, point.x(), point.y(), Shift(event));
    if (dragging) {
      emit LeftDragEnded(drag);
    }
  } else if (event->button() == Qt::RightButton) {
    ViewRightButton(state_, false, point.x(), point.y());
  }
}

// Ctrl zooms about the pointer a step a notch; Shift scrolls sideways; the
// wheel alone scrolls up and down (and sideways, for a wheel that tilts).
void ViewWidget::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (modifiers.testFlag(Qt::ControlModifier)) {
    zoomWheel_ += angle.y() != 0 ? angle.y() : angle.x();
    const int steps = zoomWheel_ / kWheelNotch;
    zoomWheel_ -= steps * kWheelNotch;
    if (steps != 0) {
      const int64_t zoom = std::clamp<int64_t>(int64_t{state_.zoom} + steps, kMinZoom, kMaxZoom);
      const QPoint point = DevicePoint(event->position());
      ZoomAbout(static_cast<uint32_t>(zoom), point.x(), point.y());
    }
    event->accept();
    return;
  }
  QPoint distance;
  if (!event->pixelDelta().isNull()) {
    distance = event->pixelDelta() * devicePixelRatioF();
  } else {
    const int line = kWheelLine * QApplication::wheelScrollLines();
    distance = QPoint(angle.x() * line / kWheelNotch, angle.y() * line / kWheelNotch);
  }
  if (modifiers.testFlag(Qt::ShiftModifier)) {
    // Some platforms turn the wheel sideways themselves when Shift is held.
    distance = QPoint(distance.y() != 0 ? distance.y() : distance.x(), 0);
  }
  ScrollTo(int64_t{state_.scrollX} - distance.x(), int64_t{state_.scrollY} - distance.y());
  event->accept();
}
