/*
 * Turns a DialogTemplate into Qt widgets on a QDialog. BuildDialog sets the template's font,
 * measures the dialog base units from it and converts every rectangle from dialog units to pixels.
 * It then builds each control in template order with MakeWidget, places it, adds radios to groups,
 * applies the disabled and hidden flags, and records named controls by id. Once all are built, it
 * moves group boxes to the back, wires OK and Cancel, chains the tab order and gives label
 * mnemonics their buddies. SpinArrows attaches to the field built just before it and emits signed
 * steps from clicks, held repeats and Up/Down keys; whoever connects to stepped applies them.
 */
#include "resources/template_builder.h"

#include <qdrawutil.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <QTextOption>
#include <QValidator>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  // The product is taken in 64 bits so that a * b cannot overflow. For example, MulDiv(10, 7, 4)
  // gives (70 + 2) / 4 = 18, rounding 17.5 up, and MulDiv(-10, 7, 4) gives -18. The caller must
  // pass a nonzero `c`.
  const int64_t product = static_cast<int64_t>(a) * b;
  const int64_t half = c / 2;
  const int64_t result = product >= 0 ? (product + half) / c : -((-product + half) / c);
  return static_cast<int>(result);
}

QString FromView(std::string_view text) {
  // A string_view need not end in a null, so the size is passed explicitly. The bytes are read as
  // UTF-8.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// True when the text holds a mnemonic, a single '&' before a character.
bool HasMnemonic(const QString& text) {
  // Stopping at i + 1 means a trailing lone '&' is no mnemonic. A "&&" pair is skipped as a whole,
  // so in "A&&&B" the third '&' is the one that marks B.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'&') {
      if (text[i + 1] != u'&') {
        return true;
      }
      ++i;
    }
  }
  return false;
}

// A label without a buddy shows its ampersands literally in Qt; the platform
// shows "&&" as one '&'.
QString WithoutDoubledAmpersands(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
  return shown;
}

// Lets through only digit keys, editing keys and shortcuts; text set by the
// program (a negative coordinate) is not affected.
class DigitKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true swallows the key. Keys with Ctrl, Alt or Meta pass, so paste shortcuts and
  // mnemonics still work, and the pasted text then meets DigitsOnly. Keys with no text or no
  // printable text, such as arrows or Backspace, pass too. A typed '-' is refused even on a signed
  // field.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) {
      return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
      return false;
    }
    const QString text = key->text();
    for (const QChar c : text) {
      if (c.isPrint() && (c < u'0' || c > u'9')) {
        return true;
      }
    }
    return false;
  }
};

// The shape of a digit-only field's text, however the text arrives: keys
// (DigitKeyFilter has already refused any other), an input method, a paste
// or a drop. A field whose spin reaches below zero may show a negative
// number, and a negative number is all it may hold besides digits.
class DigitsOnly : public QValidator {
 public:
  DigitsOnly(bool allowSign, QObject* parent) : QValidator(parent), allowSign_(allowSign) {}

  // Only Acceptable or Invalid is returned. An empty field, and a lone "-" when a sign is allowed,
  // both count as Acceptable. "--5" is Invalid, because the second '-' is not a digit.
  // QLineEdit::setText does not pass through the validator, so a template's initial text is not
  // checked.
  State validate(QString& input, int& /*position*/) const override {
    QStringView digits(input);
    if (allowSign_ && digits.startsWith(u'-')) {
      digits = digits.mid(1);
    }
    for (const QChar c : digits) {
      if (c < u'0' || c > u'9') {
        return Invalid;
      }
    }
    return Acceptable;
  }

 private:
  bool allowSign_;
};

// The platform's group box: the frame's top edge runs through the middle of
// the title, so the fields can sit close under it. Qt's styles put the
// title above the frame, which would cut through the first row.
class GroupFrame : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  // The whole control is painted here, without the base class, so the style's own frame and title
  // never appear. The frame starts half a text line down, so its top edge passes behind the middle
  // of the title.
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // An etched line, as the platform draws it; the styles' group box frame
    // makes room for a title above itself.
    qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true);
    if (title().isEmpty()) {
      return;
    }
    // The title starts one average character width in. For example, an average width of 6 gives a
    // gap of 2 pixels on each side, which is filled with the window colour to blank the line
    // behind the text.
    const int indent = metrics.averageCharWidth();
    const int gap = std::max(1, indent / 3);
    const QRect text(indent, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(text.adjusted(-gap, 0, gap, 0), palette().window());
    // TextShowMnemonic underlines the letter after '&' instead of showing the ampersand.
    style()->drawItemText(&painter, text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                          palette(), isEnabled(), title(), QPalette::WindowText);
  }
};

