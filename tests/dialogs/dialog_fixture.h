#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>

#include "data/client_data.h"
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/image_id_field.h"
#include "document/document.h"
#include "view/view_state.h"

// Plays the user's part: every message box is recorded and closed with its
// OK; every other dialog takes the next scripted step, and is cancelled when
// no step is left.
class ScriptedRunner : public DialogRunner {
 public:
  using Step = std::function<int(QDialog&)>;

  struct Message {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    const QWidget* owner = nullptr;  // compared, never followed
  };

  int Exec(QDialog& dialog) override;
  bool NativeDialogs() const override { return false; }

  std::deque<Step> steps;
  std::vector<Message> messages;
  int unscripted = 0;
};

// Stands in for the image picker: records each opening and answers with the
// next scripted id, or -1 (Cancel) when none is left.
struct ScriptedPicker {
  struct Opening {
    PickerKind kind = PickerKind::Gump;
    int32_t preselected = 0;
    QWidget* owner = nullptr;
  };

  PickImage Hook();

  std::deque<int32_t> answers;
  std::vector<Opening> openings;
};

// A client with a handful of images, the readable font (whose 'é', 0xE9, is
// 11 x 12 and whose '€', 0x80, is 3 x 4), the frame styles and an empty
// document.
struct DialogFixture {
  DialogFixture();

  // Gives the image an entry in the index; its data is never read.
  void AddGump(uint32_t id, uint32_t width, uint32_t height);
  void AddArt(uint32_t id, uint32_t width, uint32_t height);
  // Appends an item to a page.
  void Place(int page, const GumpItem& item);

  ClientData data;
  Document document;
  ViewState view;
  ScriptedRunner runner;
  ScriptedPicker picker;
  DialogContext context{data, document, view, runner};
};

inline constexpr uint32_t kLetterWidth = 8;  // every ASCII letter of the readable font
inline constexpr uint32_t kLetterHeight = 9;

// Driving a dialog's controls, found by their ids.

template <typename Widget>
Widget& Control(QDialog& dialog, int id) {
  auto* widget = dialog.findChild<Widget*>(QString::number(id));
  if (widget == nullptr) {
    qFatal("the dialog has no control %d of the expected kind", id);
  }
  return *widget;
}

QString Text(QDialog& dialog, int id);
bool Enabled(QDialog& dialog, int id);
// Types the text one key at a time at the cursor, as the keyboard would.
void Type(QWidget& widget, const QString& text);
// Selects the whole field and types over it; an empty text deletes it.
void Retype(QDialog& dialog, int id, const QString& text);
// Replaces the field's text in one change, as a paste does.
void Paste(QDialog& dialog, int id, const QString& text);
// Clicks the spin's up (+1) or down (-1) arrow `times` times.
void ClickSpin(QDialog& dialog, int spinId, int direction, int times = 1);
void Click(QDialog& dialog, int id);
// Chooses a line of a drop-down list as the user does.
void ChooseLine(QDialog& dialog, int id, int line);
// Presses OK or Cancel and gives the result the dialog then has (0 while open).
int PressOk(QDialog& dialog);
int PressCancel(QDialog& dialog);
