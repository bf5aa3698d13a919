#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>

// The Qt Test classes of this program, each run by name (one CTest entry
// per class) or all in turn.
struct TestEntry {
  const char* name;
  std::function<std::unique_ptr<QObject>()> make;
};

std::vector<TestEntry>& TestRegistry();

template <typename Test>
struct RegisterTest {
  explicit RegisterTest(const char* name) {
    TestRegistry().push_back({name, [] { return std::make_unique<Test>(); }});
  }
};
