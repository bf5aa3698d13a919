// The Edit menu, the clipboard and the keys that edit the design: every
// change made here goes into the history as one step.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>

#include "dialogs/dialog_support.h"
#include "export/script_export.h"
#include "persist/design_file.h"
#include "resources/menus.h"
#include "shell/main_window.h"
#include "shell/view_widget.h"
#include "view/mouse_editing.h"

namespace {

// Our own items on the clipboard: a design file whose current page holds them.
constexpr char kItemsMimeType[] = "application/x-morvane-items";

// How far a paste that would cover its originals is moved, per repetition.
constexpr int kPasteOffset = 10;

std::vector<GumpItem> SelectedItems(const GumpPage& page) {
  std::vector<GumpItem> items;
  for (const GumpItem& item : page) {
    if (item.selected != 0) {
      items.push_back(item);
    }
  }
  return items;
}

Document ItemsDocument(const std::vector<GumpItem>& items, int pageNumber) {
  Document document;
  SetUpDocument(document);
  document.currentPageNumber = pageNumber;
  for (GumpItem item : items) {
    item.selected = 0;
    AppendItem(document.currentPage(), item);
  }
  return document;
}

bool HasTwin(const GumpPage& page, const GumpItem& item) {
  for (const GumpItem& other : page) {
    GumpItem unselected = other;
    unselected.selected = 0;
    if (unselected == item) {
      return true;
    }
  }
  return false;
}

// Items that would land exactly on copies of themselves are moved on until
// they do not, so repeated pastes step away from the originals.
int PasteOffset(const GumpPage& page, const std::vector<GumpItem>& items) {
  int offset = 0;
  for (;;) {
    for (const GumpItem& item : items) {
      GumpItem moved = item;
      moved.selected = 0;
      moved.x += offset;
      moved.y += offset;
      if (!HasTwin(page, moved)) {
        return offset;
      }
    }
    // Every page holds a bounded number of items, so the search ends.
    offset += kPasteOffset;
  }
}

QString StepCaption(const char* verb, const std::string& name) {
  QString caption = QString::fromLatin1(verb);
  if (!name.empty()) {
    caption += QLatin1Char(' ') + QString::fromStdString(name);
  }
  return caption;
}

}  // namespace

void MainWindow::UpdateModifiedMark() {
  setWindowModified(history_.IsModified());
  if (QAction* undo = Command(kCmdUndo)) {
    undo->setEnabled(history_.CanUndo());
    undo->setText(StepCaption("&Undo", history_.UndoName()));
  }
  if (QAction* redo = Command(kCmdRedo)) {
    redo->setEnabled(history_.CanRedo());
    redo->setText(StepCaption("&Redo", history_.RedoName()));
  }
}

bool MainWindow::RecordStep(const std::string& name, const Document& before) {
  if (!history_.Record(name, before, document_)) {
    return false;
  }
  nudgeOpen_ = false;
  UpdateModifiedMark();
  return true;
}

bool MainWindow::RunEditCommand(int id) {
  const bool pageKey = id >= kCmdPage0 && id <= kCmdPage9;
  const bool editCommand = id >= kCmdUndo && id <= kCmdSelectAll;
  if (!editCommand && !pageKey) {
    return false;
  }
  // A drag holds its item by index and its step is still open.
  if (LeftDragInProgress(view_->state())) {
    return true;
  }
  switch (id) {
    case kCmdUndo:
      UndoStep();
      break;
    case kCmdRedo:
      RedoStep();
      break;
    case kCmdCut:
      CutSelection();
      break;
    case kCmdCopy:
      CopySelection();
      break;
    case kCmdPaste:
      Paste();
      break;
    case kCmdDuplicate:
      Duplicate();
      break;
    case kCmdDelete:
      DeleteSelection("Delete");
      break;
    case kCmdSelectAll:
      SelectAll();
      break;
    default:
      return false;  // a page: switched as before
  }
  return true;
}

void MainWindow::UndoStep() {
  if (history_.Undo(document_)) {
    nudgeOpen_ = false;
    ShowDocument();
    UpdateModifiedMark();
  }
}

void MainWindow::RedoStep() {
  if (history_.Redo(document_)) {
    nudgeOpen_ = false;
    ShowDocument();
    UpdateModifiedMark();
  }
}

void MainWindow::ShowDocument() {
  UpdatePageMenu();
  Send({GVM_SETBKCOLOR, nullptr, document_.backgroundColour, 0});
  const bool background = document_.showBackground != 0 && document_.currentPageNumber != 0;
  Send({GVM_SETBACKGROUND, background ? &document_.pages[0] : nullptr, 0, 0});
  Send({GVM_SETPAGE, &document_.currentPage(), 0, 0});
}

