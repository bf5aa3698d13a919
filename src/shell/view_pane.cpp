/*
 * Frames the design view with two scroll bars and a corner filler. Relayout runs on each resize
 * and each ViewMoved from the view. It decides which bars the content needs in device pixels,
 * places the view and the bars, then hands over to SyncBars. SyncBars copies the view's scroll
 * range and position into the bars. A bar the user moves scrolls the view back through BarMoved,
 * except while SyncBars is setting the bars.
 */
#include "shell/view_pane.h"

#include <algorithm>
#include <limits>

#include <QScrollBar>
#include <QStyle>

#include "shell/view_widget.h"
#include "view/view_mapping.h"

namespace {

// Screen pixels an arrow of a scroll bar moves the canvas.
constexpr int kLineStep = 20;

// QScrollBar takes int: a 64-bit range is clamped into 0..INT_MAX.
int BarValue(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

ViewPane::ViewPane(ViewWidget* view, QWidget* parent)
    : QWidget(parent),
      view_(view),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)),
      corner_(new QWidget(this)) {
  view_->setParent(this);
  // The arrow keys move the selection; the bars never take the keyboard.
  for (QScrollBar* bar : {horizontal_, vertical_}) {
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setSingleStep(kLineStep);
    bar->hide();
    // valueChanged fires for setValue too, which is why syncing_ exists.
    connect(bar, &QScrollBar::valueChanged, this, &ViewPane::BarMoved);
  }
  corner_->setAutoFillBackground(true);
  corner_->hide();
  connect(view_, &ViewWidget::ViewMoved, this, &ViewPane::Relayout);
}

void ViewPane::resizeEvent(QResizeEvent*) {
  Relayout();
}

void ViewPane::Relayout() {
  // Setting the view's geometry resizes it, which emits ViewMoved and reenters here; the flag
  // stops that recursion.
  if (laying_) {
    return;
  }
  laying_ = true;
  const ViewState& state = view_->state();
  const qreal ratio = view_->devicePixelRatioF();
  const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical_);
  const int barHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, horizontal_);
  // Logical widget sizes are scaled to device pixels before comparing with the content, so 800
  // logical pixels at ratio 1.5 fit 1200 pixels of content.
  auto fits = [ratio](int logical, int64_t content) { return qRound(logical * ratio) >= content; };
  const int64_t contentWidth = ContentWidth(state);
  const int64_t contentHeight = ContentHeight(state);
  // A bar takes room from the other direction, which may then need its own.
  bool across = !fits(width(), contentWidth);
  bool down = !fits(height(), contentHeight);
  // At ratio 1, a 600-high pane with 590-high content fits until a 16-high horizontal bar leaves
  // 584, so the vertical bar is needed too.
  if (across && !down) {
    down = !fits(height() - barHeight, contentHeight);
  }
  if (down && !across) {
    across = !fits(width() - barWidth, contentWidth);
  }
  // Clamped at 0 so a pane smaller than a bar never gets a negative size.
  const int viewWidth = std::max(0, width() - (down ? barWidth : 0));
  const int viewHeight = std::max(0, height() - (across ? barHeight : 0));
  view_->setGeometry(0, 0, viewWidth, viewHeight);
  horizontal_->setGeometry(0, viewHeight, viewWidth, barHeight);
  vertical_->setGeometry(viewWidth, 0, barWidth, viewHeight);
  corner_->setGeometry(viewWidth, viewHeight, barWidth, barHeight);
  horizontal_->setVisible(across);
  vertical_->setVisible(down);
  corner_->setVisible(across && down);
  laying_ = false;
  // Run after the flag is cleared, with the geometry now final.
  SyncBars();
}

void ViewPane::SyncBars() {
  const ViewState& state = view_->state();
  const ScrollRange range = MaxScroll(state);
  const int origin = CanvasOrigin(state.viewMode);
  syncing_ = true;
  horizontal_->setRange(0, BarValue(range.x));
  // One page is the client size less the canvas origin offset, but never less than one arrow step.
  horizontal_->setPageStep(std::max(kLineStep, static_cast<int>(state.clientWidth) - origin));
  horizontal_->setValue(state.scrollX);
  vertical_->setRange(0, BarValue(range.y));
  vertical_->setPageStep(std::max(kLineStep, static_cast<int>(state.clientHeight) - origin));
  vertical_->setValue(state.scrollY);
  syncing_ = false;
}

void ViewPane::BarMoved() {
  if (!syncing_) {
    // Both bars are read, so moving one keeps the other's position.
    view_->ScrollTo(horizontal_->value(), vertical_->value());
  }
}
