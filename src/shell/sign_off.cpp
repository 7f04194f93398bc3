#include "shell/sign_off.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include "startup/zone_selection.h"
#include "ui/fitted_text.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

// The sign-off's reason on the label, kept until the label shows another text.
constexpr const char* kSignOffNotice = "signOffNotice";

template <typename T>
T* loginControl(WindowRegistry& windows, const char* name) {
  QWidget* login = windows.find(WindowId::Login);
  return login ? login->findChild<T*>(QString::fromUtf8(name)) : nullptr;
}

void setLoginVisible(WindowRegistry& windows, const char* name, bool visible) {
  if (auto* control = loginControl<QWidget>(windows, name)) control->setVisible(visible);
}

QLabel* noticeLabel(const QWidget* login) {
  return login ? login->findChild<QLabel*>(QStringLiteral("标签_连接信息")) : nullptr;
}

}  // namespace

bool holdsSignOffNotice(const QWidget* login) {
  const QLabel* label = noticeLabel(login);
  if (!label) return false;
  const QVariant notice = label->property(kSignOffNotice);
  return notice.isValid() && notice.toString() == label->text();
}

void releaseSignOffNotice(QWidget* login) {
  if (QLabel* label = noticeLabel(login)) label->setProperty(kSignOffNotice, QVariant());
}

void showLoginNotice(WindowRegistry& windows, const QString& text, NoticeKind kind) {
  QWidget* login = windows.find(WindowId::Login);
  QLabel* label = noticeLabel(login);
  if (!label) return;
  if (kind == NoticeKind::Passing && holdsSignOffNotice(login)) return;
  label->setText(text);
  label->setProperty(kSignOffNotice, kind == NoticeKind::SignOff ? QVariant(text) : QVariant());
}

std::string signOffTimeText(const DateTime& at) {
  std::string text = std::to_string(at.year) + "年" + std::to_string(at.month) + "月" + std::to_string(at.day) + "日";
  if (at.second != 0) {
    text += std::to_string(at.hour) + "时" + std::to_string(at.minute) + "分" + std::to_string(at.second) + "秒";
  } else if (at.minute != 0) {
    text += std::to_string(at.hour) + "时" + std::to_string(at.minute) + "分";
  } else if (at.hour != 0) {
    text += std::to_string(at.hour) + "时";
  }
  return text;
}

QString signOffNotice(const QString& reason, const DateTime& at) {
  // A reason longer than the label holds would push the time out of sight.
  constexpr qsizetype kLongestReason = 120;
  const QString shownReason =
      reason.size() > kLongestReason ? wholeCharactersLeft(reason, kLongestReason) + QStringLiteral("…") : reason;
  return shownReason + QStringLiteral("\n\n时间：") + QString::fromStdString(signOffTimeText(at));
}

void runSignOff(const SignOffContext& context, const QString& reason, NoticeKind kind) {
  context.reopenLogin();
  context.delay(1000);
  for (WindowId id : windowsClosedOnSignOff()) context.windows.closeNow(id);
  context.delay(1000);
  if (!context.windows.isOpen(WindowId::Login) && context.openLoginNow) context.openLoginNow();
  showLoginNotice(context.windows, signOffNotice(reason, context.clock.now()), kind);
}

void handleConnectionClosed(const SignOffContext& context, const CloseInfo& info) {
  if (info.errorCode == kErrorRefused) {
    if (!context.windows.isOpen(WindowId::Login)) return;
    showLoginNotice(context.windows, QStringLiteral("连接服务器失败！"), NoticeKind::Passing);
    setLoginVisible(context.windows, "按钮_登录", false);
    setLoginVisible(context.windows, "按钮_注册", false);
    if (auto* retry = loginControl<QAbstractButton>(context.windows, "按钮_重试与更新")) {
      retry->setText(QStringLiteral("重试"));
      retry->show();
    }
    return;
  }
  const bool ownStop = info.errorCode == 0 && info.operation == SocketOperation::Close;
  runSignOff(context, QStringLiteral("与服务器断开连接，错误代码：%1").arg(info.errorCode),
             ownStop ? NoticeKind::Passing : NoticeKind::SignOff);
}

void handleHandshake(WindowRegistry& windows, bool& connected, std::chrono::nanoseconds latency) {
  if (!windows.isOpen(WindowId::Login)) return;
  connected = true;
  if (auto* state = loginControl<QLabel>(windows, "标签_大区状态"))
    state->setText(state->text() + QString::fromStdString(latencyText(latency)));
  setLoginVisible(windows, "按钮_登录", true);
  setLoginVisible(windows, "按钮_注册", true);
}

}  // namespace qinglan
