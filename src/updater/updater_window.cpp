#include "updater/updater_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qinglan::updater {

UpdaterWindow::UpdaterWindow(std::function<void()> closing) : closing_(std::move(closing)) {
  setObjectName(QStringLiteral("更新程序"));
  setWindowTitle(QStringLiteral("青岚录 更新程序"));
  // The client's face, without the client's kit.
  QFont face;
  face.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
  face.setPixelSize(14);
  setFont(face);
  setFixedWidth(420);
  auto* layout = new QVBoxLayout(this);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("标签_状态"));
  status_->setWordWrap(true);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("进度条_下载"));
  bar_->setRange(0, 0);  // busy until the size is known
  close_ = new QPushButton(QStringLiteral("关闭"), this);
  close_->setObjectName(QStringLiteral("按钮_关闭"));
  close_->hide();
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  layout->addWidget(status_);
  layout->addWidget(bar_);
  layout->addWidget(close_, 0, Qt::AlignRight);
}

void UpdaterWindow::setStatus(const std::string& text) { status_->setText(QString::fromStdString(text)); }

void UpdaterWindow::setProgress(std::uint64_t received, std::uint64_t total) {
  if (total == 0) return;
  // Per mille, so sizes beyond the range of int fit the bar.
  bar_->setRange(0, 1000);
  bar_->setValue(static_cast<int>(received * 1000 / total));
  bar_->setFormat(QStringLiteral("%1 / %2 KB").arg(received / 1024).arg(total / 1024));
}

void UpdaterWindow::showFailure(const std::string& reason, bool untouched) {
  status_->setText(QStringLiteral("更新失败：") + QString::fromStdString(reason) +
                   (untouched ? QStringLiteral("\n原来的客户端没有改动。") : QString()));
  bar_->hide();
  close_->show();
  adjustSize();
}

void UpdaterWindow::closeEvent(QCloseEvent* event) {
  if (closing_) closing_();
  event->accept();
}

}  // namespace qinglan::updater
