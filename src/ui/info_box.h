#pragma once
// InfoBox: the notice and confirmation every window shows. Callers proceed
// only on 0, the first button, so a suppressed box (3) always means "no".

#include <QString>
#include <QStringList>

namespace qinglan {

class Dialogs;

inline constexpr int kInfoBoxSuppressed = 3;
inline constexpr const char* kDefaultCaption = "确认";

// What decides whether a box may be shown.
struct InfoBoxState {
  bool mainMinimized = false;
  bool mainVisible = true;
  bool suppressWhileAway = false;  // 屏蔽信息框
};

// "确定&&取消" → {"确定", "取消"}; empty → {"确认"}.
QStringList splitCaptions(const QString& buttons);

// The whole rule: suppressed → 3 without showing anything; otherwise redraw,
// show the box and return the pressed button's index.
int infoBox(Dialogs& dialogs, const InfoBoxState& state, const QString& title, const QString& message,
            const QString& buttons = {});

}  // namespace qinglan
