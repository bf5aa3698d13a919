#pragma once

#include <cstdint>

#include <QColor>

class DialogRunner;
class QWidget;
struct Document;
struct ViewState;

// The document keeps colours as COLORREF (0x00BBGGRR).
QColor QColorFromColorRef(uint32_t colorRef);
uint32_t ColorRefFromQColor(const QColor& colour);

// The colour chooser, opened on the document's background colour over its 16
// custom colours, which keep whatever the user set there for the rest of the
// run. On OK the document takes the chosen colour and the view is recoloured
// (GVM_SETBKCOLOR); on cancel nothing changes. Gives whether the colour was
// taken, so an owner showing the colour itself can repaint.
bool ChooseBackgroundColour(QWidget* owner, Document& document, ViewState& view,
                            DialogRunner& runner);
