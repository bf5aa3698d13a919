/*
 * Gump image, tile image and resizable image dialogs, built directly on QDialog. A single
 * SingleImageDialog serves both single images, with the SingleImageKind table supplying the
 * template, control ids, picker, image index, rule and hue numbering. Its size fields are locked
 * to the chosen image. The resize dialog keeps an editable size and ties the image id to a frame
 * style list in both directions. These dialogs hand the document's editItem itself to the rule
 * rather than a copy.
 */
#include "dialogs/image_dialogs.h"

#include <optional>

#include <QComboBox>
#include <QDialog>

#include "dialogs/coordinate_group.h"
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "dialogs/hue_field.h"
#include "dialogs/rules/image_dialog_rules.h"
#include "dialogs/rules/image_id_rules.h"
#include "dialogs/tooltip_field.h"
#include "resources/dialog_templates.h"

namespace {

using AcceptImage = std::optional<DialogMessage> (*)(const ClientData&, const ImageDialogValues&,
                                                     GumpItem&);

// What tells the gump image dialog from the tile image dialog.
struct SingleImageKind {
  int templateId = 0;
  ImageIdControlIds ids;
  PickerKind picker = PickerKind::Gump;
  // A function rather than a stored reference, so the index is read from whatever ClientData the
  // dialog is given.
  const ImageIndex& (*index)(const ClientData&) = nullptr;
  AcceptImage accept = nullptr;
  HueNumbering hues = HueNumbering::Gump;
};

const SingleImageKind kGumpImage{
    DialogGumpImage,
    {kIdGumpImage, kIdGumpImageCopy, kIdImageSpin, kIdBrowse},
    PickerKind::Gump,
    [](const ClientData& data) -> const ImageIndex& { return data.gumpIndex; },
    AcceptGumpImageDialog,
    HueNumbering::Gump,
};

const SingleImageKind kTileImage{
    DialogTileImage,
    {kIdTileImage, kIdTileImageCopy, kIdImageSpin, kIdBrowse},
    PickerKind::Tile,
    [](const ClientData& data) -> const ImageIndex& { return data.artIndex; },
    AcceptTileImageDialog,
    HueNumbering::Tile,
};

class SingleImageDialog : public QDialog {
 public:
  SingleImageDialog(QWidget* owner, DialogContext& context, const DialogTemplate& layout,
                    const PickImage& pick, const SingleImageKind& kind);

 protected:
  void accept() override;

 private:
  DialogContext& context_;
  const SingleImageKind& kind_;
  DialogControls controls_;
  CoordinateGroup coordinates_;
  ImageIdField* id_;
  HueField* hue_;
  TooltipField tooltip_;
};

SingleImageDialog::SingleImageDialog(QWidget* owner, DialogContext& context,
                                     const DialogTemplate& layout, const PickImage& pick,
                                     const SingleImageKind& kind)
    : QDialog(owner),
      context_(context),
      kind_(kind),
      controls_(BuildDialog(*this, layout)),
      coordinates_(controls_),
      id_(new ImageIdField(*this, controls_, kind.ids, kind.index(context.data), kind.picker,
                           context, pick)),
      hue_(new HueField(*this, controls_, kind.hues, context)),
      tooltip_(controls_) {
  const ImageIndex& index = kind_.index(context_.data);
  // The opening values come from the item and the index together, including the size shown for its
  // image.
  const ImageDialogOpening opening = OpenImageDialog(index, context_.document.editItem);
  id_->Open(opening.imageId);
  // Single images take their size from the image, so the size is shown but cannot be typed.
  coordinates_.SetSizeEnabled(false);
  coordinates_.SetSize(opening.size.width, opening.size.height);
  coordinates_.SetPosition(opening.x, opening.y);
  hue_->Open(opening.hue, opening.partialHue);
  tooltip_.Open(opening.tooltip);
  // Any chosen id resizes the shown area to that image in this kind's index.
  connect(id_, &ImageIdField::chosen, this, [this](quint32 id) {
    const ImageSize size = ShownImageSize(kind_.index(context_.data), id);
    coordinates_.SetSize(size.width, size.height);
  });
}

void SingleImageDialog::accept() {
  const ImageDialogValues values{id_->Text(),  coordinates_.X(),   coordinates_.Y(),
                                 hue_->Text(), hue_->PartialHue(), tooltip_.Text()};
  // On refusal the dialog stays open; only a rule that returns nothing lets it close.
  if (const std::optional<DialogMessage> refusal =
          kind_.accept(context_.data, values, context_.document.editItem)) {
    ShowRefusal(context_.runner, *this, *refusal);
    return;
  }
  QDialog::accept();
}

class ResizeImageDialog : public QDialog {
 public:
  ResizeImageDialog(QWidget* owner, DialogContext& context, const DialogTemplate& layout,
                    const PickImage& pick);

