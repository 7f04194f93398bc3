#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/fitted_text.h"
#include "ui/skin.h"
#include "ui/text_wrap.h"

namespace qinglan {
namespace {

constexpr int kMessageWidth = 520;

}  // namespace

InfoBoxDialog::InfoBoxDialog(const QString& title, const QString& message, const QStringList& captions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      choice_(static_cast<int>(std::max<qsizetype>(1, captions.size())) - 1) {
  setObjectName(QStringLiteral("信息框"));
  setWindowTitle(title);
  // What a screen reader says as the box takes the focus.
  setAccessibleName(title);
  setAccessibleDescription(message);
  setModal(true);
  applySkin(*this);

  auto* layout = new QVBoxLayout(this);
  // The title sits in the ink band (46 pixels); the text starts below its
  // cinnabar rule.
  layout->setContentsMargins(26, 8, 26, 20);
  layout->setSpacing(18);

  auto* titleLabel = new FittedLabel(title, this);
  titleLabel->setObjectName(QStringLiteral("标签_标题"));
  titleLabel->setTextFormat(Qt::PlainText);  // titles may be the server's words
  titleLabel->setFont(titleFont(18));
  titleLabel->setFixedHeight(34);
  titleLabel->setStyleSheet(
      QStringLiteral("color: rgb(%1,%2,%3);").arg(palette::kGold.r).arg(palette::kGold.g).arg(palette::kGold.b));
  layout->addWidget(titleLabel);

  // The box grows with its text: an overlong one from the zone is cut
  // rather than laid out whole (a megabyte held the UI).
  constexpr qsizetype kLongestMessage = 1000;
  const QString shown =
      message.size() > kLongestMessage ? wholeCharactersLeft(message, kLongestMessage) + QStringLiteral("…") : message;
  auto* messageLabel = new QLabel(this);
  messageLabel->setObjectName(QStringLiteral("标签_内容"));
  messageLabel->setTextFormat(Qt::PlainText);
  messageLabel->setMinimumWidth(300);
  messageLabel->setMaximumWidth(kMessageWidth);
  messageLabel->setStyleSheet(QStringLiteral("color: rgb(%1,%2,%3); font-size: 15px;")
                                  .arg(palette::kTextDark.r)
                                  .arg(palette::kTextDark.g)
                                  .arg(palette::kTextDark.b));
  // Broken here rather than by Qt, which splits words anywhere.
  QFont messageFont = messageLabel->font();
  messageFont.setPixelSize(15);
  const QFontMetrics metrics(messageFont);
  messageLabel->setText(wrapPhrases(shown, kMessageWidth, [&](const QString& piece) {
                          return metrics.horizontalAdvance(piece);
                        }).join(QLatin1Char('\n')));
  layout->addWidget(messageLabel, 1);

  auto* row = new QHBoxLayout;
  row->addStretch();
  for (qsizetype i = 0; i < captions.size(); ++i) {
    auto* button = new QPushButton(captions[i], this);
    button->setObjectName(QStringLiteral("按钮_%1").arg(i));
    button->setMinimumWidth(88);
    button->setAutoDefault(i == 0);
    button->setDefault(i == 0);
    connect(button, &QPushButton::clicked, this, [this, i] {
      choice_ = static_cast<int>(i);
      accept();
    });
    row->addWidget(button);
  }
  row->addStretch();
  layout->addLayout(row);
}

// The card's outline. The window is cut to it with a mask rather than drawn
// on a translucent ground: without a compositor (plain X11, Xvfb) a
// translucent window shows black where it is empty.
QPainterPath InfoBoxDialog::cardPath() const {
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
  return card;
}

void InfoBoxDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return;  // no windows to cut
  QPainterPath outline;
  outline.addRoundedRect(QRectF(rect()), 11, 11);
  setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

// Rice paper with an ink title band and a gold rim.
void InfoBoxDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  const QPainterPath card = cardPath();
  p.fillRect(rect(), toColor(palette::kGold));
  p.fillPath(card, toColor(palette::kPaper));
  QPainterPath top;
  top.addRect(QRectF(r.left(), r.top(), r.width(), 46));
  p.fillPath(card.intersected(top), toColor(palette::kInk));
  p.setPen(QPen(toColor(palette::kGold), 2));
  p.drawPath(card);
  p.setPen(QPen(toColor(palette::kCinnabar), 3));
  p.drawLine(QPointF(r.left() + 14, r.top() + 46), QPointF(r.right() - 14, r.top() + 46));
}

void InfoBoxDialog::mousePressEvent(QMouseEvent* event) { dragFrom_ = event->globalPosition().toPoint(); }

void InfoBoxDialog::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint now = event->globalPosition().toPoint();
  move(pos() + now - dragFrom_);
  dragFrom_ = now;
}

QWidget* QtDialogs::visibleParent() const {
  return parent_ && parent_->isVisible() && !parent_->isMinimized() ? parent_.data() : nullptr;
}

void QtDialogs::redraw() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

int QtDialogs::messageBox(const QString& title, const QString& message, const QStringList& captions) {
  InfoBoxDialog box(title, message, captions, visibleParent());
  box.adjustSize();
  if (QWidget* over = visibleParent()) {
    box.move(over->mapToGlobal(over->rect().center()) - box.rect().center());
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    box.move(screen->availableGeometry().center() - box.rect().center());
  }
  box.exec();
  return box.choice();
}

SystemAnswer QtDialogs::systemMessage(const QString& text, const QString& title, SystemIcon icon,
                                      SystemButtons buttons) {
  QMessageBox box(visibleParent());
  box.setObjectName(QStringLiteral("系统信息框"));
  box.setWindowTitle(title);
  box.setText(text);
  switch (icon) {
    case SystemIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case SystemIcon::Information: box.setIcon(QMessageBox::Information); break;
    case SystemIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case SystemIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case SystemIcon::Question: box.setIcon(QMessageBox::Question); break;
  }
  if (buttons == SystemButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  const int result = box.exec();
  if (result == QMessageBox::Ok) return SystemAnswer::Ok;
  if (result == QMessageBox::Yes) return SystemAnswer::Yes;
  if (result == QMessageBox::No) return SystemAnswer::No;
  return SystemAnswer::Closed;
}

int QtDialogs::popupMenu(const QStringList& items, const QPoint& globalPos) {
  QMenu menu(visibleParent());
  menu.setObjectName(QStringLiteral("弹出菜单"));
  applySkin(menu);
  for (const QString& item : items) menu.addAction(item);
  QAction* chosen = menu.exec(globalPos);
  return chosen ? static_cast<int>(menu.actions().indexOf(chosen)) : -1;
}

std::optional<QString> QtDialogs::promptText(const QString& title, const QString& label, const QString& text) {
  QInputDialog dialog(visibleParent());
  dialog.setObjectName(QStringLiteral("输入框"));
  dialog.setWindowTitle(title);
  dialog.setLabelText(label);
  dialog.setTextValue(text);
  applySkin(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

}  // namespace qinglan
