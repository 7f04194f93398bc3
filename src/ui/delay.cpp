#include "ui/delay.h"

#include <QEventLoop>
#include <QTimer>

namespace qinglan {

Delay eventLoopDelay() {
  return [](int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
  };
}

}  // namespace qinglan
