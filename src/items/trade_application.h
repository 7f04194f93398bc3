#pragma once
// The shop's trade tab: the partner's 道号 and 发出交易申请, which asks
// before sending 交易申请. The answer to a question from another player
// (交易_是否同意) is here too: both are how a trade starts.

#include <QString>
#include <string>

class QFrame;
class QWidget;

namespace qinglan {

class Boxes;
class RequestSender;

inline constexpr std::string_view kPartnerHint = "请输入对方道号";

// 编辑框_道号 and 按钮_交易申请 inside the tab's panel.
void buildTradeApplication(QFrame* panel, const Boxes& boxes, RequestSender& sender);

// The question of 交易申请 for the partner's name.
QString tradeApplicationQuestion(const QString& name);

// Asks the player the request text (no owner: it may come over any
// window) and sends 交易_是否同意: "同意" on the first button, "不同意" for
// anything else, a suppressed box included.
void answerTradeQuestion(const Boxes& boxes, RequestSender& sender, const std::string& question);

}  // namespace qinglan