QWidget* MakeLabel(const DialogControl& control, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Plain text keeps characters such as '<' from being read as markup. Word wrap lets long text
  // wrap inside the template's fixed rectangle.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  const Qt::Alignment horizontal =
      control.kind == ControlKind::CentredLabel ? Qt::AlignHCenter : Qt::AlignLeft;
  label->setAlignment(horizontal | Qt::AlignTop);
  const QString text = FromView(control.text);
  // A mnemonic keeps its ampersands until the buddy is known.
  label->setText(HasMnemonic(text) ? text : WithoutDoubledAmpersands(text));
  return label;
}

// `signedSpin`: the spin attached to the field reaches below zero, so the
// field may show a negative number.
QWidget* MakeEdit(const DialogControl& control, QWidget* parent, QObject* digitFilter,
                  bool signedSpin) {
  auto* edit = new QLineEdit(parent);
  // When both alignment flags are set, right alignment wins over centring.
  edit->setFrame(control.Has(FlagBorder));
  edit->setReadOnly(control.Has(FlagReadOnly));
  Qt::Alignment alignment = Qt::AlignLeft;
  if (control.Has(FlagRightAligned)) {
    alignment = Qt::AlignRight;
  } else if (control.Has(FlagCentred)) {
    alignment = Qt::AlignHCenter;
  }
  edit->setAlignment(alignment | Qt::AlignVCenter);
  // One key filter is shared by all the dialog's digit fields. Each field owns its own validator,
  // which is signed only when `signedSpin` is true.
  if (control.Has(FlagDigitsOnly)) {
    edit->installEventFilter(digitFilter);
    edit->setValidator(new DigitsOnly(signedSpin, edit));
  }
  edit->setText(FromView(control.text));
  return edit;
}

