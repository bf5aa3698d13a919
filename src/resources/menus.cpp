/*
 * Builds the main menu bar and the item context menu as data, as trees of MenuEntry values, and
 * turns them into Qt menus. Cmd, Separator and Popup make single entries, and MakeMainMenu and
 * MakeItemMenu put them together. MainMenuTemplate and ItemMenuTemplate build each tree on their
 * first call and hand out that one object afterwards. BuildMenuBar adds a QMenu for each top-level
 * popup, and FillMenu walks the entries recursively, turning commands into QActions tagged with
 * their id, separators into separators and popups into submenus. The Arrange entries come from one
 * function, so both menus carry the same commands and ids.
 */
#include "resources/menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>

namespace {

// A command with no shortcuts by default; FillMenu then gives its action no key binding at all.
MenuEntry Cmd(const char* caption, int id, std::vector<std::string> shortcuts = {}) {
  return {MenuEntry::Command, caption, id, {}, std::move(shortcuts)};
}
// Only the kind matters here: FillMenu adds a separator and reads none of the other fields.
MenuEntry Separator() {
  return {MenuEntry::Separator, {}, 0, {}, {}};
}
// A popup's id stays 0. An empty entry list makes an empty submenu, which is how the recent files
// submenu is left for the shell to fill.
MenuEntry Popup(const char* caption, std::vector<MenuEntry> entries) {
  return {MenuEntry::Popup, caption, 0, std::move(entries), {}};
}

// The Arrange menu's entries, in the menu bar and in the item menu.
std::vector<MenuEntry> ArrangeEntries() {
  // Builds a new vector on each call, so the menu bar and the item menu each hold their own copy
  // with identical ids.
  return {Cmd("Align &Left Edges", kCmdAlignLeft),
          Cmd("Align &Right Edges", kCmdAlignRight),
          Cmd("Align &Top Edges", kCmdAlignTop),
          Cmd("Align &Bottom Edges", kCmdAlignBottom),
          Cmd("Align Horizontal &Centres", kCmdAlignHorizontalCentres),
          Cmd("Align &Vertical Centres", kCmdAlignVerticalCentres),
          Separator(),
          Cmd("Distribute &Horizontally", kCmdDistributeHorizontally),
          Cmd("Distribute Verticall&y", kCmdDistributeVertically),
          Separator(),
          Cmd("Same &Width", kCmdSameWidth),
          Cmd("Same H&eight", kCmdSameHeight)};
}

MenuTemplate MakeMainMenu() {
  // Indices 0 and 1 hold "Show background" and its separator, and page 0 sits at index 2; pages 1
  // to 9 are appended after it, at indices 3 to 11.
  std::vector<MenuEntry> pages = {Cmd("Show &background", kCmdShowBackground), Separator(),
                                  Cmd("Page &0 (background)", kCmdPage0)};
  // Page n gets id kCmdPage0 + n, so page 3 is 40028. Page 9 comes out as 40034, which is
  // kCmdPage9.
  for (int page = 1; page <= 9; ++page) {
    const std::string caption = "Page &" + std::to_string(page);
    pages.push_back({MenuEntry::Command, caption, kCmdPage0 + page, {}, {}});
  }
  // The offset of 2 skips "Show background" and the separator, so page 0 at index 2 gets Ctrl+0
  // and page 9 at index 11 gets Ctrl+9. This runs after the loop above has appended all the pages;
  // an entry inserted before them would shift every index.
  for (int page = 0; page <= 9; ++page) {
    pages[static_cast<std::size_t>(page) + 2].shortcuts = {"Ctrl+" + std::to_string(page)};
  }
  // The Recent Files and Export to submenus are found by their caption constants. Export to starts
  // with only the .ini row, which keeps kCmdExportIni, and the shell appends the other formats.
  return {
      kMainMenuResource,
      {
          Popup("&File",
                {Cmd("&New", kCmdNew, {"Ctrl+N"}), Cmd("&Load", kCmdLoad, {"Ctrl+O"}),
                 Cmd("&Save", kCmdSave, {"Ctrl+S"}), Cmd("Save &As", kCmdSaveAs, {"Ctrl+Shift+S"}),
                 Separator(), Popup(kRecentFilesCaption, {}), Separator(),
                 Popup(kExportMenuCaption, {Cmd(".&ini File", kCmdExportIni)}), Separator(),
                 Cmd("Client &Folder…", kCmdClientFolder), Separator(), Cmd("E&xit", kCmdExit)}),
          Popup("&Edit",
                {Cmd("&Undo", kCmdUndo, {"Ctrl+Z"}),
                 Cmd("&Redo", kCmdRedo, {"Ctrl+Shift+Z", "Ctrl+Y"}), Separator(),
                 Cmd("Cu&t", kCmdCut, {"Ctrl+X"}), Cmd("&Copy", kCmdCopy, {"Ctrl+C"}),
                 Cmd("&Paste", kCmdPaste, {"Ctrl+V"}), Cmd("Dupl&icate", kCmdDuplicate, {"Ctrl+D"}),
                 Cmd("&Delete", kCmdDelete, {"Del"}), Separator(),
                 Cmd("Select &All", kCmdSelectAll, {"Ctrl+A"})}),
          // Ctrl+1 stays with page 1, as Ctrl+0 to Ctrl+9 choose the pages.
          Popup("&View", {Cmd("Zoom &In", kCmdZoomIn, {"Ctrl++", "Ctrl+="}),
                          Cmd("Zoom &Out", kCmdZoomOut, {"Ctrl+-"}),
                          Cmd("&Actual Size", kCmdZoomActual, {"Ctrl+Alt+1"}), Separator(),
                          Cmd("Show &Grid", kCmdShowGrid), Cmd("Grid &Settings…", kCmdGridSettings),
                          Separator(), Cmd("Snap to G&rid", kCmdSnapToGrid),
                          Cmd("Snap to &Elements", kCmdSnapToElements), Separator(),
                          Cmd("Element &List", kCmdElementList), Separator(),
                          Cmd("Client &Text", kCmdClientText)}),
          Popup("&Insert",
                {Cmd("&Text", kCmdInsertText), Cmd("&Gump Image", kCmdInsertGumpImage),
                 Cmd("Ti&le Image", kCmdInsertTileImage),
                 Cmd("&Resize Image", kCmdInsertResizeImage), Cmd("&Button", kCmdInsertButton),
                 Separator(), Cmd("T&iled Image", kCmdInsertTiledImage),
                 Cmd("&Alpha Region", kCmdInsertAlphaRegion), Cmd("&Check Box", kCmdInsertCheckbox),
                 Cmd("Ra&dio Button", kCmdInsertRadio), Cmd("Text &Entry", kCmdInsertTextEntry),
                 Cmd("&HTML", kCmdInsertHtml), Cmd("Locali&zed HTML", kCmdInsertLocalizedHtml)}),
          Popup(kArrangeCaption, ArrangeEntries()),
          Popup("&Page", std::move(pages)),
          Popup("&Options", {Cmd("&Background Color", kCmdBackgroundColour)}),
          Popup("&Help", {Cmd("&About", kCmdAbout)}),
      }};
}

// Cut, Copy and Duplicate reuse the Edit menu's ids and shortcuts, so both menus trigger the same
// commands. Remove has its own id, kCmdRemove, but is bound to the same Del key as Edit's Delete.
MenuTemplate MakeItemMenu() {
  // The resource's one popup has no caption of its own; only its entries show.
  return {
      kItemMenuResource,
      {Popup("", {Cmd("One layer &up", kCmdLayerUp), Cmd("One layer &down", kCmdLayerDown),
                  Cmd("Move to &topmost layer", kCmdLayerTop),
                  Cmd("Move to &bottommost layer", kCmdLayerBottom), Separator(),
                  Popup(kArrangeCaption, ArrangeEntries()), Separator(),
                  Cmd("Cu&t", kCmdCut, {"Ctrl+X"}), Cmd("&Copy", kCmdCopy, {"Ctrl+C"}),
                  Cmd("Dupl&icate", kCmdDuplicate, {"Ctrl+D"}), Cmd("&Remove", kCmdRemove, {"Del"}),
                  Separator(), Cmd("&Properties", kCmdProperties)})}};
}

}  // namespace

