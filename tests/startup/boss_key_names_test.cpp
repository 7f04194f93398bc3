#include "startup/boss_key_names.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace qinglan {
namespace {

TEST(BossKeyCode, NamesFromTheSettingsFile) {
  struct Case {
    const char* name;
    int code;
  };
  const Case cases[] = {
      {"F8键", 119},
      {"f8键", 119},
      {"F1键", 112},
      {"F16键", 127},
      {"F17键", 0},
      {"F0键", 0},
      {"F08键", 0},
      {"A键", 65},
      {"z键", 90},
      {"AB键", 0},
      {"win键", 91},
      {"WIN键", 91},
      {"CAPSLOCK键", 20},
      {"capsLock键", 20},
      {"numlock键", 144},
      {"Esc键", 27},
      {"PageUp键", 33},
      {"pagedown键", 34},
      {"End键", 35},
      {"左shift键", 160},
      {"左SHIFT键", 160},
      {"右ctrl键", 163},
      {"Del键", 46},
      {"0键", 48},
      {"9键", 57},
      {"tab键", 0},
      {"Tab键", 9},
      {"TAB键", 0},
      {"break键", 3},
      {"BREAK键", 0},
      {"回车键", 13},
      {"空格键", 32},
      {"下光标键", 40},
      {"~", 192},
      {"反撇号键", 192},
      {"斜杠键", 220},
      {"乘号键", 106},
      {"退格键", 8},
      {"", 0},
      {"F8", 0},
      {" F8键", 0},
      {"键", 0},
      // What the key box writes for Caps Lock and Break is accepted as well.
      {"Caps Lock键", 20},
      {"Break", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(bossKeyCode(c.name), c.code) << c.name;
}

TEST(EditorKeyName, NamesForPressedKeys) {
  struct Case {
    int code;
    const char* name;
  };
  const Case cases[] = {
      {48, "0键"},    {57, "9键"},        {65, "A键"},         {90, "Z键"},       {112, "F1键"},     {119, "F8键"},
      {127, "F16键"}, {3, "Break"},       {20, "Caps Lock键"}, {16, "Shift键"},   {17, "Ctrl键"},    {18, "Alt键"},
      {91, "Win键"},  {144, "NumLock键"}, {160, "左shift键"},  {163, "右CTRL键"}, {222, "单引号键"}, {220, "斜杠键"},
      {0, ""},        {58, ""},           {128, ""},           {92, ""},          {255, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(editorKeyName(c.code), c.name) << c.code;
}

// Every name the key box can write is taken back to the same key at start-up.
TEST(BossKeyNames, EveryEditorNameSelectsItsKey) {
  for (int code = 0; code < 256; ++code) {
    std::string name = editorKeyName(code);
    if (name.empty()) continue;
    EXPECT_EQ(bossKeyCode(name), code) << name;
  }
}

TEST(KeysymMapping, GrabbedKeysTranslateBack) {
  EXPECT_EQ(keysymForVirtualKey(119), static_cast<std::uint32_t>(XK_F8));
  EXPECT_EQ(keysymForVirtualKey(65), static_cast<std::uint32_t>(XK_a));
  EXPECT_EQ(keysymForVirtualKey(48), static_cast<std::uint32_t>(XK_0));
  EXPECT_EQ(keysymForVirtualKey(0), 0u);
  EXPECT_EQ(virtualKeyForKeysym(XK_A), 65);
  EXPECT_EQ(virtualKeyForKeysym(XK_Shift_R), 16);
  EXPECT_EQ(virtualKeyForKeysym(XK_KP_Enter), 13);
  EXPECT_EQ(virtualKeyForKeysym(0x1234567), 0);
  for (int code = 0; code < 256; ++code) {
    std::uint32_t keysym = keysymForVirtualKey(code);
    if (keysym == 0 || code == 160 || code == 161 || code == 162 || code == 163) continue;
    EXPECT_EQ(virtualKeyForKeysym(keysym), code) << code;
  }
}

}  // namespace
}  // namespace qinglan
