#include <gtest/gtest.h>

#include <memory>

#include "protocol/json_document.h"

namespace qinglan {
namespace {

TEST(JsonDocument, TextOfValues) {
  auto doc = JsonDocument::fromText(
      R"({"s":"文本","i":42,"neg":-7,"f":1.5,"t":true,"f2":false,"n":null,"o":{"b":1,"a":[1,"x"]},)"
      R"("arr":[{"名称":"剑"},{"名称":"袍"}]})");
  struct Case {
    const char* path;
    const char* text;
  } cases[] = {
      {"s", "文本"},    {"i", "42"},     {"neg", "-7"},
      {"f", "1.5"},     {"t", "真"},     {"f2", "假"},
      {"n", ""},        {"missing", ""}, {"o", R"({"b":1,"a":[1,"x"]})"},
      {"o/a/1", "x"},   {"o/a/2", ""},   {"arr/1/名称", "袍"},
      {"s/deeper", ""}, {"arr/x", ""},   {"o/a/-1", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(doc.text(c.path), c.text) << c.path;
  EXPECT_EQ(doc.memberCount(), 9);
  EXPECT_EQ(doc.memberCount("arr"), 2);
  EXPECT_EQ(doc.memberCount("s"), 0);
  EXPECT_EQ(doc.memberNames("o"), (std::vector<std::string>{"b", "a"}));
}

TEST(JsonDocument, WritesCompactTextWithTheWireEscapes) {
  JsonDocument doc;
  doc.setText("类型", "登录");
  doc.setText("数据/账号", "道友");
  doc.setText("数据/密码", std::string("q\"\\/\b\t\n\f\r\x01\x1f\x7f 中", 16));
  EXPECT_EQ(doc.toText(),
            "{\"类型\":\"登录\",\"数据\":{\"账号\":\"道友\",\"密码\":"
            "\"q\\\"\\\\/\\b\\t\\n\\f\\r\\u0001\\u001F\x7f 中\"}}");
}

TEST(JsonDocument, SetKeepsPlacesAndAppendsNewMembers) {
  auto doc = JsonDocument::fromText(R"({"a":"1","b":{"c":"2"},"d":5})");
  doc.setText("a", "changed");
  doc.setText("b/new", "x");
  doc.setText("e/f/g", "deep");
  doc.setText("d/inner", "object now");
  EXPECT_EQ(doc.toText(),
            R"({"a":"changed","b":{"c":"2","new":"x"},"d":{"inner":"object now"},"e":{"f":{"g":"deep"}}})");
  EXPECT_FALSE(doc.setText("", "root"));
  auto arr = JsonDocument::fromText(R"({"l":["a","b"]})");
  EXPECT_TRUE(arr.setText("l/1", "B"));
  EXPECT_FALSE(arr.setText("l/5", "x"));
  EXPECT_EQ(arr.toText(), R"({"l":["a","B"]})");
}

TEST(JsonDocument, UnicodeEscapesBecomeGbkCharactersOrQuestionMarks) {
  struct Case {
    const char* in;
    const char* text;
  } cases[] = {
      {R"({"v":"\u4e2d\u6587"})", "中文"}, {R"({"v":"\ud83d\ude00"})", "??"},  // both halves of a surrogate pair
      {R"({"v":"\uac00"})", "?"},                                              // no GBK form
      {R"({"v":"\u00e9"})", "é"},                                              // pinyin letters are in GBK
      {R"({"v":"\u0041\n"})", "A\n"},      {R"({"v":"\\u4e2d"})", "\\u4e2d"},  // an escaped backslash, not an escape
      {R"({"v":"\"\u4e2d"})", "\"中"},     {R"({"v":"/\/"})", "//"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonDocument::fromText(c.in).text("v"), c.text) << c.in;
}

TEST(JsonDocument, SyntaxErrorsLeaveAnEmptyObject) {
  for (const char* bad : {"", "{", "{\"a\":}", "not json", "{\"a\":1} trailing", "\xFF\xFE"}) {
    JsonDocument doc = JsonDocument::fromText(R"({"keep":1})");
    EXPECT_FALSE(doc.parse(bad)) << bad;
    EXPECT_EQ(doc.toText(), "{}") << bad;
  }
  auto arr = JsonDocument::fromText(R"([{"id":"1"},{"id":"2"}])");
  EXPECT_TRUE(arr.isArray());
  EXPECT_EQ(arr.memberCount(), 2);
  EXPECT_EQ(arr.text("1/id"), "2");
}

TEST(JsonDocument, DeepNestingIsRefused) {
  EXPECT_TRUE(jsonNestingWithin(R"({"a":{"b":[1,2]}})", 3));
  EXPECT_FALSE(jsonNestingWithin(std::string(100, '['), 8));
  EXPECT_TRUE(jsonNestingWithin(R"({"a":"[[[[[[[[[["})", 1));  // brackets inside strings do not count
  EXPECT_TRUE(jsonNestingWithin(R"({"a":"\"[[[[[[[["})", 1));
  // A hostile message nested a million deep is a syntax error, not a crash.
  std::string deep = "{\"类型\":" + std::string(1000000, '[') + std::string(1000000, ']') + "}";
  JsonDocument doc;
  EXPECT_FALSE(doc.parse(deep));
  EXPECT_FALSE(doc.setJson("x", deep));
  std::string fine = std::string(kMaxJsonNesting, '[') + std::string(kMaxJsonNesting, ']');
  EXPECT_TRUE(doc.parse(fine));
}

TEST(JsonDocument, CopiesAndMovesAreIndependent) {
  auto a = JsonDocument::fromText(R"({"x":"1"})");
  JsonDocument b = a;
  b.setText("x", "2");
  JsonDocument c = std::move(a);
  EXPECT_EQ(c.text("x"), "1");
  EXPECT_EQ(b.text("x"), "2");
  EXPECT_EQ(a.toText(), "{}");  // NOLINT(bugprone-use-after-move): moved-from stays usable
  c.clear();
  EXPECT_EQ(c.toText(), "{}");
}

TEST(JsonDocument, ATextTakenOverOutlivesItsCopiesAndMoves) {
  // Parsed in place, the strings live in the taken text: copies must own theirs.
  std::string text = R"({"名":"青云子","列":["甲","乙"],"内":{"k":"v\"w"}})";
  auto original = std::make_unique<JsonDocument>(JsonDocument::fromText(std::move(text)));
  JsonDocument copy = *original;
  JsonDocument assigned;
  assigned = *original;
  JsonDocument moved = std::move(*original);
  original.reset();
  for (const JsonDocument* doc : {&copy, &assigned, &moved}) {
    EXPECT_EQ(doc->text("名"), "青云子");
    EXPECT_EQ(doc->text("列/1"), "乙");
    EXPECT_EQ(doc->toText(), R"({"名":"青云子","列":["甲","乙"],"内":{"k":"v\"w"}})");
  }
  copy.setText("名", "改");
  EXPECT_EQ(moved.text("名"), "青云子");
}

TEST(JsonDocument, KeepOnlyMakesAMemberTheWholeDocument) {
  struct Case {
    const char* json;
    const char* path;
    const char* whole;   // text of the root afterwards
    const char* inside;  // text of "a" inside it
  } cases[] = {
      {R"({"类型":"x","数据":{"a":"1","b":[2]}})", "数据", R"({"a":"1","b":[2]})", "1"},
      {R"({"类型":"x","数据":"纯文本"})", "数据", "纯文本", ""},
      {R"({"类型":"x","数据":[{"a":"0"}]})", "数据", R"([{"a":"0"}])", ""},
      {R"({"类型":"x"})", "数据", "", ""},
      {R"({"o":{"p":{"a":"deep"}}})", "o/p", R"({"a":"deep"})", "deep"},
      {R"({"a":"same"})", "", R"({"a":"same"})", "same"},
  };
  for (const auto& c : cases) {
    JsonDocument doc = JsonDocument::fromText(c.json);
    doc.keepOnly(c.path);
    EXPECT_EQ(doc.text(""), c.whole) << c.json;
    EXPECT_EQ(doc.text("a"), c.inside) << c.json;
  }
  // Still writable afterwards.
  JsonDocument doc = JsonDocument::fromText(R"({"数据":"text"})");
  doc.keepOnly("数据");
  EXPECT_TRUE(doc.setText("k", "v"));
  EXPECT_EQ(doc.toText(), R"({"k":"v"})");
}

}  // namespace
}  // namespace qinglan