// A function-local static is initialised once, on the first call, and that initialisation is
// thread-safe in C++11. Every caller gets a reference to that same object.
const MenuTemplate& MainMenuTemplate() {
  static const MenuTemplate menu = MakeMainMenu();
  return menu;
}

const MenuTemplate& ItemMenuTemplate() {
  static const MenuTemplate menu = MakeItemMenu();
  return menu;
}

// Each action's objectName and data both carry the command id, so the shell can find an action by
// name or read the id when it fires. QMenu owns every action and submenu it creates here.
void FillMenu(QMenu& menu, const MenuEntry& popup) {
  for (const MenuEntry& entry : popup.entries) {
    switch (entry.kind) {
      case MenuEntry::Command: {
        QAction* action = menu.addAction(QString::fromStdString(entry.caption));
        action->setObjectName(QString::number(entry.id));
        action->setData(entry.id);
        if (!entry.shortcuts.empty()) {
          QList<QKeySequence> keys;
          for (const std::string& text : entry.shortcuts) {
            // Each string is read as portable text, the format the templates are written in, and
            // the sequences keep their template order.
            keys.append(QKeySequence(QString::fromStdString(text), QKeySequence::PortableText));
          }
          action->setShortcuts(keys);
          action->setShortcutContext(Qt::WindowShortcut);
        }
        break;
      }
      case MenuEntry::Separator:
        menu.addSeparator();
        break;
      case MenuEntry::Popup: {
        // Recursion follows the template's nesting, for example Arrange inside the item menu's
        // popup, so each submenu is filled before the loop moves on.
        QMenu* sub = menu.addMenu(QString::fromStdString(entry.caption));
        FillMenu(*sub, entry);
        break;
      }
    }
  }
}

// The bar belongs to `parent`. Each top-level popup becomes one menu on the bar, and any id or
// shortcuts it has are ignored.
QMenuBar* BuildMenuBar(const MenuTemplate& menu, QWidget* parent) {
  auto* bar = new QMenuBar(parent);
  for (const MenuEntry& popup : menu.popups) {
    QMenu* sub = bar->addMenu(QString::fromStdString(popup.caption));
    FillMenu(*sub, popup);
  }
  return bar;
}
