#pragma once

#include <string>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

// Command ids of the menus. The numbers are the ones the menu resources have
// always carried; the shell dispatches on them.
enum CommandId : int {
  kCmdLoad = 40002,
  kCmdSave = 40003,
  kCmdSaveAs = 40004,
  kCmdExit = 40005,
  kCmdShowBackground = 40009,
  kCmdInsertText = 40013,
  kCmdRemove = 40014,
  kCmdProperties = 40015,
  kCmdLayerUp = 40016,
  kCmdLayerDown = 40017,
  kCmdLayerTop = 40018,
  kCmdLayerBottom = 40019,
  kCmdInsertGumpImage = 40022,
  kCmdInsertResizeImage = 40023,
  kCmdInsertTileImage = 40024,
  kCmdPage0 = 40025,  // pages 0 to 9 are 40025 to 40034
  kCmdPage9 = 40034,
  kCmdBackgroundColour = 40035,
  kCmdExportIni = 40037,
  kCmdInsertButton = 40038,
  kCmdAbout = 40040,
  // The Edit menu's commands, in a range the old resources never used.
  kCmdUndo = 40100,
  kCmdRedo = 40101,
  kCmdCut = 40102,
  kCmdCopy = 40103,
  kCmdPaste = 40104,
  kCmdDuplicate = 40105,
  kCmdDelete = 40106,
  kCmdSelectAll = 40107,
  // Design files.
  kCmdNew = 40120,
  kCmdRecentFile0 = 40121,  // the recent files, newest first: 40121 to 40128
  kCmdRecentFileLast = 40128,
  // The Export to rows after the gump script's, in the order of the table of
  // export formats: the format in row n (from 1) is kCmdExportFormat0 + n.
  kCmdExportFormat0 = 40130,
  kCmdExportFormatLast = 40139,
  // The View menu.
  kCmdZoomIn = 40170,
  kCmdZoomOut = 40171,
  kCmdZoomActual = 40172,
  kCmdShowGrid = 40173,
  kCmdGridSettings = 40174,
  // Reading another client folder.
  kCmdClientFolder = 40190,
  // Snapping and the element list (View menu), and the Arrange menu.
  kCmdSnapToGrid = 40200,
  kCmdSnapToElements = 40201,
  kCmdElementList = 40202,
  kCmdAlignLeft = 40210,
  kCmdAlignRight = 40211,
  kCmdAlignTop = 40212,
  kCmdAlignBottom = 40213,
  kCmdAlignHorizontalCentres = 40214,
  kCmdAlignVerticalCentres = 40215,
  kCmdDistributeHorizontally = 40216,
  kCmdDistributeVertically = 40217,
  kCmdSameWidth = 40218,
  kCmdSameHeight = 40219,
  // The server elements beyond the first set (Insert menu), and client text.
  kCmdInsertTiledImage = 40220,
  kCmdInsertAlphaRegion = 40221,
  kCmdInsertCheckbox = 40222,
  kCmdInsertRadio = 40223,
  kCmdInsertTextEntry = 40224,
  kCmdInsertHtml = 40225,
  kCmdInsertLocalizedHtml = 40226,
  kCmdClientText = 40230,
};

inline constexpr int kRecentFileCount = kCmdRecentFileLast - kCmdRecentFile0 + 1;
// The File menu's submenu the shell fills with the recent files.
inline constexpr const char* kRecentFilesCaption = "Recent &Files";

// The File menu's submenu the shell fills from the table of export formats;
// the gump script's row keeps its id, kCmdExportIni.
inline constexpr const char* kExportMenuCaption = "Export to";

// The menu bar's and the item menu's submenu of the alignment commands.
inline constexpr const char* kArrangeCaption = "&Arrange";

inline constexpr int kMainMenuResource = 101;
inline constexpr int kItemMenuResource = 106;

// One entry of a menu template: a command, a separator, or a popup with
// entries of its own.
struct MenuEntry {
  enum Kind { Command, Separator, Popup };
  Kind kind = Command;
  std::string caption;             // with its '&' mnemonic
  int id = 0;                      // commands only
  std::vector<MenuEntry> entries;  // popups only
  // Key sequences in QKeySequence's portable text ("Ctrl+Z"), the first
  // one shown in the menu; commands only.
  std::vector<std::string> shortcuts;
};

// A menu resource: the popups of a menu bar (101), or a single popup whose
// entries make a context menu (106).
struct MenuTemplate {
  int resourceId = 0;
  std::vector<MenuEntry> popups;
};

const MenuTemplate& MainMenuTemplate();
const MenuTemplate& ItemMenuTemplate();

// Builders: every command becomes a QAction whose objectName is its id as
// decimal text and whose data() is the id. Its shortcuts act only while its
// window has the keyboard, so a dialog's text field keeps its own keys.
QMenuBar* BuildMenuBar(const MenuTemplate& menu, QWidget* parent);
// The entries of `popup` appended to `menu`, submenus included.
void FillMenu(QMenu& menu, const MenuEntry& popup);
