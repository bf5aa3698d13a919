#include <cstring>
#include <vector>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "test_registry.h"

std::vector<TestEntry>& TestRegistry() {
  static std::vector<TestEntry> registry;
  return registry;
}

// Usage: <test program> [TestClass [Qt Test arguments]]
int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Qt's own dialogs remember folders and colours in the user's settings;
  // tests keep theirs apart.
  QStandardPaths::setTestModeEnabled(true);
  // ctest runs the classes as parallel processes; one shared settings file
  // would let a class that ticks a View option change what another sees.
  const QTemporaryDir settingsDir;
  if (settingsDir.isValid()) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
  }
  const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
  std::vector<char*> arguments = {argv[0]};
  for (int i = only != nullptr ? 2 : 1; i < argc; ++i) {
    arguments.push_back(argv[i]);
  }
  int failures = 0;
  bool found = false;
  for (const TestEntry& entry : TestRegistry()) {
    if (only != nullptr && std::strcmp(only, entry.name) != 0) {
      continue;
    }
    found = true;
    std::unique_ptr<QObject> test = entry.make();
    failures += QTest::qExec(test.get(), static_cast<int>(arguments.size()), arguments.data());
  }
  if (!found) {
    qCritical("no test class named %s", only);
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