 protected:
  void accept() override;

 private:
  DialogContext& context_;
  DialogControls controls_;
  CoordinateGroup coordinates_;
  ImageIdField* id_;
  QComboBox& styles_;
  TooltipField tooltip_;
};

ResizeImageDialog::ResizeImageDialog(QWidget* owner, DialogContext& context,
                                     const DialogTemplate& layout, const PickImage& pick)
    : QDialog(owner),
      context_(context),
      controls_(BuildDialog(*this, layout)),
      coordinates_(controls_),
      id_(new ImageIdField(*this, controls_,
                           {kIdGumpImage, kIdGumpImageCopy, kIdImageSpin, kIdBrowse},
                           context.data.gumpIndex, PickerKind::Gump, context, pick)),
      styles_(RequiredControl<QComboBox>(controls_, kIdFrameStyle)),
      tooltip_(controls_) {
  const ResizeDialogOpening opening =
      OpenResizeImageDialog(context_.data, context_.document.editItem);
  id_->Open(opening.imageId);
  coordinates_.SetPosition(opening.x, opening.y);
  coordinates_.SetSize(opening.width, opening.height);
  // The list lines follow FrameStyleLines order, which the line/id lookups below rely on.
  for (const FrameStyle& style : FrameStyleLines(context_.data.frameStyles)) {
    styles_.addItem(QString::fromStdString(style.name));
  }
  styles_.setCurrentIndex(opening.styleLine);
  tooltip_.Open(opening.tooltip);

  // A typed id selects its matching style line. setCurrentIndex does not emit activated, so this
  // cannot loop back into the handler below.
  connect(id_, &ImageIdField::entered, this, [this](quint64 number) {
    styles_.setCurrentIndex(FrameStyleLineForId(context_.data.frameStyles, number));
  });
  connect(&styles_, &QComboBox::activated, this, [this](int line) {
    // A line with no id leaves the id field as it is.
    if (const std::optional<uint32_t> id = IdForFrameStyleLine(context_.data.frameStyles, line)) {
      id_->Enter(*id);
    }
  });
}

void ResizeImageDialog::accept() {
  const ResizeDialogValues values{id_->Text(),          coordinates_.X(),      coordinates_.Y(),
                                  coordinates_.Width(), coordinates_.Height(), tooltip_.Text()};
  if (const std::optional<DialogMessage> refusal =
          AcceptResizeImageDialog(context_.data, values, context_.document.editItem)) {
    ShowRefusal(context_.runner, *this, *refusal);
    return;
  }
  QDialog::accept();
}

}  // namespace

int RunGumpImageDialog(QWidget* owner, DialogContext& context, const PickImage& pick) {
  // kGumpImage outlives the dialog, which keeps a reference to it as kind_.
  return RunItemDialogOf<SingleImageDialog>(kGumpImage.templateId, owner, context, pick,
                                            kGumpImage);
}

int RunTileImageDialog(QWidget* owner, DialogContext& context, const PickImage& pick) {
  return RunItemDialogOf<SingleImageDialog>(kTileImage.templateId, owner, context, pick,
                                            kTileImage);
}

int RunResizeImageDialog(QWidget* owner, DialogContext& context, const PickImage& pick) {
  return RunItemDialogOf<ResizeImageDialog>(DialogResizeImage, owner, context, pick);
}