void MainWindow::CopySelection() {
  const std::vector<GumpItem> items = SelectedItems(document_.currentPage());
  if (items.empty()) {
    return;
  }
  const Document holder = ItemsDocument(items, document_.currentPageNumber);
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kItemsMimeType),
                QByteArray::fromStdString(FormatDesign(holder, {})));
  // A text editor gets the lines the export would write for these items.
  mime->setText(ShownText(FormatGumpScript(holder)));
  QGuiApplication::clipboard()->setMimeData(mime);
}

void MainWindow::CutSelection() {
  CopySelection();
  DeleteSelection("Cut");
}

void MainWindow::Paste() {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (mime == nullptr || !mime->hasFormat(QString::fromLatin1(kItemsMimeType))) {
    return;
  }
  const QByteArray bytes = mime->data(QString::fromLatin1(kItemsMimeType));
  const DesignLoad load = ParseDesign(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), "clipboard");
  if (!load.design) {
    return;
  }
  const GumpPage& page = load.design->document.currentPage();
  PasteItems(std::vector<GumpItem>(page.begin(), page.end()), "Paste");
}

void MainWindow::Duplicate() {
  PasteItems(SelectedItems(document_.currentPage()), "Duplicate");
}

void MainWindow::PasteItems(const std::vector<GumpItem>& items, const std::string& stepName) {
  if (items.empty()) {
    return;
  }
  GumpPage& page = document_.currentPage();
  const int offset = PasteOffset(page, items);
  const Document before = document_;
  ClearSelection(page);
  for (GumpItem item : items) {
    item.selected = 1;
    item.x += offset;
    item.y += offset;
    if (AppendItem(page, item) < 0) {
      break;  // the page is full
    }
  }
  RecordStep(stepName, before);
  Refresh();
}

void MainWindow::DeleteSelection(const std::string& stepName) {
  const Document before = document_;
  RemoveSelectedItems(document_.currentPage());
  RecordStep(stepName, before);
  Refresh();
}

void MainWindow::SelectAll() {
  GumpPage& page = document_.currentPage();
  const uint32_t order = NextSelectionOrder(page);
  for (GumpItem& item : page) {
    if (item.selected == 0) {
      item.selected = 1;
      item.selectionOrder.value = order;
    }
  }
  Refresh();
}

void MainWindow::ClearPageSelection() {
  ClearSelection(document_.currentPage());
  Refresh();
}

void MainWindow::Nudge(int dx, int dy, bool repeat) {
  if (view_ == nullptr || LeftDragInProgress(view_->state())) {
    return;
  }
  GumpPage& page = document_.currentPage();
  if (CountSelected(page) == 0) {
    return;
  }
  // A held key repeats: its repeats belong to the step of its press, as
  // long as no other step came between.
  const bool extend = repeat && nudgeOpen_;
  if (extend) {
    // The open step is taken back in the history only and recorded again
    // with this repeat in it; the history takes a step back only from the
    // state the step left.
    Document scratch = document_;
    history_.Undo(scratch);
  } else {
    nudgeBefore_ = document_;
  }
  for (GumpItem& item : page) {
    if (item.selected != 0) {
      item.x += dx;
      item.y += dy;
    }
  }
  const bool recorded = RecordStep("Move", nudgeBefore_);
  if (!recorded) {
    UpdateModifiedMark();
  }
  nudgeOpen_ = recorded;
  Refresh();
}

void MainWindow::OnLeftPressStarting() {
  dragBefore_ = document_;
}

void MainWindow::OnLeftDragEnded(DragState drag) {
  switch (drag) {
    case DragState::Resize:
      RecordStep("Resize", dragBefore_);
      break;
    case DragState::VerticalGuide:
    case DragState::HorizontalGuide:
      RecordStep("Move Guide", dragBefore_);
      break;
    default:
      RecordStep("Move", dragBefore_);
      break;
  }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (modifiers != Qt::NoModifier || view_ == nullptr) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  const int step = event->modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
  switch (event->key()) {
    case Qt::Key_Left:
      Nudge(-step, 0, event->isAutoRepeat());
      break;
    case Qt::Key_Right:
      Nudge(step, 0, event->isAutoRepeat());
      break;
    case Qt::Key_Up:
      Nudge(0, -step, event->isAutoRepeat());
      break;
    case Qt::Key_Down:
      Nudge(0, step, event->isAutoRepeat());
      break;
    case Qt::Key_Escape:
      if (!LeftDragInProgress(view_->state())) {
        ClearPageSelection();
      }
      break;
    default:
      QMainWindow::keyPressEvent(event);
      return;
  }
  event->accept();
}
