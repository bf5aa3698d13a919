// Snapping, the Arrange menu and the element list: the commands that line
// items up and the list that shows them layer by layer.
#include <functional>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include "document/arrange.h"
#include "resources/menus.h"
#include "shell/element_list.h"
#include "shell/main_window.h"
#include "shell/view_widget.h"
#include "view/mouse_editing.h"

namespace {

// QSettings keys for the three toggles; Setting reads an absent key as off.
constexpr char kSnapToGridKey[] = "view/snapToGrid";
constexpr char kSnapToElementsKey[] = "view/snapToElements";
constexpr char kElementListKey[] = "view/elementList";

// id matches a menu action's data, and stepName names the undo step. fewestSelected is the
// selection count below which the menu disables the command, and apply reports whether it changed
// the page.
struct ArrangeCommand {
  int id;
  const char* stepName;
  uint32_t fewestSelected;
  std::function<bool(GumpPage&)> apply;
};

const std::vector<ArrangeCommand>& ArrangeCommands() {
  // Built once on first use; alignment and size matching need two selected items, and distribution
  // needs three.
  static const std::vector<ArrangeCommand> commands = {
      {kCmdAlignLeft, "Align Left Edges", 2,
       [](GumpPage& page) { return AlignSelection(page, AlignLine::Left); }},
      {kCmdAlignRight, "Align Right Edges", 2,
       [](GumpPage& page) { return AlignSelection(page, AlignLine::Right); }},
      {kCmdAlignTop, "Align Top Edges", 2,
       [](GumpPage& page) { return AlignSelection(page, AlignLine::Top); }},
      {kCmdAlignBottom, "Align Bottom Edges", 2,
       [](GumpPage& page) { return AlignSelection(page, AlignLine::Bottom); }},
      {kCmdAlignHorizontalCentres, "Align Horizontal Centres", 2,
       [](GumpPage& page) { return AlignSelection(page, AlignLine::HorizontalCentre); }},
      {kCmdAlignVerticalCentres, "Align Vertical Centres", 2,
       [](GumpPage& page) { return AlignSelection(page, AlignLine::VerticalCentre); }},
      {kCmdDistributeHorizontally, "Distribute Horizontally", 3,
       [](GumpPage& page) { return DistributeSelection(page, Direction::Horizontal); }},
      {kCmdDistributeVertically, "Distribute Vertically", 3,
       [](GumpPage& page) { return DistributeSelection(page, Direction::Vertical); }},
      {kCmdSameWidth, "Same Width", 2,
       [](GumpPage& page) { return MatchSelectionSize(page, Direction::Horizontal); }},
      {kCmdSameHeight, "Same Height", 2,
       [](GumpPage& page) { return MatchSelectionSize(page, Direction::Vertical); }},
  };
  return commands;
}

// Returns null for any id outside the table, which is how RunArrangeCommand tells the ids it does
// not own apart.
const ArrangeCommand* FindArrangeCommand(int id) {
  for (const ArrangeCommand& command : ArrangeCommands()) {
    if (command.id == id) {
      return &command;
    }
  }
  return nullptr;
}

bool Setting(const char* key) {
  return QSettings().value(QString::fromLatin1(key), false).toBool();
}

void Remember(const char* key, bool on) {
  QSettings().setValue(QString::fromLatin1(key), on);
}

}  // namespace

void MainWindow::SetUpArrangeCommands() {
  GridSettings& grid = view_->state().grid;
  // The grid flags are restored into the view state first, so the checks below start from them.
  grid.snapToGrid = Setting(kSnapToGridKey);
  grid.snapToElements = Setting(kSnapToElementsKey);
  const std::pair<int, bool> toggles[] = {{kCmdSnapToGrid, grid.snapToGrid},
                                          {kCmdSnapToElements, grid.snapToElements},
                                          {kCmdElementList, Setting(kElementListKey)}};
  for (const auto& [id, on] : toggles) {
    QAction* action = Command(id);
    action->setCheckable(true);
    action->setChecked(on);
  }
  // The Arrange menu is found by its title, and its enabled states are recomputed each time it
  // opens, so they follow the current selection.
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
    if (menu->title() == QString::fromLatin1(kArrangeCaption)) {
      connect(menu, &QMenu::aboutToShow, this,
              [this, menu] { EnableArrangeCommands(menu->actions()); });
    }
  }

  elementList_ = new ElementList(this);
  // Shown and hidden by its menu entry alone, so the entry's check is true.
  elementList_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  addDockWidget(Qt::RightDockWidgetArea, elementList_);
  // The list's visibility follows the restored check, and the FollowPage call at the end fills it
  // when it is shown.
  elementList_->setVisible(Command(kCmdElementList)->isChecked());
  connect(view_, &ViewWidget::Shown, this, &MainWindow::FollowPage);
  connect(elementList_, &ElementList::SelectionChosen, this, &MainWindow::SelectFromList);
  connect(elementList_, &ElementList::ItemsDropped, this, &MainWindow::MoveLayersFromList);
  connect(elementList_, &ElementList::PropertiesWanted, this, &MainWindow::OpenPropertiesFromList);
  FollowPage();
}

