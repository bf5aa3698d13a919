/*
 * Keeps a copy of each page item's shown fields in a Row, in reverse order with the top layer
 * first, so row r shows item count - 1 - r (ItemAt and RowOf). Show compares those copies with the
 * page and rebuilds them only when something differs. It sends dataChanged when the row count is
 * unchanged and resets the model otherwise. A drag carries the items' page indexes as numbers
 * separated by spaces. A drop turns the target row into a page position and emits ItemsDropped
 * later, through the event queue, leaving the page itself to the window. ElementList places the
 * model in a tree view, copies the page's selection into it while following_ is set, and reports
 * the user's own selections as sorted page indexes.
 */
#include "shell/element_list.h"

#include <algorithm>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTreeView>

#include "dialogs/dialog_support.h"

namespace {

// The rows a drag carries: the page indexes of their items.
constexpr char kRowsMimeType[] = "application/x-morvane-element-rows";

// A kind not listed here shows the word "Item" and its numeric value, so an unexpected type still
// gets a readable row.
QString KindName(ItemType type) {
  switch (type) {
    case ItemGumpPic:
      return QStringLiteral("Gump Image");
    case ItemResizePic:
      return QStringLiteral("Resize Image");
    case ItemTilePic:
      return QStringLiteral("Tile Image");
    case ItemText:
      return QStringLiteral("Text");
    case ItemSizedText:
      return QStringLiteral("Sized Text");
    case ItemPushButton:
      return QStringLiteral("Button");
    case ItemPageButton:
      return QStringLiteral("Page Button");
    case ItemTiledPic:
      return QStringLiteral("Tiled Image");
    case ItemAlphaRegion:
      return QStringLiteral("Alpha Region");
    case ItemCheckbox:
      return QStringLiteral("Check Box");
    case ItemRadio:
      return QStringLiteral("Radio Button");
    case ItemTextEntry:
      return QStringLiteral("Text Entry");
    case ItemHtml:
      return QStringLiteral("HTML");
    case ItemLocalizedHtml:
      return QStringLiteral("Localized HTML");
    default:
      return QStringLiteral("Item %1").arg(static_cast<int>(type));
  }
}

// Kinds without an image, whose id cell stays empty.
bool HasNoImage(ItemType type) {
  // These kinds leave column 1 blank even though each Row still carries an imageId.
  return type == ItemText || type == ItemSizedText || type == ItemAlphaRegion ||
         type == ItemTextEntry || type == ItemHtml || type == ItemLocalizedHtml;
}

// A tile image's partial hue is told apart from its hue number.
QString HueText(ItemType type, int32_t hue) {
  // Only tile images read the flag: it is masked out of the number and named as "partial" instead,
  // so the hue number shown is never inflated by the flag bit.
  if (type == ItemTilePic && (hue & kPartialHueFlag) != 0) {
    return QStringLiteral("hue %1, partial").arg(hue & ~kPartialHueFlag);
  }
  return QStringLiteral("hue %1").arg(hue);
}

}  // namespace

// Compares only the fields a Row keeps, so a change elsewhere in an item, such as its position or
// its selection, does not count as a difference and leaves the rows as they are.
bool ElementListModel::Shows(const Row& row, const GumpItem& item) {
  return row.type == item.type && row.imageId == item.imageId && row.param == item.param &&
         row.text == item.text && row.name == item.name && row.hue == item.hue &&
         row.ident == item.ident && row.group == item.group && row.cliloc == item.cliloc;
}

