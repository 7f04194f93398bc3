#include "items/trade_application.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "core/request_envelope.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/edit_box.h"
#include "ui/text.h"

namespace qinglan {

QString tradeApplicationQuestion(const QString& name) {
  return QStringLiteral("\n您将与道号：") + name +
         QStringLiteral("\n进行交易，对方同意后，会需要消耗 交易凭证 一张，是否继续？");
}

void buildTradeApplication(QFrame* panel, const Boxes& boxes, RequestSender& sender) {
  const int width = panel->width();
  QLabel* line =
      makeLabel(panel, QStringLiteral("标签_交易说明"),
                QStringLiteral("输入对方的道号，发出交易申请；对方同意后双方进入交易。"), {30, 90, width - 60, 60});
  line->setWordWrap(true);
  EditBox* name = makeEditBox(panel, QStringLiteral("编辑框_道号"), {30, 170, width - 60, 34});
  name->setHint(toQString(kPartnerHint));
  QPushButton* apply = makeButton(panel, QStringLiteral("按钮_交易申请"), QStringLiteral("发出交易申请"),
                                  {(width - 160) / 2, 230, 160, 40});
  QObject::connect(apply, &QPushButton::clicked, panel, [panel, name, &boxes, &sender] {
    const QString partner = name->value();
    if (partner.isEmpty()) {
      boxes.infoBox(panel, QStringLiteral("提示"), QStringLiteral("交易方道号不能为空。"), QStringLiteral("确认"));
      return;
    }
    if (boxes.infoBox(panel, QStringLiteral("交易"), tradeApplicationQuestion(partner), QStringLiteral("确定&&取消")) !=
        0)
      return;
    const std::string text = partner.toStdString();
    sender.send("交易申请", {text});
  });
}

void answerTradeQuestion(const Boxes& boxes, RequestSender& sender, const std::string& question) {
  const int answer = boxes.infoBox(nullptr, QStringLiteral("交易"), toQString(question), QStringLiteral("同意&&拒绝"));
  sender.send("交易_是否同意", {answer == 0 ? "同意" : "不同意"});
}

}  // namespace qinglan
