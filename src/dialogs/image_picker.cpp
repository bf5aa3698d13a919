/*
 * Runs the modal image picker. It builds the dialog from its template, fills a list with the ids
 * PickerIds takes from the gump or art index, preselects context.pickerImageId, and paints a
 * preview of the selected id. The list model stores only the ids and builds each line's text when
 * the view asks for it. The preview is repainted on every selection change and after a background
 * colour is chosen. When the dialog closes, the chosen id, or -1, is stored in
 * context.pickerImageId and also returned.
 */
#include "dialogs/image_picker.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QItemSelectionModel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QtMath>
#include <utility>
#include <vector>

#include "data/art_images.h"
#include "data/gump_images.h"
#include "dialogs/colour_choice.h"
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/dialog_support.h"
#include "dialogs/rules/picker_rules.h"
#include "dialogs/surface_image.h"
#include "document/document.h"
#include "resources/dialog_templates.h"

namespace {

// One line per existing id, its text made only when the view asks for it:
// a view over 65,536 lines then costs no more to open than the lines it
// shows.
class PickerLines : public QAbstractListModel {
 public:
  // The index is held by reference and must outlive the model; the ids are moved in and never
  // change afterwards.
  PickerLines(const ImageIndex& index, std::vector<uint32_t> ids, QObject* parent)
      : QAbstractListModel(parent), index_(index), ids_(std::move(ids)) {}

  const std::vector<uint32_t>& Ids() const { return ids_; }

  int rowCount(const QModelIndex& parent) const override {
    // A flat list: only the invisible root has children, so any valid parent reports zero rows.
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    // Rows outside the id list give an empty QVariant rather than reading past the vector.
    if (!index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= ids_.size()) {
      return {};
    }
    const uint32_t id = ids_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
      const ImageEntry* entry = FindImageEntry(index_, id);
      // An id with no entry in the index counts as not patched.
      return QString::fromStdString(PickerLineText(id, entry != nullptr && entry->patched != 0));
    }
    if (role == Qt::UserRole) {
      // UserRole gives the id itself, not its display text.
      return id;
    }
    return {};
  }

 private:
  const ImageIndex& index_;
  std::vector<uint32_t> ids_;
};

int SelectedRow(const QListView& list) {
  const QModelIndexList selected = list.selectionModel()->selectedRows();
  // Gives the first selected row, or -1 when nothing is selected.
  return selected.isEmpty() ? -1 : selected.first().row();
}

// The preview in device pixels, so an image pixel is a screen pixel on a
// scaled screen too. The image is looked up afresh: the caches may have
// freed the one of the previous paint.
void PaintPreview(QPainter& painter, const QRect& area, const QWidget& preview, PickerKind kind,
                  ClientData& data, uint32_t id, uint32_t backgroundColorRef) {
  const qreal ratio = preview.devicePixelRatioF();
  // Rounded up so that the surface covers the whole area: 101 logical pixels at a ratio of 1.5
  // give 151.5, so 152 device pixels.
  const int width = qCeil(area.width() * ratio);
  const int height = qCeil(area.height() * ratio);
  Surface surface(width, height);
  const DecodedImage* image =
      kind == PickerKind::Gump ? GetGumpImage(data, id) : GetArtImage(data, id);
  DrawPickerPreview(surface, image, backgroundColorRef);
  MakeOpaqueForQt(surface);
  // The surface is handed over together with the ratio, so Qt maps its device pixels back onto the
  // logical area.
  painter.drawImage(QPointF(area.topLeft()), ImageOverSurface(surface, ratio));
}

}  // namespace

int32_t RunImagePicker(QWidget* owner, PickerKind kind, DialogContext& context) {
  const DialogTemplate* layout = FindTemplateOrReport(context.runner, owner, DialogSelectImage);
  // A missing template is treated like Cancel: -1 is stored and returned.
  if (layout == nullptr) {
    context.pickerImageId = -1;
    return -1;
  }
  QDialog dialog(owner);
  const DialogControls controls = BuildDialog(dialog, *layout);
  dialog.setWindowTitle(
      QString::fromLatin1(kind == PickerKind::Gump ? kGumpPickerTitle : kTilePickerTitle));
  auto* list = &RequiredControl<QListView>(controls, kIdPickerList);
  auto* preview = &RequiredControl<OwnerDrawnArea>(controls, kIdPickerPreview);
  auto& colourButton = RequiredControl<QPushButton>(controls, kIdPickerColour);

  const ImageIndex& index =
      kind == PickerKind::Gump ? context.data.gumpIndex : context.data.artIndex;
  // The model is parented to the dialog and is deleted with it.
  auto* lines = new PickerLines(index, PickerIds(index), &dialog);
  list->setModel(lines);

  const int preselected = PickerPreselectedRow(lines->Ids(), context.pickerImageId);
  // A negative row leaves the list unselected, so the preview stays blank until the user picks a
  // line.
  if (preselected >= 0) {
    const QModelIndex row = lines->index(preselected);
    list->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(row);
  }

  // The closure captures the list, model and preview by pointer, and the context by reference; all
  // of these outlive the dialog, whose child preview owns the closure.
  preview->SetPainter([&context, list, lines, preview, kind](QPainter& painter, const QRect& area) {
    const int row = SelectedRow(*list);
    if (row < 0) {
      return;  // the dialog's own face shows through
    }
    PaintPreview(painter, area, *preview, kind, context.data,
                 lines->Ids()[static_cast<std::size_t>(row)], context.document.backgroundColour);
  });
  // Repainted at once, so the preview follows the selection without waiting for an update.
  QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, preview,
                   [preview] { preview->repaint(); });
  QObject::connect(&colourButton, &QPushButton::clicked, &dialog, [&dialog, &context, preview] {
    // The chosen colour goes into the document, which the painter reads as
    // context.document.backgroundColour; the repaint then shows it.
    ChooseBackgroundColour(&dialog, context.document, context.view, context.runner);
    preview->repaint();
  });

  const int result = context.runner.Exec(dialog);
  // The selection is read only on OK; PickerResult turns the selected row into its id.
  context.pickerImageId =
      result == QDialog::Accepted ? PickerResult(lines->Ids(), SelectedRow(*list)) : -1;
  return context.pickerImageId;
}
