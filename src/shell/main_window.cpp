/*
 * Carries out the main window's start-up, its menu commands and the item context menu. The
 * constructor builds the menu bar from the menu resource with the export formats filled in, and
 * ties each named action to RunCommand by the id it carries. StartUp must run next: RunCommand
 * ignores every id while there is no view. The edits here copy the document before changing it,
 * hand the copy to RecordStep as the step's starting state, and then refresh the view through
 * Send. A change of screen and the close event free the image caches, which the cache timer ages
 * in between.
 */
#include "shell/main_window.h"

#include <new>
#include <span>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include "data/image_caches.h"
#include "dialogs/colour_choice.h"
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/image_picker.h"
#include "dialogs/item_dialog.h"
#include "dialogs/rules/element_rules.h"
#include "export/export_formats.h"
#include "resources/menus.h"
#include "shell/about_box.h"
#include "shell/export_dialog.h"
#include "shell/view_pane.h"
#include "shell/view_widget.h"
#include "view/image_sizes.h"
#include "view/mouse_editing.h"
#include "view/view_geometry.h"
#include "view/view_mapping.h"

namespace {

// Fills a view request; any field the caller leaves out stays nullptr or zero.
ViewRequest Request(ViewMessage message, GumpPage* page = nullptr, uint32_t value = 0,
                    uint32_t point = 0) {
  ViewRequest request;
  request.message = message;
  request.page = page;
  request.value = value;
  request.point = point;
  return request;
}

// Step names, as the Edit menu shows them after "Undo " and "Redo ".
std::string InsertStepName(ItemType type) {
  switch (type) {
    case ItemText:
      return "Insert Text";
    case ItemGumpPic:
      return "Insert Gump Image";
    case ItemTilePic:
      return "Insert Tile Image";
    case ItemResizePic:
      return "Insert Resize Image";
    case ItemTiledPic:
      return "Insert Tiled Image";
    case ItemAlphaRegion:
      return "Insert Alpha Region";
    case ItemCheckbox:
      return "Insert Check Box";
    case ItemRadio:
      return "Insert Radio Button";
    case ItemTextEntry:
      return "Insert Text Entry";
    case ItemHtml:
      return "Insert HTML";
    case ItemLocalizedHtml:
      return "Insert Localized HTML";
    default:
      return "Insert Button";
  }
}

// The command of a row of the table of export formats.
int ExportCommand(std::size_t row) {
  // Row 0 keeps its own command, kCmdExportIni, and row n becomes kCmdExportFormat0 + n, so row 2
  // gives kCmdExportFormat0 + 2 and kCmdExportFormat0 itself is never produced. RunCommand's range
  // test therefore starts above it.
  return row == 0 ? kCmdExportIni : kCmdExportFormat0 + static_cast<int>(row);
}

// The menu resource with its Export to rows made from the table of export
// formats, which the resources cannot see.
MenuTemplate MainMenuWithExportFormats() {
  // Every popup entry whose caption is the Export caption has its entries replaced.
  MenuTemplate menu = MainMenuTemplate();
  const std::span<const ExportFormat> formats = ExportFormats();
  for (MenuEntry& popup : menu.popups) {
    for (MenuEntry& entry : popup.entries) {
      if (entry.kind != MenuEntry::Popup || entry.caption != kExportMenuCaption) {
        continue;
      }
      entry.entries.clear();
      // Rows whose command would pass kCmdExportFormatLast are left out. A format table longer
      // than the command range shows only as many rows as the range holds.
      for (std::size_t row = 0; row < formats.size() && ExportCommand(row) <= kCmdExportFormatLast;
           ++row) {
        entry.entries.push_back(
            {MenuEntry::Command, std::string(formats[row].menuText), ExportCommand(row), {}, {}});
      }
    }
  }
  return menu;
}

// A format's menu caption as a message names it: "RunUO / ServUO C#".
QString FormatName(const ExportFormat& format) {
  // Removes the mnemonic ampersands and the ellipsis character from the menu text, so a caption
  // written with both reads as a plain name in a message.
  QString name =
      QString::fromUtf8(format.menuText.data(), static_cast<qsizetype>(format.menuText.size()));
  name.remove(QLatin1Char('&'));
  name.remove(QChar(0x2026));
  return name;
}

// A message shows this many problems and counts the rest.
constexpr std::size_t kProblemsShown = 10;

std::string LayerStepName(int command) {
  switch (command) {
    case kCmdLayerUp:
      return "One Layer Up";
    case kCmdLayerDown:
      return "One Layer Down";
    case kCmdLayerTop:
      return "Move to Topmost Layer";
    default:
      return "Move to Bottommost Layer";
  }
}

}  // namespace

