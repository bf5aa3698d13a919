#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QObject>

#include "data/client_data.h"
#include "dialogs/image_picker.h"
#include "resources/template_builder.h"

class QDialog;
class QLineEdit;
struct DialogContext;

// Opens the image picker; RunImagePicker in the program. Gives the chosen id
// or -1 and leaves it in context.pickerImageId.
using PickImage = std::function<int32_t(QWidget* owner, PickerKind kind, DialogContext& context)>;

// The control ids of one image id entry.
struct ImageIdControlIds {
  int field = 0;
  int hiddenCopy = 0;
  int spin = 0;
  int browse = 0;
};

// An image id entry: the id field, a hidden copy of the last valid id, arrows
// that step the id modulo the index's slots (whether or not an image has
// it), and ">>" opening the picker over the entry's index. Typing a number
// beyond the index's slots puts the last valid id back at once. Owned by the
// dialog.
class ImageIdField : public QObject {
  Q_OBJECT

 public:
  ImageIdField(QDialog& dialog, const DialogControls& controls, ImageIdControlIds ids,
               const ImageIndex& index, PickerKind kind, DialogContext& context, PickImage pick);

  // Opening: the field and its hidden copy show the id.
  void Open(uint32_t id);
  // The field as typed, as OK reads it.
  std::string Text() const;
  // The field and its hidden copy show the id, as after an arrow step.
  void Enter(uint32_t id);
  uint32_t HiddenId() const { return hiddenId_; }

 signals:
  // The field took a number: typed (even one beyond the index, which is put back
  // at once), stepped to or picked.
  void entered(quint64 number);
  // An arrow step or the picker set the id. Width and Height follow this,
  // not typing.
  void chosen(quint32 id);

 private:
  void Typed(const QString& text);
  void SetHiddenId(uint32_t id);
  void Step(int delta);
  void Browse();

  QDialog& dialog_;
  QLineEdit& field_;
  QLineEdit& hiddenCopy_;
  const ImageIndex& index_;
  PickerKind kind_;
  DialogContext& context_;
  PickImage pick_;
  uint32_t hiddenId_ = 0;
};
