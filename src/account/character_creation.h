#pragma once
// The rules of the character creation window: the 道号 check, the gender
// boxes, the confirmation question and what the server's answer means.

#include <optional>
#include <string>
#include <string_view>

namespace qinglan {

inline constexpr std::string_view kNameHint = "请输入您的道号";
inline constexpr std::string_view kCreationNoticeTitle = "创建角色提示";
inline constexpr std::string_view kBadNameText = "请输入正确的道号";
inline constexpr std::string_view kCreationConfirmTitle = "信息：";
inline constexpr std::string_view kCreatedAnswer = "角色创建成功";
inline constexpr std::string_view kReincarnationText =
    "喝了这碗孟婆汤，就忘记过去，忘记自己的身份和过往，只记住自己的未来，重生一次的话，你就是这个世界上最强大的人，"
    "谁也奈何不了你，你将永远存活于这片空间之中，成为这片空间的主宰，没有任何人能够阻止你的脚步。";

// Not empty, only ASCII letters, digits and two-byte (GBK) characters, and
// no line holding "道号", so the hint itself is never sent.
bool isValidCharacterName(std::string_view name);

// The name box empties on focus only while it holds exactly the hint.
bool nameBoxClearsOnFocus(std::string_view text);

// The two boxes act as one choice: clicking one sets the other to the
// opposite of its new state.
struct GenderBoxes {
  bool male = false;
  bool female = false;
  void clickMale() {
    male = !male;
    female = !male;
  }
  void clickFemale() {
    female = !female;
    male = !female;
  }
  // "男" only when the male box is ticked.
  std::string_view gender() const { return male ? "男" : "女"; }
};

// The portrait beside the form shows the character the boxes would create.
inline std::string_view creationPortrait(const GenderBoxes& boxes) {
  return boxes.gender() == "男" ? "资源/立绘/男_立绘.png" : "资源/立绘/女_立绘.png";
}

std::string creationConfirmText(std::string_view name, std::string_view gender);

// What pressing 按钮_开启仙途 leads to: the refusal notice, or the question
// to ask before 新建角色 is sent with `gender` and the name.
struct CreationRequest {
  bool nameAccepted = false;
  std::string gender;
  std::string confirmText;  // empty when refused
};
CreationRequest prepareCreation(std::string_view name, const GenderBoxes& boxes);

// The 新建角色 answer: created, or the refusal to show under
// kCreationNoticeTitle (with 按钮_开启仙途 shown again).
struct CreationAnswer {
  bool created = false;
  std::string refusal;
};
CreationAnswer creationAnswer(std::string_view data);

}  // namespace qinglan
