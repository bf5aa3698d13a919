#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QDockWidget>
#include <QString>

#include "document/document.h"

class QTreeView;

// The rows of the element list: the items of a page from the top layer down,
// each with its kind, its image id and what tells it apart: its text,
// identifier, target page, hue, switch or entry id, group or cliloc number.
// Rows are dragged to other layers with the mouse; the model only reports
// where they were dropped and waits to be shown the page again.
class ElementListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ElementListModel(QObject* parent) : QAbstractTableModel(parent) {}

  // Takes the page's items as they are now; false when the rows already
  // showed them.
  bool Show(const GumpPage* page);

  // The page index of the item a row shows, and back.
  uint32_t ItemAt(int row) const { return static_cast<uint32_t>(RowCount() - 1 - row); }
  int RowOf(uint32_t item) const { return RowCount() - 1 - static_cast<int>(item); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDragActions() const override;
  Qt::DropActions supportedDropActions() const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

 signals:
  // Rows were dropped: the items (page indexes) go between the page's items
  // `position` - 1 and `position`. Sent once the drag has ended.
  void ItemsDropped(const std::vector<uint32_t>& items, uint32_t position);

 private:
  // What a row shows of its item; the texts are made as they are drawn.
  struct Row {
    ItemType type = ItemNone;
    uint32_t imageId = 0;
    int32_t param = 0;
    std::string text;
    std::string name;
    int32_t hue = 0;
    int32_t ident = 0;
    int32_t group = 0;
    int32_t cliloc = 0;
  };
  static bool Shows(const Row& row, const GumpItem& item);
  int RowCount() const { return static_cast<int>(rows_.size()); }

  std::vector<Row> rows_;  // top layer first
};

// The element list: a dock beside the canvas showing the current page's
// items. Selecting rows selects the items; the window shows it the page
// again after every change, and the list follows the page's selection.
class ElementList : public QDockWidget {
  Q_OBJECT

 public:
  explicit ElementList(QWidget* parent);

  // Shows the page's items and selection; nothing is reported back.
  void ShowPage(const GumpPage* page);

  QTreeView& view() { return *view_; }
  ElementListModel& model() { return *model_; }

 signals:
  // The user selected these items (page indexes) in the list.
  void SelectionChosen(const std::vector<uint32_t>& items);
  void ItemsDropped(const std::vector<uint32_t>& items, uint32_t position);
  // An item's row was double-clicked.
  void PropertiesWanted(uint32_t item);

 private:
  void ReportSelection();

  ElementListModel* model_ = nullptr;
  QTreeView* view_ = nullptr;
  // While the list follows the page, its selection changes are not the user's.
  bool following_ = false;
};
