#pragma once

class QWidget;
struct DialogContext;

// "Text Properties" over context.document.editItem, an ItemText or
// ItemSizedText (or a new text, all zero): the text, its position, its hue
// and, with "Specify Size", a size of its own; otherwise Width and Height
// show the text's measured size as it is typed. kItemDialogOk when OK was
// accepted and editItem rewritten, kItemDialogCancel with editItem untouched.
int RunTextDialog(QWidget* owner, DialogContext& context);
