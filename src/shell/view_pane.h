#pragma once

#include <QWidget>

class QScrollBar;
class ViewWidget;

// The design view with the scroll bars it needs: one appears when the
// window is narrower (lower) than the enlarged canvas with its rulers, and
// moves the canvas under the rulers, which stay where they are.
class ViewPane : public QWidget {
  Q_OBJECT

 public:
  // Takes `view` as its child.
  ViewPane(ViewWidget* view, QWidget* parent);

  ViewWidget* view() const { return view_; }
  QScrollBar* horizontalBar() const { return horizontal_; }
  QScrollBar* verticalBar() const { return vertical_; }

  // Shows the scroll bars the view needs at its zoom, gives it the rest and
  // sets the bars to its scroll position.
  void Relayout();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SyncBars();
  void BarMoved();

  ViewWidget* view_;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  QWidget* corner_;
  // Set while the bars are set from the view, so they do not scroll it back.
  bool syncing_ = false;
  bool laying_ = false;
};
