#include "core/message_router.h"

#include "core/json_document.h"

namespace qinglan {

void MessageRouter::store(std::string& slot, const std::string& data, Mailbox box) {
  slot = data;
  ui_.post(box);
}

void MessageRouter::notice(const char* title, const std::string& data) {
  notice_.title = title;
  notice_.text = data;
  if (ui_.isOpen(WindowId::GameScreen)) ui_.startNoticeTimer();
}

void MessageRouter::handle(MessageKind kind, const std::string& data) {
  using K = MessageKind;
  switch (kind) {
    case K::Connect:
    case K::Register:
    case K::Login:
    case K::SignOff:
      ui_.direct(kind, data);
      return;
    case K::CreateCharacter:
      if (ui_.isOpen(WindowId::CharacterCreation)) ui_.direct(kind, data);
      return;
    case K::BaseAttributes:
      if (ui_.isOpen(WindowId::GameScreen)) store(slots_.baseAttributes, data, Mailbox::BaseAttributes);
      return;
    case K::CharacterSheet:
      if (ui_.isOpen(WindowId::CharacterSheet)) store(slots_.characterSheet, data, Mailbox::CharacterSheet);
      return;
    case K::BagData: {
      JsonDocument doc = JsonDocument::fromText(data);
      slots_.bagStones = doc.text("灵石");
      slots_.bagItems = doc.text("背包");
      ui_.post(Mailbox::BagData);
      return;
    }
    case K::Idle:
      store(slots_.idle, data, Mailbox::IdleFeed);
      return;
    case K::Tribulation:
      notice("渡劫提示", data);
      return;
    case K::Purchase:
      notice("购买物品", data);
      return;
    case K::SkillData:
      if (ui_.isOpen(WindowId::Skills)) store(slots_.skillData, data, Mailbox::SkillData);
      return;
    case K::TeamData:
      if (ui_.isOpen(WindowId::Team)) store(slots_.teamData, data, Mailbox::TeamData);
      return;
    case K::InfoNotice:
      notice("提示", data);
      return;
    case K::Misc:
      store(slots_.misc, data, Mailbox::MiscFeedback);
      return;
    case K::DungeonState: {
      JsonDocument doc = JsonDocument::fromText(data);
      slots_.dungeonName = doc.text("副本名称");
      slots_.dungeonTime = doc.text("时间");
      ui_.startDungeonCheckTimer();
      return;
    }
    case K::DungeonResult:
      return;
    case K::Ranking:
      ui_.post(Mailbox::Ranking);
      return;
    case K::TeammatePower:
      store(slots_.teammatePower, data, Mailbox::TeammatePower);
      return;
    case K::MarriageAsk:
      store(slots_.marriageAsk, data, Mailbox::MarriageAsk);
      return;
    case K::DualAsk:
      store(slots_.dualAsk, data, Mailbox::DualAsk);
      return;
    case K::TradeAsk:
      store(slots_.tradeAsk, data, Mailbox::TradeAsk);
      return;
    case K::TradeEnter:
      store(slots_.tradeEnter, data, Mailbox::TradeEnter);
      return;
    case K::TradeContent:
      store(slots_.tradeContent, data, Mailbox::TradeContent);
      return;
    case K::ArenaData:
      if (ui_.isOpen(WindowId::Arena)) store(slots_.arenaData, data, Mailbox::ArenaData);
      return;
    case K::BossHealth:
      if (ui_.isOpen(WindowId::Boss)) store(slots_.bossHealth, data, Mailbox::BossHealth);
      return;
    case K::SectData:
      slots_.generalMailboxKind = "宗门_基础数据";
      store(slots_.sectData, data, Mailbox::General);
      return;
  }
}

}  // namespace qinglan