QWidget* MakeMultiLineEdit(const DialogControl& control, QWidget* parent) {
  auto* edit = new QTextEdit(parent);
  // Pasted text arrives as plain text, and Tab moves the focus instead of typing a tab character.
  edit->setAcceptRichText(false);
  edit->setTabChangesFocus(true);
  if (!control.Has(FlagBorder)) {
    edit->setFrameShape(QFrame::NoFrame);
  }
  edit->setVerticalScrollBarPolicy(control.Has(FlagVScroll) ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The alignment and wrapping are set on the document's default option before the text is set, so
  // the initial text takes them. WrapAtWordBoundaryOrAnywhere also breaks words longer than a
  // line.
  QTextOption option = edit->document()->defaultTextOption();
  option.setAlignment(control.Has(FlagCentred) ? Qt::AlignHCenter : Qt::AlignLeft);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  edit->document()->setDefaultTextOption(option);
  edit->setPlainText(FromView(control.text));
  if (control.Has(FlagReadOnly)) {
    edit->setReadOnly(true);
    // Still a tab stop, scrolled with the keyboard.
    edit->setFocusPolicy(Qt::StrongFocus);
  }
  return edit;
}

// A list box's selection: once a line is selected, no gesture (Ctrl+click or
// Ctrl+Space on it, a click past the last line) leaves none selected.
class KeptSelection : public QItemSelectionModel {
 public:
  using QItemSelectionModel::QItemSelectionModel;
  using QItemSelectionModel::select;

  void select(const QItemSelection& selection, SelectionFlags command) override {
    if (hasSelection()) {
      QItemSelection after = this->selection();
      if (command & Clear) {
        after.clear();
      }
      for (const SelectionFlag change : {Select, Deselect, Toggle}) {
        if (command & change) {
          after.merge(selection, change);
        }
      }
      if (after.isEmpty()) {
        return;
      }
    }
    QItemSelectionModel::select(selection, command);
  }
};

class ListBox : public QListView {
 public:
  using QListView::QListView;

  // QListView::setModel makes a default selection model first. It is replaced with a KeptSelection
  // on the same model, and the old one is deleted only after the swap, because setSelectionModel
  // does not delete the model it replaces.
  void setModel(QAbstractItemModel* model) override {
    QListView::setModel(model);
    QItemSelectionModel* made = selectionModel();
    setSelectionModel(new KeptSelection(model, this));
    delete made;
  }
};

// A single selection and no editing. With FlagTabStops, tab stops fall every kListTabStop units
// converted to pixels; at base x 6, that is MulDiv(32, 6, 4) = 48 pixels.
QWidget* MakeListBox(const DialogControl& control, QWidget* parent, DialogBaseUnits units) {
  auto* list = new ListBox(parent);
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(control.Has(FlagVScroll) ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
  if (!control.Has(FlagBorder)) {
    list->setFrameShape(QFrame::NoFrame);
  }
  if (control.Has(FlagTabStops)) {
    list->setItemDelegate(new TabStopDelegate(HorizontalUnitsToPixels(kListTabStop, units), list));
  }
  return list;
}

// `next`: the control after this one in template order, or nullptr.
QWidget* MakeWidget(const DialogControl& control, const DialogControl* next, QDialog& dialog,
                    DialogBaseUnits units, QObject* digitFilter) {
  const QString text = FromView(control.text);
  switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::CentredLabel:
      return MakeLabel(control, &dialog);
    case ControlKind::Edit:
      // The field is signed when the next control is a spin whose low bound is below zero, because
      // BuildDialog attaches each spin to the control built just before it. A spin range of -10 to
      // 10, for example, lets the field accept a leading '-'.
      return MakeEdit(control, &dialog, digitFilter,
                      next != nullptr && next->kind == ControlKind::Spin && next->range.low < 0);
    case ControlKind::MultiLineEdit:
      return MakeMultiLineEdit(control, &dialog);
    case ControlKind::Spin: {
      // Only the range is set here; AttachSpin places the spin and links it to its field later.
      auto* spin = new SpinArrows(&dialog);
      spin->SetRange(control.range);
      return spin;
    }
    case ControlKind::Button:
    case ControlKind::DefaultButton: {
      auto* button = new QPushButton(text, &dialog);
      button->setDefault(control.kind == ControlKind::DefaultButton);
      button->setFlat(control.Has(FlagFlat));
      return button;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(text, &dialog);
      if (control.Has(FlagTextLeft)) {
        // A right-to-left layout puts the box to the right of its text.
        box->setLayoutDirection(Qt::RightToLeft);
      }
      return box;
    }
    case ControlKind::RadioButton:
      return new QRadioButton(text, &dialog);
    case ControlKind::DropDownList: {
      // Not editable and with no items; the items are added to it after the dialog is built.
      auto* combo = new QComboBox(&dialog);
      combo->setEditable(false);
      return combo;
    }
    case ControlKind::ListBox:
      return MakeListBox(control, &dialog, units);
    case ControlKind::OwnerDrawn:
      return new OwnerDrawnArea(&dialog);
    case ControlKind::GroupBox: {
      auto* box = new GroupFrame(text, &dialog);
      // Only a frame: clicks fall through to the fields inside it.
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      box->setFocusPolicy(Qt::NoFocus);
      return box;
    }
  }
  // Reached only for a kind outside the enumerators. A bare widget is still returned, so every
  // template control has a widget and BuildDialog's list stays in step with the template.
  return new QWidget(&dialog);
}

// The closed box is as tall as the style makes it; the rest of the template's
// height is the dropped list.
void PlaceDropDownList(QComboBox& combo, const QRect& pixels) {
  // For example, a template height of 100 pixels with a size hint of 22 and 16-pixel lines gives a
  // 22-pixel box and (100 - 22) / 16 = 4 visible items. The box is never taller than the template
  // allows, and at least one item is always visible.
  const int closedHeight = std::min(pixels.height(), combo.sizeHint().height());
  combo.setGeometry(pixels.x(), pixels.y(), pixels.width(), closedHeight);
  const int lineHeight = std::max(1, QFontMetrics(combo.font()).height());
  combo.setMaxVisibleItems(std::max(1, (pixels.height() - closedHeight) / lineHeight));
}

// The spin sits inside the right end of its field, as tall as the field,
// and the field narrows by the spin's width.
void AttachSpin(SpinArrows& spin, QWidget& field, int spinWidth) {
  // The field must already be placed. For a field at x 0 that is 80 wide and a 12-wide spin, the
  // spin sits at x 68 and the field narrows to 68. The spin's width is capped at the field's
  // width, so the field never ends up with a negative width.
  const QRect f = field.geometry();
  const int width = std::min(spinWidth, f.width());
  spin.setGeometry(f.x() + f.width() - width, f.y(), width, f.height());
  field.resize(f.width() - width, f.height());
  spin.SetBuddy(&field);
}

}  // namespace

