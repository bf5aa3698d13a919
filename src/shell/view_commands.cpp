// Zoom, scrolling, the grid and the status line of the main window.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include "data/hues.h"
#include "data/unicode_font.h"
#include "dialogs/grid_dialog.h"
#include "resources/menus.h"
#include "shell/main_window.h"
#include "shell/view_pane.h"
#include "shell/view_widget.h"
#include "view/presentation.h"
#include "view/text_drawing.h"
#include "view/view_mapping.h"

namespace {

// The grid is the user's, not the design's: it is kept in the settings.
constexpr const char* kGridShownKey = "grid/shown";
constexpr const char* kGridSpacingKey = "grid/spacing";
constexpr const char* kGridColourKey = "grid/colour";
// Client text is the user's choice as well; it stays kept while a client
// lacking its files greys the entry.
constexpr const char* kClientTextKey = "clientText";

// The zoom is a whole multiple, so 3 reads "300 %".
QString ZoomText(uint32_t zoom) {
  return QStringLiteral("%1 %").arg(zoom * 100);
}

// Each missing key keeps the GridSettings default. A hand-edited spacing is clamped to
// kMinGridSpacing..kMaxGridSpacing. The colour keeps only its low 24 bits, so a stored 0xFF336699
// becomes 0x336699.
GridSettings StoredGrid() {
  const QSettings settings;
  GridSettings grid;
  grid.shown = settings.value(kGridShownKey, grid.shown).toBool();
  grid.spacing = std::clamp(settings.value(kGridSpacingKey, grid.spacing).toInt(), kMinGridSpacing,
                            kMaxGridSpacing);
  grid.colour = settings.value(kGridColourKey, grid.colour).toUInt() & 0x00FFFFFF;
  return grid;
}

void StoreGrid(const GridSettings& grid) {
  QSettings settings;
  settings.setValue(kGridShownKey, grid.shown);
  settings.setValue(kGridSpacingKey, grid.spacing);
  settings.setValue(kGridColourKey, grid.colour);
}

}  // namespace

// The zoom box and the client-text entry start disabled; the box is enabled by AttachViewControls,
// and the entry by UpdateClientTextCommand once client data is known.
void MainWindow::SetUpViewCommands() {
  showGrid_ = Command(kCmdShowGrid);
  showGrid_->setCheckable(true);
  clientText_ = Command(kCmdClientText);
  clientText_->setCheckable(true);
  clientText_->setEnabled(false);
  // The greyed entry says which file it waits for.
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
    if (menu->actions().contains(clientText_)) {
      menu->setToolTipsVisible(true);
    }
  }

  auto* toolBar = addToolBar(QStringLiteral("View"));
  toolBar->setObjectName(QStringLiteral("viewToolBar"));
  toolBar->setMovable(false);
  zoomBox_ = new QComboBox(toolBar);
  zoomBox_->setObjectName(QStringLiteral("zoomBox"));
  zoomBox_->setToolTip(QStringLiteral("Zoom"));
  // The arrow keys move the selection; the box never keeps the keyboard.
  zoomBox_->setFocusPolicy(Qt::NoFocus);
  // One entry per zoom step, with the zoom as item data, so findData maps a zoom back to its
  // index.
  for (uint32_t zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
    zoomBox_->addItem(ZoomText(zoom), zoom);
  }
  zoomBox_->setEnabled(false);
  toolBar->addWidget(zoomBox_);
  // activated fires only on the user's choice, not on setCurrentIndex, so UpdateZoomControls
  // setting the box does not zoom again.
  connect(zoomBox_, &QComboBox::activated, this,
          [this](int index) { ZoomTo(zoomBox_->itemData(index).toUInt()); });

  pointerLabel_ = new QLabel(this);
  pointerLabel_->setObjectName(QStringLiteral("pointerStatus"));
  selectionLabel_ = new QLabel(this);
  selectionLabel_->setObjectName(QStringLiteral("selectionStatus"));
  zoomLabel_ = new QLabel(this);
  zoomLabel_->setObjectName(QStringLiteral("zoomStatus"));
  // Wide enough for a four-digit coordinate pair, so the labels do not jump as the numbers grow.
  for (QLabel* label : {pointerLabel_, selectionLabel_}) {
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0000, 0000  ")));
  }
  statusBar()->addWidget(pointerLabel_);
  // The stretch gives the spare width to the selection label; the zoom label stays at the right
  // edge.
  statusBar()->addWidget(selectionLabel_, 1);
  statusBar()->addPermanentWidget(zoomLabel_);
}

// Needs view_. The stored grid and the client-text choice go into the view state before the first
// PresentView, so the first picture already shows them.
void MainWindow::AttachViewControls() {
  view_->state().grid = StoredGrid();
  showGrid_->setChecked(view_->state().grid.shown);
  UpdateClientTextCommand();
  PresentView(view_->state());
  zoomBox_->setEnabled(true);
  connect(view_, &ViewWidget::ZoomChanged, this, &MainWindow::UpdateZoomControls);
  connect(view_, &ViewWidget::Shown, this, &MainWindow::UpdateStatus);
  UpdateZoomControls();
  UpdateStatus();
}

