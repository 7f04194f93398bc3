#pragma once
// The quantity prompt "提示框" that the bag, the shop and the skills window
// share: one edit box for the quantity, a confirm button captioned with the
// mode and a cancel button.
//
// It is a small window of its own, modal to the client's window (no nested
// event loop: nothing waits for it). It goes when its owner window closes,
// and its confirm sends nothing once that window has closed.
//
// A window that needs a quantity leaves its target in the shared
// QuantityPromptState (the bag slot, the shop's item, the skills window's
// attribute or slot and insight) and calls QuantityPrompter::open with the
// mode and itself as the owner.

#include <QPointer>
#include <functional>

#include "items/quantity_prompt_rules.h"
#include "ui/form.h"

class QLabel;
class QPushButton;

namespace qinglan {

class Boxes;
class EditBox;
class RequestSender;

class QuantityPrompt : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{198, 106};

  // Over `owner`'s window, or over `client` (the client's window) without
  // one. The mode is read from `state`; the caption follows it.
  QuantityPrompt(QWidget* owner, QWidget* client, WindowRegistry* registry, QuantityPromptState& state,
                 RequestSender& sender, const Boxes& boxes);

  // 按钮_使用_出售: the typed quantity through the rules; then the prompt closes.
  void confirm();

 protected:
  void escapePressed() override { close(); }
  void paintEvent(QPaintEvent* event) override;

 private:
  void placeOver(QWidget* anchor);

  QPointer<QWidget> owner_;
  QuantityPromptState& state_;
  RequestSender& sender_;
  const Boxes& boxes_;
  EditBox* quantity_ = nullptr;
  QPushButton* confirm_ = nullptr;
};

// openQuantityPrompt: the one way to open the prompt.
class QuantityPrompter {
 public:
  // `client` gives the client's window, the prompt's place without an owner.
  QuantityPrompter(WindowRegistry& windows, QuantityPromptState& state, RequestSender& sender, const Boxes& boxes,
                   std::function<QWidget*()> client);

  // Sets the mode and opens the prompt modally over the owner's window (or
  // the client's without an owner); a prompt already open gives way. With
  // PromptMode::None the prompt closes at once: null.
  QuantityPrompt* open(PromptMode mode, QWidget* owner);

  QuantityPromptState& state() { return state_; }
  // The open prompt, or null.
  QuantityPrompt* openPrompt() const;

 private:
  WindowRegistry& windows_;
  QuantityPromptState& state_;
  RequestSender& sender_;
  const Boxes& boxes_;
  std::function<QWidget*()> client_;
};

}  // namespace qinglan