// Called after every picture the view shows, so the usual case, nothing to
// change, only compares.
bool ElementListModel::Show(const GumpPage* page) {
  // A null page counts as zero items, which empties the list.
  const uint32_t count = page != nullptr ? page->size() : 0;
  if (count == rows_.size()) {
    bool same = true;
    for (uint32_t row = 0; row < count && same; ++row) {
      // Row r is checked against item count - 1 - r; with 3 items, row 0 is compared with item 2
      // and row 2 with item 0.
      same = Shows(rows_[row], (*page)[count - 1 - row]);
    }
    if (same) {
      return false;
    }
  }
  std::vector<Row> rows;
  rows.reserve(count);
  // Counts down with i-- > 0 so the unsigned index never wraps; with a count of 0 the body never
  // runs.
  for (uint32_t i = count; i-- > 0;) {
    const GumpItem& item = (*page)[i];
    rows.push_back({item.type, item.imageId, item.param, item.text, item.name, item.hue, item.ident,
                    item.group, item.cliloc});
  }
  // Both sizes are nonzero here, because two empty lists already compared equal above. With the
  // same count, rows keep their indexes, so dataChanged over every cell keeps the view's
  // selection; a different count needs a full reset.
  if (rows.size() == rows_.size()) {
    rows_ = std::move(rows);
    emit dataChanged(index(0, 0), index(RowCount() - 1, columnCount() - 1));
  } else {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  return true;
}

int ElementListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RowCount();
}

int ElementListModel::columnCount(const QModelIndex& parent) const {
  // A flat table: three columns at the top level and no children under any index.
  return parent.isValid() ? 0 : 3;
}

QVariant ElementListModel::data(const QModelIndex& index, int role) const {
  // Only the display role carries a value, and a stale index past the rows yields an empty variant
  // rather than reading outside rows_.
  if (!index.isValid() || index.row() >= RowCount() || role != Qt::DisplayRole) {
    return {};
  }
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case 0:
      return KindName(row.type);
    case 1:
      return HasNoImage(row.type) ? QString() : QString::number(row.imageId);
    default:
      break;
  }
  // The third column depends on the kind; for example, a page button with param 3 shows "page 3",
  // and a radio button in group 2 with switch 5 shows "group 2, switch 5".
  switch (row.type) {
    case ItemText:
    case ItemSizedText:
      return ShownText(row.text);
    case ItemPushButton:
      return ShownText(row.name);
    case ItemPageButton:
      return QStringLiteral("page %1").arg(row.param);
    case ItemGumpPic:
    case ItemTilePic:
      // A hue of 0 leaves the cell empty.
      return row.hue != 0 ? HueText(row.type, row.hue) : QString();
    case ItemCheckbox:
      return QStringLiteral("switch %1").arg(row.ident);
    case ItemRadio:
      return QStringLiteral("group %1, switch %2")
          .arg(QString::number(row.group), QString::number(row.ident));
    case ItemTextEntry:
      return QStringLiteral("entry %1: %2").arg(QString::number(row.ident), ShownText(row.text));
    case ItemHtml:
      return ShownText(row.text);
    case ItemLocalizedHtml:
      return QStringLiteral("cliloc %1").arg(row.cliloc);
    default:
      return QString();
  }
}

QVariant ElementListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return {};
  }
  switch (section) {
    case 0:
      return QStringLiteral("Kind");
    case 1:
      return QStringLiteral("Id");
    default:
      return QStringLiteral("Text");
  }
}

Qt::ItemFlags ElementListModel::flags(const QModelIndex& index) const {
  // Rows are dropped between rows, never onto one.
  if (!index.isValid()) {
    return Qt::ItemIsDropEnabled;
  }
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

Qt::DropActions ElementListModel::supportedDragActions() const {
  return Qt::MoveAction;
}

Qt::DropActions ElementListModel::supportedDropActions() const {
  return Qt::MoveAction;
}

QStringList ElementListModel::mimeTypes() const {
  return {QString::fromLatin1(kRowsMimeType)};
}

// Each selected row arrives once per column, so sorting and removing duplicates leaves each item
// once. For example, rows 0 and 2 of 5 give items 4 and 2, written as "2 4 ".
QMimeData* ElementListModel::mimeData(const QModelIndexList& indexes) const {
  std::vector<uint32_t> items;
  for (const QModelIndex& index : indexes) {
    if (index.isValid()) {
      items.push_back(ItemAt(index.row()));
    }
  }
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  QByteArray bytes;
  for (const uint32_t item : items) {
    bytes += QByteArray::number(item) + ' ';
  }
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kRowsMimeType), bytes);
  return mime;
}

