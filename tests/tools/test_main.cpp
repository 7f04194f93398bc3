#include <gtest/gtest.h>
#include <QGuiApplication>

int main(int argc, char** argv) {
  // Test discovery runs this binary without ctest's environment.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The client plays its sounds through GStreamer; decode them the same way.
  qputenv("QT_MEDIA_BACKEND", "gstreamer");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
