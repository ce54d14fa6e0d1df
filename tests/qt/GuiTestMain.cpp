// The gui tests need a QApplication; they run on Qt's offscreen platform
// unless another one is asked for.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/Platform.h"
#include "qt/QtPlatform.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  Platform::Install(std::make_unique<QtPlatform>());
  const int result = RUN_ALL_TESTS();
  Platform::Install(nullptr);
  return result;
}
