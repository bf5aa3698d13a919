/*
 * The hue picker: a list model with one row per hue record, a delegate painting each row as a
 * colour ramp over its number, and a dialog keeping the number field and grid selection in step.
 * Typing runs FollowField, which maps the number to a record and selects it. Selecting runs
 * FollowSelection, which writes that row's number back. The following_ flag stops each from
 * re-entering the other. OK checks the text through AcceptPickedHue and stores the result that
 * RunHuePicker returns.
 */
#include "dialogs/hue_picker.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "data/hues.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/dialog_support.h"
#include "resources/dialog_templates.h"

namespace {

// One line per record; the display text is its hue number.
class HueModel : public QAbstractListModel {
 public:
  HueModel(const HueTable& hues, HueNumbering numbering, QObject* parent)
      : QAbstractListModel(parent), hues_(hues), numbering_(numbering) {}

  int rowCount(const QModelIndex& parent) const override {
    // A flat list: only the root has rows, one per record.
    return parent.isValid() ? 0 : static_cast<int>(hues_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const HueRecord* record = Record(index);
    if (record == nullptr) {
      return {};
    }
    // The row index is the record index; the number shown depends on the numbering, so the same
    // row can show different numbers for gump and tile.
    const uint32_t number = HueNumberForRecord(numbering_, static_cast<uint32_t>(index.row()));
    if (role == Qt::DisplayRole) {
      return QString::number(number);
    }
    if (role == Qt::ToolTipRole) {
      const std::string tip = HueSwatchTip(number, record->name);
      return QString::fromLatin1(tip.data(), static_cast<qsizetype>(tip.size()));
    }
    return {};
  }

  const HueRecord* Record(const QModelIndex& index) const {
    // Invalid indices and records Find does not return both give null, which data, paint and
    // ShowName treat as empty.
    return index.isValid() ? hues_.Find(static_cast<uint32_t>(index.row())) : nullptr;
  }

 private:
  const HueTable& hues_;
  HueNumbering numbering_;
};

// A swatch: the record's 32 colours side by side from darkest entry to
// brightest, the hue number under them.
class SwatchDelegate : public QStyledItemDelegate {
 public:
  SwatchDelegate(const HueModel& model, QSize cell, QObject* parent)
      : QStyledItemDelegate(parent), model_(model), cell_(cell) {}

  QSize sizeHint(const QStyleOptionViewItem& /*option*/,
                 const QModelIndex& /*index*/) const override {
    return cell_;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const HueRecord* record = model_.Record(index);
    if (record == nullptr) {
      return;
    }
    painter->save();
    const QRect cell = option.rect;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    if (selected) {
      painter->fillRect(cell, option.palette.highlight());
    }
    const int textHeight = option.fontMetrics.height();
    // The ramp is inset 3 px on each side and leaves textHeight plus 3 px below it for the number.
    const QRect ramp = cell.adjusted(3, 3, -3, -(textHeight + 3));
    const auto colours = static_cast<int>(kHueRecordColours);
    for (int i = 0; i < colours; ++i) {
      // The strip edges come from integer division so the strips tile the ramp exactly. With width
      // 70 and 32 colours, strip 0 spans 0 to 2 and strip 15 spans 32 to 35.
      const int left = ramp.left() + ramp.width() * i / colours;
      const int right = ramp.left() + ramp.width() * (i + 1) / colours;
      const uint32_t rgb = WidenPixel(record->colours[static_cast<std::size_t>(i)]);
      painter->fillRect(QRect(left, ramp.top(), right - left, ramp.height()), QColor(rgb));
    }
    painter->setPen(option.palette.color(QPalette::WindowText));
    // Shrunk by one pixel because the pen draws one pixel past the right and bottom edges.
    painter->drawRect(ramp.adjusted(0, 0, -1, -1));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // The text row starts just under the ramp and spans the full cell width.
    const QRect text(cell.left(), ramp.bottom() + 1, cell.width(), textHeight + 2);
    painter->drawText(text, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    painter->restore();
  }

 private:
  const HueModel& model_;
  QSize cell_;
};

class HuePicker : public QDialog {
 public:
  HuePicker(QWidget* owner, DialogRunner& runner, const DialogTemplate& layout,
            const HueTable& hues, HueNumbering numbering, uint32_t current);

  uint32_t Result() const { return result_; }

 protected:
  void accept() override;

 private:
  // Selects the swatch the field's number names, or none.
  void FollowField();
  // Puts the picked swatch's number in the field.
  void FollowSelection();
  void ShowName(const QModelIndex& index);