// Only an allocation failure becomes nullptr, which StartUp reports; any other exception passes to
// the caller.
ViewWidget* MakeViewWidget(ClientData& data, QWidget* parent) {
  try {
    return new ViewWidget(data, parent);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

MainWindow::MainWindow(DialogRunner& runner)
    : runner_(runner), recovery_(Recovery::DefaultFolder()) {
  setWindowTitle(QStringLiteral("Morvane"));
  resize(500, 400);
  setMenuBar(BuildMenuBar(MainMenuWithExportFormats(), this));
  // Actions without an object name are skipped. A command's object name must be its id as a
  // number, because Command() looks actions up by that name while the connection reads the id from
  // data(); the two have to agree.
  for (QAction* action : menuBar()->findChildren<QAction*>()) {
    if (action->objectName().isEmpty()) {
      continue;  // a submenu's own action
    }
    const int id = action->data().toInt();
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  }

  showBackground_ = Command(kCmdShowBackground);
  showBackground_->setCheckable(true);
  // The page actions form an exclusive group, so checking one unchecks the rest. pageActions_ is
  // indexed by page number, which UpdatePageMenu relies on.
  auto* pages = new QActionGroup(this);
  pages->setExclusive(true);
  for (int page = 0; page < kPageCount; ++page) {
    QAction* action = Command(kCmdPage0 + page);
    action->setCheckable(true);
    pages->addAction(action);
    pageActions_[static_cast<std::size_t>(page)] = action;
  }

  // The interval is set here, but the timer only runs once StartCacheTimer is called.
  cacheTimer_.setInterval(125);
  connect(&cacheTimer_, &QTimer::timeout, this, [this] { AgeImageCaches(data_); });
  UpdateModifiedMark();
  SetUpFileCommands();
  SetUpViewCommands();
}

MainWindow::~MainWindow() = default;

std::optional<int> MainWindow::StartUp(const std::filesystem::path& directory,
                                       const ViewFactory& makeView) {
  std::filesystem::path folder = directory;
  // LoadClientData gives a failure message or nothing. Each failure offers another folder, and
  // declining returns 0 as the program's status without making a view.
  while (const std::optional<std::string> failure = LoadClientData(data_, folder)) {
    std::optional<std::filesystem::path> other = OfferOtherClientFolder(*failure, folder);
    if (!other) {
      return 0;
    }
    folder = std::move(*other);
  }
  // The document must be set up before UpdatePageMenu, which indexes pageActions_ by the current
  // page number.
  SetUpDocument(document_);
  UpdatePageMenu();

  // The factory may return nullptr; the program then ends with status 1 after saying so.
  view_ = makeView(data_, this);
  if (view_ == nullptr) {
    ShowMessage(runner_, this, QStringLiteral("Error!"),
                QStringLiteral("Cannot create view window!"));
    return 1;
  }
  pane_ = new ViewPane(view_, this);
  setCentralWidget(pane_);
  connect(view_, &ViewWidget::Notified, this, &MainWindow::OnViewNotification);
  connect(view_, &ViewWidget::LeftPressStarting, this, &MainWindow::OnLeftPressStarting);
  connect(view_, &ViewWidget::LeftDragEnded, this, &MainWindow::OnLeftDragEnded);
  Send(Request(GVM_SETMODE, nullptr, 1));

  // Sample item sizes come from the gump index and the art index of the client just read.
  AppendSampleItems(
      document_, [this](uint32_t id) { return IndexedImageSize(data_.gumpIndex, id); },
      [this](uint32_t id) { return IndexedImageSize(data_.artIndex, id); });
  // Same rule as SwitchPage: page 0 serves as the background, and only other pages show it, and
  // only while it is switched on.
  if (document_.showBackground != 0 && document_.currentPageNumber != 0) {
    Send(Request(GVM_SETBACKGROUND, &document_.pages[0]));
  }
  Send(Request(GVM_SETPAGE, &document_.currentPage()));
  AttachViewControls();
  // After the grid settings are read: the snapping choices join them.
  SetUpArrangeCommands();
  // A recovery copy is offered before the recovery timer starts, so a new copy cannot be written
  // over it first.
  OfferRecovery();
  recoveryTimer_.start();
  // The folder remembered is the one that loaded, which may differ from `directory` after the user
  // chose another.
  RememberClientFolder(folder);
  return std::nullopt;
}

void MainWindow::StartCacheTimer() {
  cacheTimer_.start();
}

// Gives nullptr when no action carries this id as its object name.
QAction* MainWindow::Command(int id) const {
  return menuBar()->findChild<QAction*>(QString::number(id));
}

// view_ is dereferenced without a check; callers must run after StartUp made the view.
int64_t MainWindow::Send(const ViewRequest& request) {
  return view_->Send(request);
}

void MainWindow::Refresh() {
  Send(Request(GVM_REFRESH));
}

void MainWindow::RunCommand(int id) {
  // The edit, view and arrange handlers get the id first, in that order, and each returns true
  // when it took it. Only the rest reach the switch, and ids no one knows do nothing.
  if (view_ == nullptr || RunEditCommand(id) || RunViewCommand(id) || RunArrangeCommand(id)) {
    return;
  }
  switch (id) {
    case kCmdNew:
      NewDesign();
      break;
    case kCmdLoad:
      LoadFile();
      break;
    case kCmdSave:
      SaveFile();
      break;
    case kCmdSaveAs:
      SaveFileAs();
      break;
    case kCmdExportIni:
      ExportScript(ExportFormats().front());
      break;
    case kCmdClientFolder:
      SwitchClientFolder();
      break;
    case kCmdExit:
      // Like the close box, after the command has returned.
      QMetaObject::invokeMethod(
          this, [this] { close(); }, Qt::QueuedConnection);
      break;
    case kCmdInsertText:
      InsertItem(ItemText);
      break;
    case kCmdInsertGumpImage:
      InsertItem(ItemGumpPic);
      break;
    case kCmdInsertTileImage:
      InsertItem(ItemTilePic);
      break;
    case kCmdInsertResizeImage:
      InsertItem(ItemResizePic);
      break;
    case kCmdInsertButton:
      InsertItem(ItemPushButton);
      break;
    case kCmdInsertTiledImage:
      InsertItem(ItemTiledPic);
      break;
    case kCmdInsertAlphaRegion:
      InsertItem(ItemAlphaRegion);
      break;
    case kCmdInsertCheckbox:
      InsertItem(ItemCheckbox);
      break;
    case kCmdInsertRadio:
      InsertItem(ItemRadio);
      break;
    case kCmdInsertTextEntry:
      InsertItem(ItemTextEntry);
      break;
    case kCmdInsertHtml:
      InsertItem(ItemHtml);
      break;
    case kCmdInsertLocalizedHtml:
      InsertItem(ItemLocalizedHtml);
      break;
    case kCmdProperties:
      EditSelectedItem();
      break;
    case kCmdLayerUp:
    case kCmdLayerDown:
    case kCmdLayerTop:
    case kCmdLayerBottom:
      MoveSelectedItem(id);
      break;
    case kCmdRemove:
      RemoveSelected();
      break;
    case kCmdShowBackground:
      ToggleBackground();
      break;
    case kCmdBackgroundColour: {
      // The dialog edits document_ directly, so the copy has to be taken before it opens.
      const Document before = document_;
      ChooseBackgroundColour(this, document_, view_->state(), runner_);
      RecordStep("Background Color", before);
      break;
    }
    case kCmdAbout:
      ShowAbout();
      break;
    default:
      if (id >= kCmdPage0 && id <= kCmdPage9) {
        SwitchPage(id - kCmdPage0);
      } else if (id >= kCmdRecentFile0 && id <= kCmdRecentFileLast) {
        OpenRecentFile(id - kCmdRecentFile0);
      } else if (const auto row = static_cast<std::size_t>(id - kCmdExportFormat0);
                 id > kCmdExportFormat0 && id <= kCmdExportFormatLast &&
                 row < ExportFormats().size()) {
        ExportScript(ExportFormats()[row]);
      }
      break;
  }
}

void MainWindow::InsertItem(ItemType type) {
  // A push button starts with no name and code 0. The dialog reads and changes editItem and these
  // fields.
  document_.editItem = NewElement(type, document_);
  if (type == ItemPushButton) {
    document_.editButtonName.clear();
    document_.editButtonCode = 0;
  }
  if (RunEditItemDialog() != kItemDialogOk) {
    return;
  }
  // A page already holding as many items as the hit map can tell apart
  // takes no more; the dialog has closed and nothing is said.
  const Document before = document_;
  AppendItem(document_.currentPage(), document_.editItem);
  RecordStep(InsertStepName(type), before);
  Refresh();
}

void MainWindow::EditSelectedItem() {
  GumpPage& page = document_.currentPage();
  // Only the first selected item is edited, and a page with no selection does nothing.
  const int index = FirstSelected(page);
  if (index < 0) {
    return;
  }
  const GumpItem& item = page[static_cast<uint32_t>(index)];
  document_.editItem = item;
  // The identifier the button holds is free for it to keep; a page button
  // holds none.
  if (item.type == ItemPushButton) {
    document_.editButtonName = item.name;
    document_.editButtonCode = item.param;
  } else if (item.type == ItemPageButton) {
    document_.editButtonName.clear();
    document_.editButtonCode = 0;
  }
  if (RunEditItemDialog() != kItemDialogOk) {
    return;
  }
  const Document before = document_;
  page[static_cast<uint32_t>(index)] = document_.editItem;
  RecordStep("Properties", before);
  Refresh();
}

int MainWindow::RunEditItemDialog() {
  // The context bundles references to the client data, the document, the view state and the
  // runner; the dialog's result code is returned as is.
  DialogContext context{data_, document_, view_->state(), runner_};
  return RunItemDialog(this, context, RunImagePicker);
}

void MainWindow::UpdatePageMenu() {
  showBackground_->setChecked(document_.showBackground != 0);
  // Page 0 is the background itself, so the toggle is greyed while it is current.
  showBackground_->setEnabled(document_.currentPageNumber != 0);
  pageActions_[static_cast<std::size_t>(document_.currentPageNumber)]->setChecked(true);
}

void MainWindow::SwitchPage(int number) {
  // Switching pages is not recorded as a step in the history.
  document_.currentPageNumber = number;
  UpdatePageMenu();
  if (number == 0) {
    Send(Request(GVM_SETBACKGROUND, nullptr));
  } else if (document_.showBackground != 0) {
    Send(Request(GVM_SETBACKGROUND, &document_.pages[0]));
  }
  Send(Request(GVM_SETPAGE, &document_.currentPage()));
}

void MainWindow::ToggleBackground() {
  const Document before = document_;
  // The step is recorded before the menu and the view follow the new value.
  document_.showBackground = document_.showBackground != 0 ? 0 : 1;
  RecordStep("Show Background", before);
  UpdatePageMenu();
  Send(Request(GVM_SETBACKGROUND, document_.showBackground != 0 ? &document_.pages[0] : nullptr));
}

void MainWindow::MoveSelectedItem(int command) {
  GumpPage& page = document_.currentPage();
  const int index = FirstSelected(page);
  if (index < 0) {
    return;
  }
  // The target is 64-bit so that moving down from index 0 gives -1 instead of wrapping around. For
  // index 3, Up asks for 5, Down for 2, Top for the page size and Bottom for 0.
  int64_t target = 0;
  switch (command) {
    case kCmdLayerUp:
      target = int64_t{index} + 2;
      break;
    case kCmdLayerDown:
      target = int64_t{index} - 1;
      break;
    case kCmdLayerTop:
      target = page.size();
      break;
    default:
      target = 0;
      break;
  }
  const Document before = document_;
  MoveItem(page, static_cast<uint32_t>(index), target);
  RecordStep(LayerStepName(command), before);
  Refresh();
}

void MainWindow::RemoveSelected() {
  DeleteSelection("Remove");
}

void MainWindow::OnViewNotification(ViewWidget* from, uint32_t message, uint32_t lParam) {
  // Only right-button presses from this window's own view open the menu.
  if (from != view_ || message != GVN_RBUTTONDOWN) {
    return;
  }
  // The menu's commands reorder and remove items, and a left-button drag
  // still holds its item by index: no menu until the drag is released.
  if (LeftDragInProgress(view_->state())) {
    return;
  }
  ShowItemMenu(lParam);
}

void MainWindow::ShowItemMenu(uint32_t point) {
  // A hit outside 0 to size-1, such as a miss, opens no menu.
  const int64_t hit = Send(Request(GVM_HITTEST, nullptr, 0, point));
  GumpPage& page = document_.currentPage();
  if (hit < 0 || hit >= page.size()) {
    return;
  }
  GumpItem& item = page[static_cast<uint32_t>(hit)];
  // Right-clicking an unselected item makes it the only selection. Right-clicking a selected item
  // keeps the whole selection for the menu's commands.
  if (item.selected == 0) {
    ClearSelection(page);
    item.selected = 1;
    Refresh();
  }

  QMenu menu(this);
  FillMenu(menu, ItemMenuTemplate().popups.front());
  const bool single = CountSelected(page) == 1;
  for (QAction* action : menu.actions()) {
    const int id = action->data().toInt();
    // This relies on the ids from Properties to Layer Bottom being one contiguous range. Those
    // commands act on a single item, so they are enabled only when exactly one is selected.
    if (id >= kCmdProperties && id <= kCmdLayerBottom) {
      action->setEnabled(single);
    }
  }
  // findChildren also reaches actions inside submenus, so nested Arrange entries are enabled as
  // well.
  EnableArrangeCommands(menu.findChildren<QAction*>());
  // The point is a canvas point; the menu opens where it shows.
  const CanvasPoint at = UnpackPoint(point);
  const ViewState& view = view_->state();
  if (QAction* chosen = runner_.ExecMenu(
          menu, view_->GlobalFromClient(static_cast<int>(ClientXFromCanvas(view, at.x)),
                                        static_cast<int>(ClientYFromCanvas(view, at.y))))) {
    // The chosen entry runs like a menu-bar command, after the menu has closed.
    RunCommand(chosen->data().toInt());
  }
}

void MainWindow::ExportScript(const ExportFormat& format) {
  // A design the server cannot take is said so before a file is chosen, and
  // nothing is written.
  const std::vector<std::string> problems = ExportProblems(document_, format);
  if (!problems.empty()) {
    QString text = QStringLiteral("The design cannot be exported as %1:").arg(FormatName(format));
    // At most kProblemsShown lines are listed: 13 problems show 10, followed by "(and 3 more)".
    for (std::size_t n = 0; n < problems.size() && n < kProblemsShown; ++n) {
      text += QLatin1Char('\n') + QString::fromStdString(problems[n]);
    }
    if (problems.size() > kProblemsShown) {
      text += QStringLiteral("\n(and %1 more)").arg(problems.size() - kProblemsShown);
    }
    ShowMessage(runner_, this, QStringLiteral("Export"), text, QMessageBox::Warning);
    return;
  }
  ExportDialog dialog(
      this, runner_,
      QString::fromUtf8(format.filter.data(), static_cast<qsizetype>(format.filter.size())),
      QString::fromUtf8(format.extension.data(), static_cast<qsizetype>(format.extension.size())));
  if (runner_.Exec(dialog) != QDialog::Accepted) {
    return;
  }
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) {
    return;
  }
  const QString& file = files.front();
  // Saying nothing here would let the user believe the script was written.
  // The dialog has refused the names it can see are unwritable; this is what
  // only the writing finds out.
  const ExportOptions options{QFileInfo(file).completeBaseName().toStdString()};
  const FileWriteResult written =
      ExportDocument(document_, format, options, QFile::encodeName(file).toStdString());
  if (!written) {
    ShowMessage(
        runner_, this, QStringLiteral("Error"),
        QStringLiteral("Cannot write the gump script to %1\n%2")
            .arg(QDir::toNativeSeparators(file),
                 QString::fromStdString(std::string(DescribeFileWriteError(written.error)))),
        QMessageBox::Warning);
  }
}

void MainWindow::ShowAbout() {
  // When MakeAboutBox gives nothing, no box is shown.
  if (std::unique_ptr<QDialog> box = MakeAboutBox(this, runner_, ClientDescription())) {
    runner_.Exec(*box);
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A cancelled save prompt, or a save that does not happen, keeps the window open.
  if (!MaySetDesignAside()) {
    event->ignore();
    return;
  }
  // The timer stops before the copy is removed, so no new recovery copy can appear after the clean
  // exit.
  recoveryTimer_.stop();
  recovery_.Remove();  // a clean exit
  cacheTimer_.stop();
  FreeImageCaches(data_);
  event->accept();
  // Closed is emitted last, once the caches are freed.
  emit Closed();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  QWindow* window = windowHandle();
  // Before a native window exists, windowHandle is null and the next show tries again. A valid
  // screenChanged_ means the connection was already made once.
  if (window == nullptr || screenChanged_) {
    return;
  }
  screenChanged_ = connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
    WatchScreen(screen);
    DisplayChanged();
  });
  WatchScreen(window->screen());
}

// The depth and the scale of a screen change only with the screen's mode,
// which Qt reports as a change of its geometry or its resolution.
void MainWindow::WatchScreen(QScreen* screen) {
  // The previous screen's connections are dropped first, so only the current screen's signals
  // reach DisplayChanged.
  disconnect(screenGeometry_);
  disconnect(screenDpi_);
  if (screen == nullptr) {
    return;
  }
  screenGeometry_ = connect(screen, &QScreen::geometryChanged, this, [this] { DisplayChanged(); });
  screenDpi_ =
      connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { DisplayChanged(); });
}

void MainWindow::DisplayChanged() {
  // The image caches are freed on any display change, and a view that exists is told to adapt.
  FreeImageCaches(data_);
  if (view_ != nullptr) {
    view_->DisplayChanged();
  }
}