DialogBaseUnits ComputeDialogBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The 52 letters divided by 26 give twice the average width, and the + 1 then / 2 rounds it. For
  // example, 312 pixels gives 312 / 26 = 12, then 13 / 2 = 6. The y unit is the full line height.
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return DialogBaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

int HorizontalUnitsToPixels(int units, DialogBaseUnits base) {
  // A horizontal unit is a quarter of base x. For example, 50 units at base x 6 is MulDiv(50, 6,
  // 4) = 75 pixels.
  return MulDiv(units, base.x, 4);
}

int VerticalUnitsToPixels(int units, DialogBaseUnits base) {
  // A vertical unit is an eighth of base y. For example, 14 units at base y 13 is (182 + 4) / 8 =
  // 23 pixels.
  return MulDiv(units, base.y, 8);
}

QRect DialogRectToPixels(const DialogRect& rect, DialogBaseUnits units) {
  // Each value is converted and rounded on its own, so the right edge is the rounded left plus the
  // rounded width. That can be one pixel off from converting left + width in one step.
  return QRect(HorizontalUnitsToPixels(rect.left, units), VerticalUnitsToPixels(rect.top, units),
               HorizontalUnitsToPixels(rect.width, units),
               VerticalUnitsToPixels(rect.height, units));
}

QFont DialogFont(const DialogTemplate& dialog) {
  QFont font(FromView(dialog.fontName));
  font.setPointSize(dialog.pointSize);
  // The sans-serif hint lets Qt fall back to a sans-serif family when the named font is missing.
  font.setStyleHint(QFont::SansSerif);
  return font;
}

