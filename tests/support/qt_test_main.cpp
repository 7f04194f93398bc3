// main() of the window tests. Test discovery runs the program without the
// test runner's environment, so the offscreen platform is chosen here too.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "ui/kit_style.h"
#include "ui/skin.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  ::setenv("QT_MEDIA_BACKEND", "gstreamer", 0);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  qinglan::installKitFonts(app);
  qinglan::installKitStyle(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
