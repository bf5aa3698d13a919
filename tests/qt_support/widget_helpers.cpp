#include "widget_helpers.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

bool ShowActive(QWidget& window) {
  if (QGuiApplication::platformName() == QStringLiteral("offscreen") &&
      window.windowFlags().testFlag(Qt::Tool)) {
    // Showing a tool window raises it, which that platform cannot do.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
  }
  window.show();
  return QTest::qWaitForWindowActive(&window);
}
