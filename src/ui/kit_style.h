#pragma once
// What the style sheet cannot draw without pictures: the tick in a ticked
// box, in the skin's colours.

#include <QProxyStyle>

class QApplication;

namespace qinglan {

class KitStyle : public QProxyStyle {
 public:
  KitStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};

// The application's style becomes the kit's. Call once, after the
// application object exists.
void installKitStyle(QApplication& app);

}  // namespace qinglan
