#pragma once
// The tour's parts for the town's trades and the players' meetings: each
// plays its windows against the zone and saves their pictures; 0 when all
// went through.

#include <QDir>
#include <QString>

#include "app/client_app.h"
#include "tour/auto_dialogs.h"

namespace qinglan::tour {

// 钱万宝's shop and 百宝仙's forge with a sword bought and refined.
int tourForgeAndShop(ClientApp& client, AutoDialogs& dialogs, const QDir& out);
// The arena, the duel, the marriage broker and the residence by day and night.
int tourMeeting(ClientApp& client, AutoDialogs& dialogs, const QDir& out);
// The skills window, a team of two with its teammate, the sect hall.
int tourSocial(ClientApp& client, AutoDialogs& dialogs, const QDir& out, const QString& web);
// A trade half-way, the alchemy room and the mine.
int tourItems(ClientApp& client, AutoDialogs& dialogs, const QDir& out, const QString& web);

}  // namespace qinglan::tour
