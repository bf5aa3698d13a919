#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>

#include "resources/dialog_templates.h"

class QDialog;
class QObject;

// Pixels per 4 horizontal and per 8 vertical dialog units.
struct DialogBaseUnits {
  int x = 0;  // average character width
  int y = 0;  // character height
};

// The average width of the 52 Latin letters, rounded, and the font's height.
DialogBaseUnits ComputeDialogBaseUnits(const QFont& font);

// Dialog units to pixels, each value rounded on its own.
QRect DialogRectToPixels(const DialogRect& rect, DialogBaseUnits units);
int HorizontalUnitsToPixels(int units, DialogBaseUnits base);
int VerticalUnitsToPixels(int units, DialogBaseUnits base);

// The template's font, with a sans-serif fallback where it is not installed.
QFont DialogFont(const DialogTemplate& dialog);

// Up/down arrows beside a field. They never touch the field: every step is
// reported, and the dialog decides what the field shows, so a typed number is
// never clamped to the range. Holding an arrow repeats and speeds up; the
// repeat pauses while the pointer is off the pressed arrow. A click puts the
// keyboard focus in the field.
class SpinArrows : public QWidget {
  Q_OBJECT

 public:
  explicit SpinArrows(QWidget* parent = nullptr);

  void SetRange(ControlRange range) { range_ = range; }
  ControlRange Range() const { return range_; }
  // The field the arrows sit in; Up and Down keys in it step as well.
  void SetBuddy(QWidget* buddy);
  QWidget* Buddy() const { return buddy_; }

  // The step while an arrow has been held this long.
  static int StepForHeldTime(qint64 heldMs);
  static constexpr int kRepeatDelayMs = 400;
  static constexpr int kRepeatIntervalMs = 60;

 signals:
  void stepped(int delta);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Repeat();
  void Stop();

  ControlRange range_;
  QPointer<QWidget> buddy_;
  int direction_ = 0;     // +1 up arrow held, -1 down arrow held, 0 none
  bool onArrow_ = false;  // the pointer is on the held arrow
  QElapsedTimer held_;
  QTimer repeat_;
};

// An area whose dialog paints it: the hue swatch, the picker's preview.
// With no painter set it paints nothing.
class OwnerDrawnArea : public QWidget {
  Q_OBJECT

 public:
  using Painter = std::function<void(QPainter& painter, const QRect& area)>;

  explicit OwnerDrawnArea(QWidget* parent = nullptr) : QWidget(parent) {}
  void SetPainter(Painter painter);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Painter painter_;
};

// Draws a list line's text with its tabs expanded to fixed stops.
class TabStopDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  TabStopDelegate(int tabStopPixels, QObject* parent)
      : QStyledItemDelegate(parent), tabStop_(tabStopPixels) {}
  int TabStopPixels() const { return tabStop_; }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  int tabStop_;
};

// Control id to widget, for the named controls of one built dialog.
using DialogControls = std::map<int, QWidget*>;

// Makes the template's controls as children of the dialog, sized, titled and
// captioned as a small tool window without a close box.
//
// A digit-only Edit takes digits alone, whichever way text comes in (keys,
// an input method, a paste, a drop); one whose spin reaches below zero also
// a number with a leading '-', which its spin may write.
//
// Widgets by kind: Label/CentredLabel QLabel, Edit QLineEdit, MultiLineEdit
// QTextEdit, Spin SpinArrows, Button/DefaultButton QPushButton, CheckBox
// QCheckBox, RadioButton QRadioButton, DropDownList QComboBox, ListBox
// QListView (the dialog sets its model; once a line is selected, the
// selection never goes empty), OwnerDrawn OwnerDrawnArea, GroupBox
// QGroupBox. Each named control's objectName is its id in decimal.
//
// Button 1 is connected to QDialog::accept() and button 2 to reject(); a
// dialog that checks its entries overrides accept(). Enter presses the
// default button and Esc rejects, as in any QDialog.
DialogControls BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate);

// The control with that id, cast to the widget its kind makes, or nullptr.
template <typename Widget>
Widget* ControlWidget(const DialogControls& controls, int id) {
  const auto it = controls.find(id);
  return it == controls.end() ? nullptr : qobject_cast<Widget*>(it->second);
}
