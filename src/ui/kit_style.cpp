#include "ui/kit_style.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

#include "ui/skin.h"

namespace qinglan {

KitStyle::KitStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) return 16;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

void KitStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  if (element == PE_IndicatorCheckBox) {
    const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool ticked = option->state & (State_On | State_NoChange);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(toColor(ticked ? palette::kJadeLight : palette::kGold), 1));
    painter->setBrush(toColor(ticked ? palette::kJade : palette::kInk));
    painter->drawRoundedRect(box, 3, 3);
    if (ticked) {
      const double w = box.width(), h = box.height();
      QPainterPath tick;
      tick.moveTo(box.left() + w * 0.22, box.top() + h * 0.52);
      tick.lineTo(box.left() + w * 0.43, box.top() + h * 0.74);
      tick.lineTo(box.left() + w * 0.80, box.top() + h * 0.28);
      painter->setPen(
          QPen(toColor(palette::kTextLight), std::max(1.6, w / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter->setBrush(Qt::NoBrush);
      painter->drawPath(tick);
    }
    painter->restore();
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void installKitStyle(QApplication& app) { app.setStyle(new KitStyle); }

}  // namespace qinglan
