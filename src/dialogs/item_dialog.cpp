/*
 * Sends context.document.editItem to the property dialog of its type and returns that dialog's
 * result. Paired types such as text and sized text, push and page button, or checkbox and radio
 * share one dialog. A type not listed opens nothing and gives 0.
 */
#include "dialogs/item_dialog.h"

#include "dialogs/button_dialog.h"
#include "dialogs/dialog_context.h"
#include "dialogs/element_dialogs.h"
#include "dialogs/image_dialogs.h"
#include "dialogs/text_dialog.h"
#include "document/document.h"

int RunItemDialog(QWidget* owner, DialogContext& context, const PickImage& pick) {
  // The chosen dialog works on the same editItem, so the switch only picks the dialog and passes
  // the context and picker along unchanged.
  switch (context.document.editItem.type) {
    case ItemText:
    case ItemSizedText:
      return RunTextDialog(owner, context);
    case ItemGumpPic:
      return RunGumpImageDialog(owner, context, pick);
    case ItemTilePic:
      return RunTileImageDialog(owner, context, pick);
    case ItemResizePic:
      return RunResizeImageDialog(owner, context, pick);
    case ItemPushButton:
    case ItemPageButton:
      return RunButtonDialog(owner, context, pick);
    case ItemTiledPic:
      return RunTiledImageDialog(owner, context, pick);
    case ItemAlphaRegion:
      return RunAlphaRegionDialog(owner, context);
    case ItemCheckbox:
    case ItemRadio:
      return RunSwitchDialog(owner, context, pick);
    case ItemTextEntry:
      return RunTextEntryDialog(owner, context);
    case ItemHtml:
      return RunHtmlDialog(owner, context);
    case ItemLocalizedHtml:
      return RunLocalizedHtmlDialog(owner, context);
    // Types with no dialog return 0, which is neither kItemDialogOk nor kItemDialogCancel.
    default:
      return 0;
  }
}
