#include "shell/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

const char* const kAboutCredits =
    "Thanks to\n"
    "Piet Halloran, for publishing the details of the client's files,\n"
    "and to Dana Okoro, for testing.\n"
    "\n"
    "Release notes\n"
    "This version cannot yet save a gump to a file to load it again later, "
    "but it exports gumps to .ini scripts.\n"
    "The export covers every kind of item: texts, gump images, tile images, "
    "resizable frames and buttons.";

std::unique_ptr<QDialog> MakeAboutBox(QWidget* owner) {
  auto box = std::make_unique<QDialog>(owner);
  box->setWindowTitle(QStringLiteral("About"));
  auto* layout = new QVBoxLayout(box.get());
  layout->setSizeConstraint(QLayout::SetFixedSize);

  const char* const lines[] = {
      "Morvane",
      "2023 - 2024",
      "v 0.2",
      "by Ilse Marwood",
      "ilse.marwood@example.org",
      "https://morvane.example.org",
      "If you like it, or find a fault, please send me an e-mail.",
      "Released 14 March 2024",
  };
  for (const char* line : lines) {
    auto* label = new QLabel(QString::fromUtf8(line), box.get());
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
  }
  QFont title = layout->itemAt(0)->widget()->font();
  title.setBold(true);
  layout->itemAt(0)->widget()->setFont(title);

  auto* credits = new QTextEdit(box.get());
  credits->setObjectName(QStringLiteral("1061"));
  credits->setReadOnly(true);
  credits->setPlainText(QString::fromUtf8(kAboutCredits));
  credits->selectAll();
  credits->setAlignment(Qt::AlignHCenter);
  credits->moveCursor(QTextCursor::Start);
  credits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  credits->setFixedSize(320, 140);
  layout->addWidget(credits, 0, Qt::AlignHCenter);

  auto* ok = new QPushButton(QStringLiteral("OK"), box.get());
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, box.get(), &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  return box;
}
