#include "dialog_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/font_atlas.h"
#include "resources/template_builder.h"
#include "sample_client/font_writer.h"

int ScriptedRunner::Exec(QDialog& dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
    messages.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                        box->parentWidget()});
    return QMessageBox::Ok;
  }
  if (steps.empty()) {
    ++unscripted;
    return QDialog::Rejected;
  }
  const Step step = std::move(steps.front());
  steps.pop_front();
  return step(dialog);
}

PickImage ScriptedPicker::Hook() {
  return [this](QWidget* owner, PickerKind kind, DialogContext& context) {
    openings.push_back({kind, context.pickerImageId, owner});
    int32_t answer = -1;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    context.pickerImageId = answer;
    return answer;
  };
}

DialogFixture::DialogFixture() {
  SetUpDocument(document);
  FillFrameStyles(data);
  ClientFont font = ReadableFont();
  font.glyphs[0xE9 - 32] = SolidGlyph(11, 12, hueKeyValue);
  font.glyphs[0x80 - 32] = SolidGlyph(3, 4, hueKeyValue);
  data.fontFile = ByteSource::FromBytes(FontFileWithTextFont(font));
  view.data = &data;
}

void DialogFixture::AddGump(uint32_t id, uint32_t width, uint32_t height) {
  data.gumpIndex[id] = ImageEntry{0, 1, width, height, 0};
}

void DialogFixture::AddArt(uint32_t id, uint32_t width, uint32_t height) {
  data.artIndex[id] = ImageEntry{0, 1, width, height, 0};
}

void DialogFixture::Place(int page, const GumpItem& item) {
  AppendItem(document.pages[static_cast<std::size_t>(page)], item);
}

QString Text(QDialog& dialog, int id) {
  return Control<QLineEdit>(dialog, id).text();
}

bool Enabled(QDialog& dialog, int id) {
  return Control<QWidget>(dialog, id).isEnabled();
}

void Type(QWidget& widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&widget, &release);
  }
}

void Retype(QDialog& dialog, int id, const QString& text) {
  auto& field = Control<QLineEdit>(dialog, id);
  field.selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(&field, Qt::Key_Backspace);
  } else {
    Type(field, text);
  }
}

void Paste(QDialog& dialog, int id, const QString& text) {
  auto& field = Control<QLineEdit>(dialog, id);
  field.selectAll();
  field.insert(text);
}

void ClickSpin(QDialog& dialog, int spinId, int direction, int times) {
  auto& spin = Control<SpinArrows>(dialog, spinId);
  const QPoint arrow(spin.width() / 2, direction > 0 ? 1 : spin.height() - 2);
  for (int i = 0; i < times; ++i) {
    QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, arrow);
  }
}

void Click(QDialog& dialog, int id) {
  QTest::mouseClick(&Control<QAbstractButton>(dialog, id), Qt::LeftButton);
}

void ChooseLine(QDialog& dialog, int id, int line) {
  auto& combo = Control<QComboBox>(dialog, id);
  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
    // The dropped list is a popup, which that platform cannot raise or let grab the keyboard.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
  }
  combo.showPopup();
  QAbstractItemView* list = combo.view();
  list->setCurrentIndex(combo.model()->index(line, 0));
  QTest::keyClick(list, Qt::Key_Return);
}

int PressOk(QDialog& dialog) {
  Click(dialog, 1);
  return dialog.result();
}

int PressCancel(QDialog& dialog) {
  Click(dialog, 2);
  return dialog.result();
}
