/*
 * Prepares windows and settings for widget tests: ShowActive shows a window and waits until it is
 * active, and the settings pair sets and later clears a per-test organization and application
 * name.
 */
#include "widget_helpers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>
#include <QString>
#include <QTest>
#include <QWidget>

bool ShowActive(QWidget& window) {
  if (QGuiApplication::platformName() == QStringLiteral("offscreen") &&
      window.windowFlags().testFlag(Qt::Tool)) {
    // Showing a tool window raises it, which that platform cannot do.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
  }
  window.show();
  // Returns false when the wait times out before the window becomes active.
  return QTest::qWaitForWindowActive(&window);
}

void UseTestSettings(const QString& application) {
  QCoreApplication::setOrganizationName(QStringLiteral("Morvane Tests"));
  QCoreApplication::setApplicationName(application);
}

void LeaveTestSettings() {
  QSettings().clear();
  QCoreApplication::setOrganizationName(QString());
  QCoreApplication::setApplicationName(QString());
}