DialogControls BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate) {
  dialog.setWindowTitle(FromView(dialogTemplate.title));
  // A tool window whose title bar has no close, minimise or maximise buttons. The font is set
  // before the base units are measured, because every pixel size that follows depends on it.
  dialog.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dialog.setFont(DialogFont(dialogTemplate));
  const DialogBaseUnits units = ComputeDialogBaseUnits(dialog.font());
  dialog.setFixedSize(HorizontalUnitsToPixels(dialogTemplate.width, units),
                      VerticalUnitsToPixels(dialogTemplate.height, units));

  auto* digitFilter = new DigitKeyFilter(&dialog);
  DialogControls controls;
  std::vector<QWidget*> built;
  built.reserve(dialogTemplate.controls.size());
  QButtonGroup* radioGroup = nullptr;

  const std::vector<DialogControl>& all = dialogTemplate.controls;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const DialogControl& control = all[i];
    QWidget* widget =
        MakeWidget(control, i + 1 < all.size() ? &all[i + 1] : nullptr, dialog, units, digitFilter);
    const QRect pixels = DialogRectToPixels(control.rect, units);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      PlaceDropDownList(*combo, pixels);
    } else if (auto* spin = qobject_cast<SpinArrows*>(widget); spin && !built.empty()) {
      AttachSpin(*spin, *built.back(), pixels.width());
    } else {
      widget->setGeometry(pixels);
    }

    // FlagGroupStart ends the running group. Every radio after it, up to the next such flag, joins
    // one exclusive QButtonGroup, even when other controls come between them.
    if (control.Has(FlagGroupStart)) {
      radioGroup = nullptr;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
      if (radioGroup == nullptr) {
        radioGroup = new QButtonGroup(&dialog);
      }
      radioGroup->addButton(radio);
    }

    if (control.Has(FlagDisabled)) {
      widget->setEnabled(false);
    }
    if (control.Has(FlagHidden)) {
      widget->setHidden(true);
    }
    // With a repeated id in one template, the later widget replaces the earlier one in the
    // returned map.
    if (control.id != kUnnamedControl) {
      widget->setObjectName(QString::number(control.id));
      controls[control.id] = widget;
    }
    // Unnamed controls are kept here too, so built[i] always matches the template's control i in
    // the loops below.
    built.push_back(widget);
  }

  // Group boxes were made after their fields; keep them behind.
  for (QWidget* widget : built) {
    if (qobject_cast<QGroupBox*>(widget)) {
      widget->lower();
    }
  }

  // Connected only when the control with that id exists and is a push button; otherwise nothing
  // happens.
  if (auto* ok = ControlWidget<QPushButton>(controls, kIdOk)) {
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  }
  if (auto* cancel = ControlWidget<QPushButton>(controls, kIdCancel)) {
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  }

  std::vector<QWidget*> tabStops;
  QWidget* firstFocus = nullptr;
  for (std::size_t i = 0; i < built.size(); ++i) {
    QWidget* widget = built[i];
    // Widgets that never take Tab focus, such as labels, group boxes and spins, are left out.
    // Hidden and disabled widgets stay in the chain, so they take their place once shown or
    // enabled, but they cannot take the first focus.
    if ((widget->focusPolicy() & Qt::TabFocus) == 0) {
      continue;
    }
    tabStops.push_back(widget);
    const DialogControl& control = dialogTemplate.controls[i];
    if (firstFocus == nullptr && !control.Has(FlagHidden) && !control.Has(FlagDisabled)) {
      firstFocus = widget;
    }
  }
  for (std::size_t i = 1; i < tabStops.size(); ++i) {
    QWidget::setTabOrder(tabStops[i - 1], tabStops[i]);
  }
  if (firstFocus != nullptr) {
    // If the window is not yet active, Qt gives the focus to this widget when the window becomes
    // active.
    firstFocus->setFocus(Qt::OtherFocusReason);
  }

  // A label's mnemonic moves the focus to the next control that takes it.
  for (std::size_t i = 0; i < built.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(built[i]);
    if (label == nullptr || !HasMnemonic(FromView(dialogTemplate.controls[i].text))) {
      continue;
    }
    // The buddy is the first later control that takes Tab focus, even if it is hidden or disabled.
    // For example, an "&X:" label followed by the X field and its spin gets the field, because the
    // spin takes no focus.
    const auto next = std::find_if(built.begin() + static_cast<std::ptrdiff_t>(i) + 1, built.end(),
                                   [](QWidget* w) { return (w->focusPolicy() & Qt::TabFocus); });
    if (next != built.end()) {
      label->setBuddy(*next);
    } else {
      // When no later control takes focus, the label's doubled ampersands are collapsed, as
      // MakeLabel does for text without a mnemonic.
      label->setText(WithoutDoubledAmpersands(label->text()));
    }
  }
  return controls;
}

SpinArrows::SpinArrows(QWidget* parent) : QWidget(parent) {
  // The arrows never take the keyboard, and the repeat timer is connected once, for the widget's
  // whole life.
  setFocusPolicy(Qt::NoFocus);
  connect(&repeat_, &QTimer::timeout, this, &SpinArrows::Repeat);
}

int SpinArrows::StepForHeldTime(qint64 heldMs) {
  // The platform's own acceleration: 1 at first, 5 after two seconds, 20 after five.
  if (heldMs < 2000) {
    return 1;
  }
  return heldMs < 5000 ? 5 : 20;
}

void SpinArrows::SetBuddy(QWidget* buddy) {
  // The filter is removed from the previous buddy, so only the current one forwards Up and Down.
  // Passing nullptr just detaches.
  if (buddy_ != nullptr) {
    buddy_->removeEventFilter(this);
  }
  buddy_ = buddy;
  if (buddy_ != nullptr) {
    buddy_->installEventFilter(this);
  }
}

void SpinArrows::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The upper half steps up (+1) and the lower half steps down (-1). With an odd height, the lower
  // half gets the extra pixel: a height of 21 gives 10 and 11. This split matches the press test.
  const int upHeight = height() / 2;
  const QRect halves[2] = {QRect(0, 0, width(), upHeight),
                           QRect(0, upHeight, width(), height() - upHeight)};
  for (int i = 0; i < 2; ++i) {
    const int direction = i == 0 ? 1 : -1;
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = halves[i];
    // An arrow looks pressed only while it is the pressed one and the pointer is still on it.
    option.state |=
        direction_ == direction && onArrow_ ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
    QStyleOption arrow = option;
    arrow.rect = halves[i].adjusted(2, 1, -2, -1);
    style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                           &arrow, &painter, this);
  }
}