bool MainWindow::RunArrangeCommand(int id) {
  switch (id) {
    case kCmdSnapToGrid: {
      bool& on = view_->state().grid.snapToGrid;
      on = !on;
      Command(id)->setChecked(on);
      Remember(kSnapToGridKey, on);
      return true;
    }
    case kCmdSnapToElements: {
      bool& on = view_->state().grid.snapToElements;
      on = !on;
      Command(id)->setChecked(on);
      Remember(kSnapToElementsKey, on);
      return true;
    }
    case kCmdElementList: {
      // isHidden is read before the change, so it gives the new visible state; FollowPage then
      // loads the page the list missed while it was hidden.
      const bool shown = elementList_->isHidden();
      elementList_->setVisible(shown);
      Command(id)->setChecked(shown);
      Remember(kElementListKey, shown);
      FollowPage();
      return true;
    }
    default:
      break;
  }
  // False tells the caller the id is not an arrange command.
  if (FindArrangeCommand(id) == nullptr) {
    return false;
  }
  ArrangeSelection(id);
  return true;
}

void MainWindow::ArrangeSelection(int id) {
  // A drag holds its item by index and its step is still open.
  const ArrangeCommand* command = FindArrangeCommand(id);
  if (command == nullptr || LeftDragInProgress(view_->state())) {
    return;
  }
  // The whole document is copied beforehand, and the step is recorded and the view refreshed only
  // when apply reports a change.
  const Document before = document_;
  if (command->apply(document_.currentPage())) {
    RecordStep(command->stepName, before);
    Refresh();
  }
}

void MainWindow::EnableArrangeCommands(const QList<QAction*>& actions) {
  const uint32_t selected = CountSelected(document_.currentPage());
  for (QAction* action : actions) {
    // Actions whose data matches no arrange command keep their enabled state.
    if (const ArrangeCommand* command = FindArrangeCommand(action->data().toInt())) {
      action->setEnabled(selected >= command->fewestSelected);
    }
  }
}

void MainWindow::FollowPage() {
  // elementList_ is null until SetUpArrangeCommands creates it, and a hidden list is not updated.
  if (elementList_ != nullptr && !elementList_->isHidden()) {
    elementList_->ShowPage(&document_.currentPage());
  }
}

void MainWindow::SelectFromList(const std::vector<uint32_t>& items) {
  // During a drag the list's choice is dropped and the list is reloaded from the page.
  if (LeftDragInProgress(view_->state())) {
    FollowPage();
    return;
  }
  GumpPage& page = document_.currentPage();
  // Out-of-range indices are ignored and duplicates collapse. Unchosen items are deselected first,
  // then the chosen ones are added in ascending index order, whatever order the list gave. Nothing
  // is recorded as an undo step.
  std::vector<bool> chosen(page.size(), false);
  for (const uint32_t item : items) {
    if (item < page.size()) {
      chosen[item] = true;
    }
  }
  for (uint32_t i = 0; i < page.size(); ++i) {
    if (!chosen[i]) {
      page[i].selected = 0;
    }
  }
  for (uint32_t i = 0; i < page.size(); ++i) {
    if (chosen[i]) {
      AddToSelection(page, i);
    }
  }
  Refresh();
}

void MainWindow::MoveLayersFromList(const std::vector<uint32_t>& items, uint32_t position) {
  if (LeftDragInProgress(view_->state())) {
    FollowPage();
    return;
  }
  const Document before = document_;
  // The undo step is recorded only when items moved, but Refresh runs either way.
  if (MoveItemsToLayer(document_.currentPage(), items, position)) {
    RecordStep("Layer Order", before);
  }
  Refresh();
}

void MainWindow::OpenPropertiesFromList(uint32_t item) {
  GumpPage& page = document_.currentPage();
  // The selection is replaced by that one item before EditSelectedItem, so the properties edited
  // are exactly that item's.
  if (LeftDragInProgress(view_->state()) || item >= page.size()) {
    return;
  }
  ClearSelection(page);
  AddToSelection(page, item);
  Refresh();
  EditSelectedItem();
}
