#include "items/quantity_prompt.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "core/request_envelope.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/skin.h"
#include "ui/text.h"

namespace qinglan {
namespace {

// The window a widget lies in: its nearest Form, else its top level.
QWidget* windowOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (qobject_cast<Form*>(w)) return w;
  return widget ? widget->window() : nullptr;
}

}  // namespace

QuantityPrompt::QuantityPrompt(QWidget* owner, QWidget* client, WindowRegistry* registry, QuantityPromptState& state,
                               RequestSender& sender, const Boxes& boxes)
    : Form(QStringLiteral("提示框"), WindowId::QuantityPrompt, nullptr, registry, Look::Card),
      owner_(owner),
      state_(state),
      sender_(sender),
      boxes_(boxes) {
  // A window of its own, child of the window it asks for: it goes with it,
  // and only that window's client is blocked while it is open.
  QWidget* anchor = owner ? windowOf(owner) : client;
  setParent(anchor, Qt::Tool | Qt::FramelessWindowHint);
  setWindowModality(anchor ? Qt::WindowModal : Qt::ApplicationModal);
  setFixedSize(kSize);

  makeLabel(this, QStringLiteral("标签_内容4"), QStringLiteral("数量："), {16, 16, 48, 30});
  quantity_ = makeEditBox(this, QStringLiteral("编辑框_数量"), {64, 16, 118, 30});
  // One, ready to confirm or to be typed over.
  quantity_->setText(QStringLiteral("1"));
  quantity_->selectAll();
  confirm_ =
      makeButton(this, QStringLiteral("按钮_使用_出售"), toQString(promptModeWord(state_.mode)), {16, 62, 76, 30});
  QPushButton* cancel = makeButton(this, QStringLiteral("按钮_取消"), QStringLiteral("取消"), {106, 62, 76, 30});
  connect(confirm_, &QPushButton::clicked, this, &QuantityPrompt::confirm);
  connect(quantity_, &QLineEdit::returnPressed, this, &QuantityPrompt::confirm);
  connect(cancel, &QPushButton::clicked, this, [this] { close(); });

  if (auto* ownerWindow = qobject_cast<Form*>(owner ? windowOf(owner) : nullptr))
    connect(ownerWindow, &Form::closing, this, [this] { close(); });
  placeOver(anchor);
}

void QuantityPrompt::placeOver(QWidget* anchor) {
  if (!anchor) return;
  const QPoint centre = anchor->mapToGlobal(anchor->rect().center());
  move(centre - QPoint(width() / 2, height() / 2));
}

void QuantityPrompt::confirm() {
  if (isClosed()) return;
  const std::string typed = quantity_->text().toStdString();
  const PromptAnswer answer = confirmQuantity(state_, typed);
  // The window it was asked for has gone meanwhile: nothing is sent for it.
  const bool ownerGone = owner_.isNull() ? false : Form::closedWindow(owner_);
  if (answer.notice)
    boxes_.infoBox(this, toQString(answer.notice->title), toQString(answer.notice->text), QStringLiteral("确认"));
  if (answer.request && !ownerGone && !Form::closedWindow(this))
    sender_.send(answer.request->type, std::span<const std::string>(answer.request->values));
  close();
}

void QuantityPrompt::paintEvent(QPaintEvent*) {
  // A square card: a window of its own has no ground around rounded corners.
  QPainter p(this);
  p.fillRect(rect(), toColor(palette::kInk));
  p.setPen(QPen(toColor(palette::kGold, 200), 1));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

QuantityPrompter::QuantityPrompter(WindowRegistry& windows, QuantityPromptState& state, RequestSender& sender,
                                   const Boxes& boxes, std::function<QWidget*()> client)
    : windows_(windows), state_(state), sender_(sender), boxes_(boxes), client_(std::move(client)) {}

QuantityPrompt* QuantityPrompter::openPrompt() const {
  return qobject_cast<QuantityPrompt*>(windows_.find(WindowId::QuantityPrompt));
}

QuantityPrompt* QuantityPrompter::open(PromptMode mode, QWidget* owner) {
  if (QuantityPrompt* previous = openPrompt()) previous->close();
  state_.mode = mode;
  if (mode == PromptMode::None) return nullptr;
  // An owner whose window has closed asks for nothing.
  if (owner && Form::closedWindow(owner)) return nullptr;
  auto* prompt = new QuantityPrompt(owner, client_ ? client_() : nullptr, &windows_, state_, sender_, boxes_);
  prompt->show();
  prompt->activateWindow();
  prompt->findChild<QLineEdit*>(QStringLiteral("编辑框_数量"))->setFocus();
  return prompt;
}

}  // namespace qinglan
