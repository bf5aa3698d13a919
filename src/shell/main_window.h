#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QList>
#include <QMainWindow>
#include <QMetaObject>
#include <QString>
#include <QTimer>

#include "data/client_data.h"
#include "document/document.h"
#include "document/history.h"
#include "persist/design_file.h"
#include "shell/recovery.h"
#include "view/view_window.h"

class DialogRunner;
class ElementList;
struct ExportFormat;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class ViewPane;
class ViewWidget;

// The QSettings key of the folder the client was last read from.
inline constexpr const char* kClientFolderKey = "clientFolder";
// The missing-file message's button that asks for another folder.
inline constexpr const char* kChooseClientFolderCaption = "Choose Client Folder…";

// Makes the design view, or gives nullptr when it cannot be made.
using ViewFactory = std::function<ViewWidget*(ClientData& data, QWidget* parent)>;
// The program's own: a view whose buffers cannot be allocated is not made.
ViewWidget* MakeViewWidget(ClientData& data, QWidget* parent);

// The main window: owns the client data, the document and the design view,
// and carries out the menu commands and the item context menu.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(DialogRunner& runner);
  ~MainWindow() override;

  // Reads the client files in `directory`, sets up the Page menu, makes the
  // view and gives it the sample items of page 1. Gives the status the
  // program ends with when it cannot go on (after saying why). A folder
  // lacking a client file may be swapped for another one from the message.
  std::optional<int> StartUp(const std::filesystem::path& directory, const ViewFactory& makeView);
  // Timer 1: ages the image caches every 125 ms.
  void StartCacheTimer();

  // Carries out a menu command; ids of no command are ignored.
  void RunCommand(int id);
  // The menu bar's action of a command.
  QAction* Command(int id) const;

  ClientData& clientData() { return data_; }
  // The folder the client was read from, absolute; empty before start-up.
  const std::filesystem::path& clientFolder() const { return clientFolder_; }
  Document& document() { return document_; }
  History& history() { return history_; }
  ViewWidget* view() const { return view_; }
  // The view with its scroll bars; nullptr until start-up made the view.
  ViewPane* viewPane() const { return pane_; }
  ElementList* elementList() const { return elementList_; }

  // View > Client Text against the client read: greyed, with a tooltip
  // naming the missing file, while the client lacks hues.mul or
  // unifont1.mul; otherwise checked as the settings keep it. The view draws
  // client text only while the entry is enabled and checked.
  void UpdateClientTextCommand();

  // The window's modified mark and the Edit menu's Undo and Redo entries
  // follow the history; called after every change of it.
  void UpdateModifiedMark();
  // Design files (file_commands.cpp).
  // The design's own file; empty while it has none.
  const QString& designFile() const { return designFile_; }
  // Loads a design (.mgump) or a gump script (.ini); on failure says why
  // and leaves the open design as it was.
  bool OpenFile(const QString& path);
  // Recovery copies are written this often while there are unsaved changes.
  void SetRecoveryInterval(int milliseconds);
  const QString& RecoveryPath() const { return recovery_.path(); }
  // The design's file name, or "Untitled" before it has one.
  QString DesignName() const;
  // The window title: the design's file name, the modified mark, "Morvane".
  void UpdateTitle();

 signals:
  // The window was closed and the image caches freed: the program is done.
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int64_t Send(const ViewRequest& request);
  void Refresh();
  void OnViewNotification(ViewWidget* from, uint32_t message, uint32_t lParam);
  void ShowItemMenu(uint32_t point);
  // Insert and Properties hand editItem to the property dialog of its type
  // and take it back into the current page when the dialog ends with OK.
  void InsertItem(ItemType type);
  void EditSelectedItem();
  int RunEditItemDialog();
  void UpdatePageMenu();
  void SwitchPage(int number);
  void ToggleBackground();
  void MoveSelectedItem(int command);
  void RemoveSelected();
  // Exports the design in `format` to a file the user chooses, after saying
  // what stops it, if anything does.
  void ExportScript(const ExportFormat& format);
  void ShowAbout();
  // Client folders (client_folder.cpp).
  // The missing-file message at start-up; the folder to try next, or
  // nothing when the user ends the program.
  std::optional<std::filesystem::path> OfferOtherClientFolder(const std::string& failure,
                                                              const std::filesystem::path& tried);
  std::optional<std::filesystem::path> AskClientFolder(QWidget* owner,
                                                       const std::filesystem::path& from);
  // File > Client Folder: reads another client while the design stays.
  void SwitchClientFolder();
  void RememberClientFolder(const std::filesystem::path& folder);
  // The About box's line on the client read.
  QString ClientDescription();
  void WatchScreen(QScreen* screen);
  void DisplayChanged();

  // Edit menu, clipboard and keyboard (edit_commands.cpp).
  bool RunEditCommand(int id);
  // Records the change from `before` to the document as one step.
  bool RecordStep(const std::string& name, const Document& before);
  void UndoStep();
  void RedoStep();
  // Shows the document again after the history replaced parts of it.
  void ShowDocument();
  void CopySelection();
  void CutSelection();
  void Paste();
  void Duplicate();
  void PasteItems(const std::vector<GumpItem>& items, const std::string& stepName);
  void DeleteSelection(const std::string& stepName);
  void SelectAll();
  void ClearPageSelection();
  void Nudge(int dx, int dy, bool repeat);
  void OnLeftPressStarting();
  void OnLeftDragEnded(DragState drag);
  // Zoom, scrolling, the grid and the status line (view_commands.cpp).
  void SetUpViewCommands();
  void AttachViewControls();
  bool RunViewCommand(int id);
  void ZoomTo(uint32_t zoom);
  void EditGrid();
  void UpdateZoomControls();
  void UpdateStatus();
  // Snapping, the Arrange menu and the element list (arrange_commands.cpp).
  void SetUpArrangeCommands();
  bool RunArrangeCommand(int id);
  void ArrangeSelection(int id);
  // Enables the Arrange entries among `actions` for the current selection.
  void EnableArrangeCommands(const QList<QAction*>& actions);
  // The element list shows the current page again.
  void FollowPage();
  void SelectFromList(const std::vector<uint32_t>& items);
  void MoveLayersFromList(const std::vector<uint32_t>& items, uint32_t position);
  void OpenPropertiesFromList(uint32_t item);
  // Design files (file_commands.cpp).
  void SetUpFileCommands();
  void NewDesign();
  void LoadFile();
  // Save and Save As; false when nothing was saved (cancelled or failed).
  bool SaveFile();
  bool SaveFileAs();
  bool WriteDesignFile(const QString& path);
  // Asks whether to save unsaved changes; false when the user cancels (or
  // the save does not happen) and the command must not go on.
  bool MaySetDesignAside();
  bool OpenScript(const QString& path);
  DesignGuides CurrentGuides() const;
  // Puts a loaded design in place of the open one and shows it.
  void ShowDesign(Design design);
  void SavedStateChanged();
  void RememberRecentFile(const QString& path);
  void UpdateRecentMenu();
  void OpenRecentFile(int index);
  void WriteRecovery();
  void OfferRecovery();

  DialogRunner& runner_;
  ClientData data_;
  std::filesystem::path clientFolder_;
  Document document_;
  // Every change of the design goes through it; the modified mark follows it.
  History history_;
  ViewWidget* view_ = nullptr;
  ViewPane* pane_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QAction* showGrid_ = nullptr;
  QAction* clientText_ = nullptr;
  QLabel* pointerLabel_ = nullptr;
  QLabel* selectionLabel_ = nullptr;
  QLabel* zoomLabel_ = nullptr;
  QAction* showBackground_ = nullptr;
  std::array<QAction*, kPageCount> pageActions_{};
  QTimer cacheTimer_;
  QMetaObject::Connection screenChanged_;
  QMetaObject::Connection screenGeometry_;
  QMetaObject::Connection screenDpi_;
  // The design at the press of the left button, for the step its drag makes.
  Document dragBefore_;
  // The design before the held arrow key's first press: its repeats extend
  // that one step while it is the last one.
  Document nudgeBefore_;
  bool nudgeOpen_ = false;
  ElementList* elementList_ = nullptr;

  // Design files.
  QString designFile_;
  QMenu* recentMenu_ = nullptr;
  Recovery recovery_;
  QTimer recoveryTimer_;
};