bool ElementListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                       const QModelIndex& parent) const {
  return data != nullptr && action == Qt::MoveAction && !parent.isValid() &&
         data->hasFormat(QString::fromLatin1(kRowsMimeType));
}

bool ElementListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                    int column, const QModelIndex& parent) {
  if (!canDropMimeData(data, action, row, column, parent)) {
    return false;
  }
  std::vector<uint32_t> items;
  // The trailing space leaves an empty last word; toUInt fails on it, so it is dropped along with
  // anything else that is not a number.
  const QList<QByteArray> words = data->data(QString::fromLatin1(kRowsMimeType)).split(' ');
  for (const QByteArray& word : words) {
    bool number = false;
    const uint32_t item = word.toUInt(&number);
    if (number) {
      items.push_back(item);
    }
  }
  // A drop past the last row goes to the bottom layer.
  const int count = RowCount();
  // Rows count from the top while positions count from the bottom. With 5 rows, a drop before row
  // 2 gives position 3, between item 2 (row 2) and item 3 (row 1). Row 0 gives position 5, the
  // top; row -1 or 5 gives 0.
  const uint32_t position = row < 0 || row > count ? 0U : static_cast<uint32_t>(count - row);
  // The page changes once the view has finished the drag it is in.
  QMetaObject::invokeMethod(
      this, [this, items, position] { emit ItemsDropped(items, position); }, Qt::QueuedConnection);
  return true;
}

ElementList::ElementList(QWidget* parent) : QDockWidget(QStringLiteral("Elements"), parent) {
  setObjectName(QStringLiteral("elementList"));
  model_ = new ElementListModel(this);
  view_ = new QTreeView(this);
  view_->setModel(model_);
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setAllColumnsShowFocus(true);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setDragEnabled(true);
  view_->setAcceptDrops(true);
  view_->setDropIndicatorShown(true);
  view_->setDragDropMode(QAbstractItemView::DragDrop);
  // With overwrite mode off, the view reports drops between rows, which matches flags allowing
  // drops only on the invalid root index.
  view_->setDragDropOverwriteMode(false);
  view_->setDefaultDropAction(Qt::MoveAction);
  // The kind and the id are short; the text takes what is left.
  view_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  view_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  view_->header()->setStretchLastSection(true);
  setWidget(view_);

  // Every selection change goes through ReportSelection, which drops the ones ShowPage makes
  // itself.
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { ReportSelection(); });
  connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) {
      // Double-clicking sends the page index of the row's item, not the row number.
      emit PropertiesWanted(model_->ItemAt(index.row()));
    }
  });
  // The model's drop signal is forwarded as the dock's own, so the window connects only to
  // ElementList.
  connect(model_, &ElementListModel::ItemsDropped, this, &ElementList::ItemsDropped);
}

void ElementList::ShowPage(const GumpPage* page) {
  // Set before the model changes, because a model reset or selection.select emits
  // selectionChanged, and that change must not be reported as the user's choice.
  following_ = true;
  model_->Show(page);
  QItemSelectionModel& selection = *view_->selectionModel();
  const int rows = model_->rowCount();
  bool same = true;
  QItemSelection wanted;
  for (int row = 0; row < rows; ++row) {
    // The page is dereferenced only inside the loop, and a null page gives 0 rows, so it is never
    // read.
    const bool selected = (*page)[model_->ItemAt(row)].selected != 0;
    same = same && selected == selection.isRowSelected(row);
    if (selected) {
      wanted.select(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
    }
  }
  // The selection is replaced only when some row differs, so an unchanged page causes no selection
  // change.
  if (!same) {
    selection.select(wanted, QItemSelectionModel::ClearAndSelect);
  }
  following_ = false;
}

void ElementList::ReportSelection() {
  if (following_) {
    return;
  }
  std::vector<uint32_t> items;
  // selectedRows gives one index per fully selected row; sorting sends the page indexes from the
  // bottom layer up.
  for (const QModelIndex& index : view_->selectionModel()->selectedRows()) {
    items.push_back(model_->ItemAt(index.row()));
  }
  std::sort(items.begin(), items.end());
  emit SelectionChosen(items);
}
