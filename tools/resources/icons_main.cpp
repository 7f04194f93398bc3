// qinglan-icons: the program's icon in the sizes of the hicolor theme, as
// <out>/<n>x<n>/apps/qinglan.png, for installation.
#include <QDir>
#include <QGuiApplication>
#include <iostream>

#include "resources/interface_art.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: qinglan-icons <out folder>\n";
    return 2;
  }
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(side);
    if (!QDir().mkpath(folder) || !qinglan::resources::paintAppIcon(side).save(folder + "/qinglan.png", "PNG")) {
      std::cerr << "qinglan-icons: cannot write " << folder.toStdString() << '\n';
      return 1;
    }
  }
  return 0;
}
