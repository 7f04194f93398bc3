#include "updater/updater_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"

namespace qinglan::updater {

UpdaterWindow::UpdaterWindow(std::function<void()> closing)
    : Form(QStringLiteral("更新程序"), WindowId::Updater, nullptr, nullptr, Look::Card) {
  // A window of its own on the desktop: the title bar's name and entry.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setWindowTitle(QStringLiteral("青岚录 更新程序"));
  connect(this, &Form::closing, this, [closing = std::move(closing)] {
    if (closing) closing();
  });
  setFixedWidth(440);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(22, 12, 22, 18);
  layout->setSpacing(12);
  QLabel* title = makeTitleLabel(this, QStringLiteral("青岚录 更新"), {});
  status_ = makeLabel(this, QStringLiteral("标签_状态"), {}, {});
  status_->setMinimumHeight(40);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("进度条_下载"));
  bar_->setRange(0, 0);  // busy until the size is known
  // Without a frame, the window's own button (and Esc) cancels or closes it.
  close_ = makeButton(this, QStringLiteral("按钮_关闭"), QStringLiteral("取消"), {});
  close_->setFixedSize(96, 30);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  layout->addWidget(title);
  layout->addWidget(status_);
  layout->addWidget(bar_);
  layout->addWidget(close_, 0, Qt::AlignRight);
}

void UpdaterWindow::escapePressed() { close(); }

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
  close_->setText(QStringLiteral("关闭"));
  adjustSize();
}

}  // namespace qinglan::updater
