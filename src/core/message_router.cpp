#include "core/message_router.h"

#include "protocol/json_document.h"

namespace qinglan {

void MessageRouter::store(DataSlot& slot, DataSlot data, Mailbox box) {
  slot = std::move(data);
  ui_.post(box);
}

void MessageRouter::notice(const char* title, const DataSlot& data) {
  notice_.title = title;
  notice_.text = data.text();
  if (ui_.isOpen(WindowId::GameScreen)) ui_.startNoticeTimer();
}

void MessageRouter::handle(MessageKind kind, const std::string& data) { route(kind, DataSlot(data)); }

void MessageRouter::handleParsed(MessageKind kind, JsonDocument&& data) { route(kind, DataSlot(std::move(data))); }

void MessageRouter::route(MessageKind kind, DataSlot data) {
  using K = MessageKind;
  switch (kind) {
    case K::Connect:
    case K::Register:
    case K::Login:
    case K::SignOff: ui_.direct(kind, data.text()); return;
    case K::CreateCharacter:
      if (ui_.isOpen(WindowId::CharacterCreation)) ui_.direct(kind, data.text());
      return;
    case K::BaseAttributes:
      if (ui_.isOpen(WindowId::GameScreen)) store(slots_.baseAttributes, std::move(data), Mailbox::BaseAttributes);
      return;
    case K::CharacterSheet:
      if (ui_.isOpen(WindowId::CharacterSheet)) store(slots_.characterSheet, std::move(data), Mailbox::CharacterSheet);
      return;
    case K::BagData: {
      slots_.bagStones = data.document().text("灵石");
      slots_.bagItems = data.document().text("背包");
      ui_.post(Mailbox::BagData);
      return;
    }
    case K::Idle: store(slots_.idle, std::move(data), Mailbox::IdleFeed); return;
    case K::Tribulation: notice("渡劫提示", data); return;
    case K::Purchase: notice("购买物品", data); return;
    case K::SkillData:
      if (ui_.isOpen(WindowId::Skills)) store(slots_.skillData, std::move(data), Mailbox::SkillData);
      return;
    case K::TeamData:
      if (ui_.isOpen(WindowId::Team)) store(slots_.teamData, std::move(data), Mailbox::TeamData);
      return;
    case K::InfoNotice: notice("提示", data); return;
    case K::Misc: store(slots_.misc, std::move(data), Mailbox::MiscFeedback); return;
    case K::DungeonState: {
      slots_.dungeonName = data.document().text("副本名称");
      slots_.dungeonTime = data.document().text("时间");
      ui_.startDungeonCheckTimer();
      return;
    }
    case K::DungeonResult: return;
    case K::Ranking: ui_.post(Mailbox::Ranking); return;
    case K::TeammatePower: store(slots_.teammatePower, std::move(data), Mailbox::TeammatePower); return;
    case K::MarriageAsk: store(slots_.marriageAsk, std::move(data), Mailbox::MarriageAsk); return;
    case K::DualAsk: store(slots_.dualAsk, std::move(data), Mailbox::DualAsk); return;
    case K::TradeAsk: store(slots_.tradeAsk, std::move(data), Mailbox::TradeAsk); return;
    case K::TradeEnter: store(slots_.tradeEnter, std::move(data), Mailbox::TradeEnter); return;
    case K::TradeContent: store(slots_.tradeContent, std::move(data), Mailbox::TradeContent); return;
    case K::ArenaData:
      if (ui_.isOpen(WindowId::Arena)) store(slots_.arenaData, std::move(data), Mailbox::ArenaData);
      return;
    case K::BossHealth:
      if (ui_.isOpen(WindowId::Boss)) store(slots_.bossHealth, std::move(data), Mailbox::BossHealth);
      return;
    case K::SectData:
      slots_.generalMailboxKind = "宗门_基础数据";
      store(slots_.sectData, std::move(data), Mailbox::General);
      return;
  }
}

}  // namespace qinglan
