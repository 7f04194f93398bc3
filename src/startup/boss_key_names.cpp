#include "startup/boss_key_names.h"

#include <X11/keysym.h>

#include "protocol/text.h"

namespace qinglan {
namespace {

struct NamedKey {
  std::string_view name;
  int code;
};

// Compared without regard to Latin letter case.
constexpr NamedKey kFoldedNames[] = {
    {"win键", 91},
    {"ctrl键", 17},
    {"shift键", 16},
    {"alt键", 18},
    // A键..Z键 and F1键..F16键 are checked between these and "pause键"
    {"pause键", 19},
    {"capsLock键", 20},
    {"numLock键", 144},
    {"scrollLock键", 145},
    {"esc键", 27},
    {"pageup键", 33},
    {"pagedown键", 34},
    {"home键", 36},
    {"end键", 35},
    {"ins键", 45},
};
constexpr NamedKey kFoldedNamesTail[] = {
    {"del键", 46},
    {"左shift键", 160},
    {"右shift键", 161},
    {"左CTRL键", 162},
    {"右CTRL键", 163},
    // The settings window writes "Caps Lock键" for Caps Lock; accept it too,
    // or a boss key set there would never register.
    {"Caps Lock键", 20},
};

// Compared exactly ("0键".."9键" come first).
constexpr NamedKey kExactNames[] = {
    {"break键", 3},
    {"Tab键", 9},
    {"回车键", 13},
    {"空格键", 32},
    {"左光标键", 37},
    {"上光标键", 38},
    {"右光标键", 39},
    {"下光标键", 40},
    {"分号键", 186},
    {"等号键", 187},
    {"逗号键", 188},
    {"减号键", 189},
    {"圆点键", 190},
    {"除号键", 191},
    {"反撇号键", 192},
    {"左中括号键", 219},
    {"右中括号键", 221},
    {"斜杠键", 220},
    {"单引号键", 222},
    {"乘号键", 106},
    {"加号键", 107},
    {"退格键", 8},
    {"~", 192},
    // The settings window writes "Break" for the Break key; accept it too.
    {"Break", 3},
};

constexpr std::string_view kKeySuffix = "键";

// "A键".."Z键" → 65..90, "F1键".."F16键" → 112..127, on the lower-cased name.
int letterOrFunctionKey(std::string_view lower) {
  if (lower.size() <= kKeySuffix.size() || !lower.ends_with(kKeySuffix)) return 0;
  std::string_view stem = lower.substr(0, lower.size() - kKeySuffix.size());
  if (stem.size() == 1 && stem[0] >= 'a' && stem[0] <= 'z') return 65 + (stem[0] - 'a');
  if (stem.size() >= 2 && stem.size() <= 3 && stem[0] == 'f' && isDecimalDigits(stem.substr(1)) && stem[1] != '0') {
    int n = static_cast<int>(leadingInteger(stem.substr(1)));
    if (n >= 1 && n <= 16) return 111 + n;
  }
  return 0;
}

int digitKey(std::string_view name) {
  if (name.size() == 1 + kKeySuffix.size() && name.ends_with(kKeySuffix) && name[0] >= '0' && name[0] <= '9')
    return 48 + (name[0] - '0');
  return 0;
}

}  // namespace

int bossKeyCode(std::string_view name) {
  if (name.empty()) return 0;
  const std::string lower = asciiLower(name);
  for (const auto& key : kFoldedNames)
    if (asciiLower(key.name) == lower) return key.code;
  if (int code = letterOrFunctionKey(lower)) return code;
  for (const auto& key : kFoldedNamesTail)
    if (asciiLower(key.name) == lower) return key.code;
  if (int code = digitKey(name)) return code;
  for (const auto& key : kExactNames)
    if (key.name == name) return key.code;
  return 0;
}

std::string editorKeyName(int vk) {
  if (vk >= 48 && vk <= 57) return std::string(1, static_cast<char>('0' + (vk - 48))) + "键";
  if (vk >= 65 && vk <= 90) return std::string(1, static_cast<char>('A' + (vk - 65))) + "键";
  if (vk >= 112 && vk <= 127) return "F" + std::to_string(vk - 111) + "键";
  switch (vk) {
    case 3: return "Break";
    case 8: return "退格键";
    case 9: return "Tab键";
    case 13: return "回车键";
    case 16: return "Shift键";
    case 17: return "Ctrl键";
    case 18: return "Alt键";
    case 19: return "Pause键";
    case 20: return "Caps Lock键";
    case 27: return "Esc键";
    case 32: return "空格键";
    case 33: return "PageUp键";
    case 34: return "PageDown键";
    case 35: return "End键";
    case 36: return "Home键";
    case 37: return "左光标键";
    case 38: return "上光标键";
    case 39: return "右光标键";
    case 40: return "下光标键";
    case 45: return "Ins键";
    case 46: return "Del键";
    case 91: return "Win键";
    case 106: return "乘号键";
    case 107: return "加号键";
    case 144: return "NumLock键";
    case 145: return "ScrollLock键";
    case 160: return "左shift键";
    case 161: return "右shift键";
    case 162: return "左CTRL键";
    case 163: return "右CTRL键";
    case 186: return "分号键";
    case 187: return "等号键";
    case 188: return "逗号键";
    case 189: return "减号键";
    case 190: return "圆点键";
    case 191: return "除号键";
    case 192: return "反撇号键";
    case 219: return "左中括号键";
    case 220: return "斜杠键";
    case 221: return "右中括号键";
    case 222: return "单引号键";
    default: return {};
  }
}

namespace {

struct KeysymPair {
  int vk;
  std::uint32_t keysym;
};

// The first row for a code is the keysym grabbed for it; later rows only
// translate pressed keys back.
constexpr KeysymPair kKeysyms[] = {
    {3, XK_Break},          {8, XK_BackSpace},     {9, XK_Tab},          {13, XK_Return},       {13, XK_KP_Enter},
    {16, XK_Shift_L},       {17, XK_Control_L},    {18, XK_Alt_L},       {19, XK_Pause},        {20, XK_Caps_Lock},
    {27, XK_Escape},        {32, XK_space},        {33, XK_Prior},       {34, XK_Next},         {35, XK_End},
    {36, XK_Home},          {37, XK_Left},         {38, XK_Up},          {39, XK_Right},        {40, XK_Down},
    {45, XK_Insert},        {46, XK_Delete},       {91, XK_Super_L},     {106, XK_KP_Multiply}, {107, XK_KP_Add},
    {144, XK_Num_Lock},     {145, XK_Scroll_Lock}, {160, XK_Shift_L},    {161, XK_Shift_R},     {162, XK_Control_L},
    {163, XK_Control_R},    {186, XK_semicolon},   {187, XK_equal},      {188, XK_comma},       {189, XK_minus},
    {190, XK_period},       {191, XK_slash},       {192, XK_grave},      {219, XK_bracketleft}, {220, XK_backslash},
    {221, XK_bracketright}, {222, XK_apostrophe},  {18, XK_Alt_R},       {91, XK_Super_R},      {17, XK_Control_R},
    {16, XK_Shift_R},       {3, XK_Cancel},        {192, XK_asciitilde},
};

}  // namespace

std::uint32_t keysymForVirtualKey(int vk) {
  if (vk >= 48 && vk <= 57) return XK_0 + static_cast<std::uint32_t>(vk - 48);
  if (vk >= 65 && vk <= 90) return XK_a + static_cast<std::uint32_t>(vk - 65);
  if (vk >= 112 && vk <= 127) return XK_F1 + static_cast<std::uint32_t>(vk - 112);
  for (const auto& pair : kKeysyms)
    if (pair.vk == vk) return pair.keysym;
  return 0;
}

int virtualKeyForKeysym(std::uint32_t keysym) {
  if (keysym >= XK_0 && keysym <= XK_9) return 48 + static_cast<int>(keysym - XK_0);
  if (keysym >= XK_a && keysym <= XK_z) return 65 + static_cast<int>(keysym - XK_a);
  if (keysym >= XK_A && keysym <= XK_Z) return 65 + static_cast<int>(keysym - XK_A);
  if (keysym >= XK_F1 && keysym <= XK_F16) return 112 + static_cast<int>(keysym - XK_F1);
  // Left and right modifiers map to the plain modifier, as a key-down message
  // on the original platform reports them.
  switch (keysym) {
    case XK_Shift_L:
    case XK_Shift_R: return 16;
    case XK_Control_L:
    case XK_Control_R: return 17;
    case XK_Alt_L:
    case XK_Alt_R: return 18;
    default: break;
  }
  for (const auto& pair : kKeysyms)
    if (pair.keysym == keysym) return pair.vk;
  return 0;
}

}  // namespace qinglan