void SpinArrows::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    // An ignored press passes on to the parent.
    event->ignore();
    return;
  }
  direction_ = event->position().y() < height() / 2 ? 1 : -1;
  onArrow_ = true;
  // As the platform's arrows do: the keyboard goes to the field, where Up and
  // Down carry on stepping.
  if (buddy_ != nullptr && buddy_->isEnabled()) {
    buddy_->setFocus(Qt::MouseFocusReason);
  }
  // One step is emitted at once. The timer's first wait is kRepeatDelayMs, and Repeat then
  // shortens it. held_ keeps counting from the press for the acceleration.
  held_.start();
  repeat_.start(kRepeatDelayMs);
  update();
  emit stepped(direction_);
}

void SpinArrows::mouseMoveEvent(QMouseEvent* event) {
  // direction_ is 0 whenever no press is in progress, so a stray move does nothing.
  if (direction_ == 0) {
    return;
  }
  // Off the pressed arrow the repeat pauses, and takes up again on return.
  const QPointF at = event->position();
  const bool inside = rect().contains(at.toPoint());
  const int under = at.y() < height() / 2 ? 1 : -1;
  const bool onArrow = inside && under == direction_;
  if (onArrow != onArrow_) {
    onArrow_ = onArrow;
    update();
  }
}

void SpinArrows::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    Stop();
  }
}

void SpinArrows::changeEvent(QEvent* event) {
  // Disabling or hiding the spin in the middle of a press stops the repeat, so no more steps come
  // from it.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) {
    Stop();
  }
  QWidget::changeEvent(event);
}

void SpinArrows::hideEvent(QHideEvent* event) {
  Stop();
  QWidget::hideEvent(event);
}

bool SpinArrows::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only plain or keypad Up/Down keys count, and only while the spin is enabled. The key is
    // eaten so the field does not move its cursor. Each press, auto-repeats included, steps by
    // exactly 1, without acceleration.
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        emit stepped(key->key() == Qt::Key_Up ? 1 : -1);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SpinArrows::Repeat() {
  if (direction_ == 0) {
    Stop();
    return;
  }
  // While the pointer is off the arrow, the timer keeps running but emits nothing. Since held_ is
  // not reset, the return resumes at the rate for the total time held: after 3 seconds held, with
  // 1 of them off the arrow, each step is 5.
  repeat_.setInterval(kRepeatIntervalMs);
  if (onArrow_) {
    emit stepped(direction_ * StepForHeldTime(held_.elapsed()));
  }
}

void SpinArrows::Stop() {
  repeat_.stop();
  // Redraws only when a press was in progress, so the sunken arrow goes back to raised.
  if (direction_ != 0) {
    direction_ = 0;
    update();
  }
}

void OwnerDrawnArea::SetPainter(Painter painter) {
  // Replacing the callback schedules a repaint; an empty callback leaves the area unpainted.
  painter_ = std::move(painter);
  update();
}

void OwnerDrawnArea::paintEvent(QPaintEvent* /*event*/) {
  if (!painter_) {
    return;
  }
  QPainter painter(this);
  painter_(painter, rect());
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  // The item is drawn by the style with its text cleared, which draws the background, selection
  // and focus. The text is then drawn here with tab stops every tabStop_ pixels; at 48, "Red\t12"
  // puts 12 at 48 pixels from the left of the text area.
  initStyleOption(&item, index);
  const QString text = item.text;
  item.text.clear();
  const QWidget* widget = item.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

  item.text = text;
  // The text is put back before asking for the text rectangle, so the rectangle is worked out for
  // the real text.
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
  // A disabled item uses the Disabled group; otherwise the group is Normal when its window is
  // active and Inactive when not. Selected lines use HighlightedText.
  QPalette::ColorGroup group = QPalette::Disabled;
  if (item.state & QStyle::State_Enabled) {
    group = (item.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
  }
  const bool selected = (item.state & QStyle::State_Selected) != 0;
  QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
  layout.setWrapMode(QTextOption::NoWrap);
  layout.setTabStopDistance(tabStop_);
  // The save and restore keep this item's font and pen from carrying over to the next item
  // painted.
  painter->save();
  painter->setFont(item.font);
  painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(QRectF(textRect), text, layout);
  painter->restore();
}