  DialogRunner& runner_;
  const HueTable& hues_;
  HueNumbering numbering_;
  DialogControls controls_;
  QLineEdit& number_;
  QLabel& name_;
  QListView& grid_;
  HueModel* model_;
  bool following_ = false;  // one side is updating the other
  uint32_t result_ = 0;
};

HuePicker::HuePicker(QWidget* owner, DialogRunner& runner, const DialogTemplate& layout,
                     const HueTable& hues, HueNumbering numbering, uint32_t current)
    : QDialog(owner),
      runner_(runner),
      hues_(hues),
      numbering_(numbering),
      controls_(BuildDialog(*this, layout)),
      number_(RequiredControl<QLineEdit>(controls_, kIdHueNumber)),
      name_(RequiredControl<QLabel>(controls_, kIdHueName)),
      grid_(RequiredControl<QListView>(controls_, kIdHueGrid)),
      model_(new HueModel(hues, numbering, this)) {
  grid_.setModel(model_);
  // A gump image of hue 0 or 1 stays unhued, so records 0 and 1 would offer
  // a colour the client never shows.
  for (uint32_t record = 0;
       record < hues.size() && HueNumberForRecord(numbering, record) < kFirstHueNumber(numbering);
       ++record) {
    grid_.setRowHidden(static_cast<int>(record), true);
  }
  // The list box keeps a line selected once one is; here a number naming no
  // hue leaves no swatch selected.
  QItemSelectionModel* kept = grid_.selectionModel();
  // Swapped before the connects below, which attach to whatever selection model the grid then
  // holds. The old model has to be deleted here, since setSelectionModel leaves it alive.
  grid_.setSelectionModel(new QItemSelectionModel(model_, &grid_));
  delete kept;

  const QFontMetrics metrics(font());
  // Each cell is wide enough for five digits plus 10 px, but never narrower than 44 px. Its height
  // is one text line plus 22 px for the ramp and margins.
  const QSize cell(std::max(metrics.horizontalAdvance(QStringLiteral("00000")) + 10, 44),
                   metrics.height() + 22);
  grid_.setItemDelegate(new SwatchDelegate(*model_, cell, &grid_));
  grid_.setViewMode(QListView::IconMode);
  grid_.setFlow(QListView::LeftToRight);
  grid_.setWrapping(true);
  grid_.setResizeMode(QListView::Adjust);
  grid_.setMovement(QListView::Static);
  // A grid size equal to the cell, with zero spacing, packs the swatches without gaps.
  grid_.setGridSize(cell);
  grid_.setSpacing(0);

  connect(&number_, &QLineEdit::textChanged, this, [this] { FollowField(); });
  // Both signals are followed so keyboard moves and clicks each update the field; FollowSelection
  // reads the selection, not the signal's arguments.
  connect(grid_.selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { FollowSelection(); });
  connect(grid_.selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { FollowSelection(); });
  // A double click goes through the same check as OK rather than taking the row directly.
  connect(&grid_, &QListView::doubleClicked, this, [this] { accept(); });

  number_.setText(QString::number(current));
  // Called directly so the opening selection does not depend on setText having emitted
  // textChanged.
  FollowField();
}

void HuePicker::FollowField() {
  if (following_) {
    return;
  }
  following_ = true;
  // Text that does not parse, or names no record within hues_.size(), gives no record.
  const std::optional<uint32_t> record =
      RecordForHueNumber(numbering_, HuePickerOpening(FieldText(number_)), hues_.size());
  if (record) {
    const QModelIndex index = model_->index(static_cast<int>(*record));
    // This selection change would call FollowSelection, but following_ makes it return, so the
    // typed text is not rewritten.
    grid_.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    grid_.scrollTo(index, QAbstractItemView::PositionAtCenter);
    ShowName(index);
  } else {
    grid_.selectionModel()->clearSelection();
    // NoUpdate drops the current index without selecting anything, so no swatch stays selected.
    grid_.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    ShowName(QModelIndex());
  }
  following_ = false;
}

void HuePicker::FollowSelection() {
  if (following_) {
    return;
  }
  const QModelIndexList picked = grid_.selectionModel()->selectedIndexes();
  // An empty selection, as after clearSelection, leaves the typed text alone.
  if (picked.isEmpty()) {
    return;
  }
  following_ = true;
  // The display text is the hue number, so the field gets the number in this picker's numbering.
  number_.setText(picked.front().data(Qt::DisplayRole).toString());
  ShowName(picked.front());
  following_ = false;
}

void HuePicker::ShowName(const QModelIndex& index) {
  const HueRecord* record = model_->Record(index);
  name_.setText(record != nullptr ? QString::fromLatin1(record->name.data(),
                                                        static_cast<qsizetype>(record->name.size()))
                                  : QString());
}

void HuePicker::accept() {
  std::optional<DialogMessage> refusal;
  // When no hue comes back, AcceptPickedHue has filled refusal, and the dialog stays open showing
  // it.
  const std::optional<uint32_t> hue =
      AcceptPickedHue(numbering_, FieldText(number_), hues_.size(), refusal);
  if (!hue) {
    ShowRefusal(runner_, *this, *refusal);
    return;
  }
  result_ = *hue;
  QDialog::accept();
}

}  // namespace

std::optional<uint32_t> RunHuePicker(QWidget* owner, DialogRunner& runner, const HueTable& hues,
                                     HueNumbering numbering, uint32_t current) {
  // A missing template has already been reported and is treated like Cancel.
  const DialogTemplate* layout = FindTemplateOrReport(runner, owner, DialogHuePicker);
  if (layout == nullptr) {
    return std::nullopt;
  }
  HuePicker picker(owner, runner, *layout, hues, numbering, current);
  if (runner.Exec(picker) != QDialog::Accepted) {
    return std::nullopt;
  }
  return picker.Result();
}
