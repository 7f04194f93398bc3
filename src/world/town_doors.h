#pragma once
// Where the town's characters lead. The windows behind them come from
// other folders; each fills its door when it lands, and an empty door does
// nothing, so the town stays open.

#include <QString>
#include <functional>

#include "shell/game_screen_actions.h"

namespace qinglan {

struct TownDoors {
  WindowOpener forge;           // 图片框_百宝仙: the treasure forge 法宝
  WindowOpener shop;            // 图片框_钱万宝: the shop 钱万宝
  WindowOpener mine;            // 图片框_包工头: the spirit-stone mine, on Mondays
  WindowOpener arena;           // 图片框_未命名: the arena, on Sundays
  WindowOpener marriageBroker;  // 图片框_花月媒: in office hours
  // 图片框_户部 (keeper "户部") and 图片框_茅山弟子 (keeper "古墓").
  std::function<void(QWidget* owner, const QString& keeper)> service;
};

}  // namespace qinglan
