#include "ui/tooltip_window.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "ui/fitted_text.h"
#include "ui/skin.h"
#include "ui/text_wrap.h"

namespace qinglan {

TooltipWindow::TooltipWindow(WindowRegistry* registry)
    : Form(QStringLiteral("提示框"), WindowId::Tooltip, nullptr, registry) {
  setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(kSize);
  label_ = new FittedLabel(this);
  label_->setObjectName(QStringLiteral("标签_提示内容"));
  label_->setGeometry(10, 8, 174, 232);
  label_->setWordWrap(true);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setTextFormat(Qt::PlainText);
}

void TooltipWindow::setText(const QString& text) { setWrappedText(*label_, text); }

QString TooltipWindow::text() const { return label_->text(); }

void TooltipWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), toColor(palette::kInk));
  p.setPen(QPen(toColor(palette::kGold, 200), 1));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setPen(QPen(toColor(palette::kInkMist), 1));
  p.drawRect(rect().adjusted(3, 3, -4, -4));
}

}  // namespace qinglan