// Returns false for an id it does not handle, so the caller can pass it on.
bool MainWindow::RunViewCommand(int id) {
  const uint32_t zoom = view_->state().zoom;
  switch (id) {
    case kCmdZoomIn:
      // Zoom in may pass kMaxZoom + 1; ZoomTo clamps it.
      ZoomTo(zoom + 1);
      return true;
    case kCmdZoomOut:
      // Guarded so the unsigned zoom never wraps below kMinZoom.
      ZoomTo(zoom > kMinZoom ? zoom - 1 : kMinZoom);
      return true;
    case kCmdZoomActual:
      ZoomTo(kMinZoom);
      return true;
    case kCmdShowGrid:
      // A checkable action is already toggled when triggered, so isChecked is the new state.
      view_->state().grid.shown = showGrid_->isChecked();
      StoreGrid(view_->state().grid);
      PresentView(view_->state());
      return true;
    case kCmdGridSettings:
      EditGrid();
      return true;
    case kCmdClientText:
      // The wish is stored as it stands, then UpdateClientTextCommand applies it to the view and
      // Refresh redraws.
      QSettings().setValue(QLatin1String(kClientTextKey), clientText_->isChecked());
      UpdateClientTextCommand();
      Refresh();
      return true;
    default:
      return false;
  }
}

// Client text is on only when it is both available and wanted. The stored wish survives while the
// entry is greyed, so it returns with a client that has the files.
void MainWindow::UpdateClientTextCommand() {
  const bool available = ClientTextAvailable(data_, true);
  QString missing = QString::fromStdString(data_.missingClientText);
  if (missing.isEmpty()) {
    // Without a name from the data, the hue file is blamed when no hues were loaded, else the font
    // file.
    missing = QLatin1String(data_.hues == nullptr ? kHueFileName : kUnicodeFontFileName);
  }
  const bool wanted = QSettings().value(QLatin1String(kClientTextKey), false).toBool();
  clientText_->setEnabled(available);
  clientText_->setToolTip(available ? QString() : QStringLiteral("%1 is missing").arg(missing));
  clientText_->setChecked(available && wanted);
  // This can run before a view exists; AttachViewControls calls it again once one does.
  if (view_ != nullptr) {
    view_->state().clientText = available && wanted;
  }
}

void MainWindow::ZoomTo(uint32_t zoom) {
  view_->ZoomAboutCentre(std::clamp(zoom, kMinZoom, kMaxZoom));
}

// The dialog edits a copy; a cancelled dialog leaves the view and the settings as they were.
void MainWindow::EditGrid() {
  GridSettings grid = view_->state().grid;
  if (!EditGridSettings(this, grid, runner_)) {
    return;
  }
  view_->state().grid = grid;
  StoreGrid(grid);
  PresentView(view_->state());
}

void MainWindow::UpdateZoomControls() {
  const uint32_t zoom = view_->state().zoom;
  // findData gives -1 for a zoom missing from the list, which clears the box's selection.
  zoomBox_->setCurrentIndex(zoomBox_->findData(zoom));
  zoomLabel_->setText(ZoomText(zoom));
  Command(kCmdZoomIn)->setEnabled(zoom < kMaxZoom);
  Command(kCmdZoomOut)->setEnabled(zoom > kMinZoom);
}

// The pointer's canvas point while it is over the canvas; the bounds of the
// selected items of the current page.
void MainWindow::UpdateStatus() {
  // Blank unless the pointer is over the widget, in the canvas area and inside the canvas bounds.
  const ViewState& state = view_->state();
  QString pointer;
  if (view_->pointerInside() && MouseInCanvasArea(state)) {
    const int64_t x = CanvasXFromClient(state, state.mouseX);
    const int64_t y = CanvasYFromClient(state, state.mouseY);
    if (x >= 0 && y >= 0 && x < kCanvasWidth && y < kCanvasHeight) {
      pointer = QStringLiteral("%1, %2").arg(x).arg(y);
    }
  }
  pointerLabel_->setText(pointer);

  const GumpPage& page = document_.currentPage();
  bool any = false;
  int64_t left = 0, top = 0, right = 0, bottom = 0;
  // The union of the selected items' rectangles, in 64 bits so x + width cannot overflow. Items at
  // (10, 20) 30×40 and (50, 5) 10×10 give left 10, top 5, right 60, bottom 60: "Selection 10, 5
  // 50 × 55".
  for (uint32_t i = 0; i < page.size(); ++i) {
    const GumpItem& item = page[i];
    if (item.selected == 0) {
      continue;
    }
    const int64_t r = int64_t{item.x} + item.width;
    const int64_t b = int64_t{item.y} + item.height;
    // The first selected item seeds the bounds; later ones widen them.
    left = any ? std::min<int64_t>(left, item.x) : item.x;
    top = any ? std::min<int64_t>(top, item.y) : item.y;
    right = any ? std::max(right, r) : r;
    bottom = any ? std::max(bottom, b) : b;
    any = true;
  }
  selectionLabel_->setText(any ? QStringLiteral("Selection %1, %2  %3 \u00D7 %4")
                                     .arg(left)
                                     .arg(top)
                                     .arg(right - left)
                                     .arg(bottom - top)
                               : QString());
}
