#include "fuzz/message_mutator.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <map>
#include <set>

namespace qinglan::fuzz {
namespace {

using Value = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// Texts a zone should never send, each aimed at a kind of fault: numbers at
// and past the limits, paths, long and odd text.
const char* const kHostileTexts[] = {
    "",
    "0",
    "-1",
    "9223372036854775807",
    "9223372036854775808",
    "-9223372036854775808",
    "99999999999999999999999999",
    "2147483648",
    "1e308",
    "../../../../etc/passwd",
    "/etc/passwd",
    "..",
    "a/b\\c",
    "%s%s%n",
    "真",
    "空",
    "\xe7\x81\xb5\xe7\x9f\xb3",
    "\xff\xfe",
    "line\r\nbreak",
};

std::string serialize(const Value& v) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  v.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

void collect(Value& v, std::vector<Value*>& out, std::size_t limit) {
  if (out.size() >= limit) return;
  out.push_back(&v);
  if (v.IsObject()) {
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) collect(it->value, out, limit);
  } else if (v.IsArray()) {
    for (auto& element : v.GetArray()) collect(element, out, limit);
  }
}

}  // namespace

MessageMutator::MessageMutator(std::uint64_t seed, std::vector<std::string> corpus)
    : random_(seed), corpus_(std::move(corpus)) {
  std::set<std::string> types;
  for (const std::string& text : corpus_) {
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (!doc.HasParseError() && doc.IsObject() && doc.HasMember("类型") && doc["类型"].IsString())
      types.insert(doc["类型"].GetString());
  }
  types_.assign(types.begin(), types.end());
}

void MessageMutator::damage(std::string& body) {
  if (body.empty()) return;
  const std::uint64_t flips = 1 + pick(4);
  for (std::uint64_t i = 0; i < flips; ++i) body[pick(body.size())] ^= static_cast<char>(1 + pick(255));
}

Mutant MessageMutator::next() {
  Mutant m;
  if (corpus_.empty()) return m;
  rapidjson::Document doc;
  const std::string& seed = corpus_[pick(corpus_.size())];
  doc.Parse(seed.data(), seed.size());
  if (doc.HasParseError()) {
    m.json = seed;
    return m;
  }
  Allocator& a = doc.GetAllocator();
  auto text = [&](std::string_view s) { return Value(s.data(), static_cast<rapidjson::SizeType>(s.size()), a); };

  // A fifth of the messages go as recorded: every handler also sees its
  // well-formed message in every window.
  const std::uint64_t rounds = pick(5) == 0 ? 0 : 1 + pick(3);
  for (std::uint64_t r = 0; r < rounds; ++r) {
    std::vector<Value*> nodes;
    collect(doc, nodes, 50000);
    Value& target = *nodes[pick(nodes.size())];
    switch (pick(9)) {
      case 0: {  // a hostile value
        target = text(kHostileTexts[pick(std::size(kHostileTexts))]);
        m.what += "value;";
        break;
      }
      case 1: {  // another type
        switch (pick(6)) {
          case 0: target.SetObject(); break;
          case 1: target.SetArray(); break;
          case 2: target.SetNull(); break;
          case 3: target.SetBool(pick(2) == 0); break;
          case 4: target.SetInt64(static_cast<std::int64_t>(random_())); break;
          default: target.SetDouble(static_cast<double>(random_()) * 1e10); break;
        }
        m.what += "type;";
        break;
      }
      case 2: {  // many members or elements, as a bag, a list or a feed of that size
        static constexpr std::uint64_t kSizes[] = {2, 10, 81, 500, 4000, 32000};
        const std::uint64_t n = kSizes[pick(pick(8) == 0 ? 6 : 5)];
        Value model(rapidjson::kObjectType);
        model.AddMember(text("ID"), text(std::to_string(10000 + pick(40000))), a);
        model.AddMember(text("类型"), text(std::to_string(pick(7))), a);
        model.AddMember(text("数量"), text(kHostileTexts[pick(std::size(kHostileTexts))]), a);
        if (!target.IsObject() && !target.IsArray()) target.SetObject();
        for (std::uint64_t i = 1; i <= n; ++i) {
          Value copy(model, a);
          if (target.IsObject()) {
            target.AddMember(text(std::to_string(i)), copy, a);
          } else {
            target.PushBack(copy, a);
          }
        }
        m.what += "size " + std::to_string(n) + ";";
        break;
      }
      case 3: {  // fewer members
        if (target.IsObject() && target.MemberCount() > 0) {
          target.RemoveMember(target.MemberBegin() + static_cast<long>(pick(target.MemberCount())));
        } else if (target.IsArray() && !target.Empty()) {
          target.Erase(target.Begin() + static_cast<long>(pick(target.Size())));
        }
        m.what += "shrink;";
        break;
      }
      case 4: {  // deeper nesting, up to and past the limit
        static constexpr int kDepths[] = {1, 3, 40, 199, 201, 400};
        const int depth = kDepths[pick(6)];
        Value inner(target, a);
        for (int d = 0; d < depth; ++d) {
          Value wrap(pick(2) == 0 ? rapidjson::kArrayType : rapidjson::kObjectType);
          if (wrap.IsArray()) {
            wrap.PushBack(inner, a);
          } else {
            wrap.AddMember(text("1"), inner, a);
          }
          inner = wrap;
        }
        target = inner;
        m.what += "nest " + std::to_string(depth) + ";";
        break;
      }
      case 5: {  // another handler's data
        if (doc.IsObject() && !types_.empty()) {
          const std::string& other = types_[pick(types_.size())];
          if (doc.HasMember("类型")) {
            doc["类型"] = text(other);
          } else {
            doc.AddMember(text("类型"), text(other), a);
          }
          m.what += "as " + other + ";";
        }
        break;
      }
      case 6: {  // a member name twice
        if (target.IsObject() && target.MemberCount() > 0) {
          const auto& first = *(target.MemberBegin() + static_cast<long>(pick(target.MemberCount())));
          Value name(first.name, a);
          target.AddMember(name, text(kHostileTexts[pick(std::size(kHostileTexts))]), a);
          m.what += "twice;";
        }
        break;
      }
      case 7: {  // a long text
        static constexpr std::size_t kLengths[] = {200, 5000, 100000};
        std::string s;
        const std::size_t n = kLengths[pick(3)];
        const char* unit = pick(2) == 0 ? "x" : "\xe7\x81\xb5";
        while (s.size() < n) s += unit;
        target = text(s);
        m.what += "long " + std::to_string(n) + ";";
        break;
      }
      default: {  // 数据 as text, or the text of an object as 数据
        if (doc.IsObject() && doc.HasMember("数据")) {
          Value& data = doc["数据"];
          if (data.IsString()) {
            rapidjson::Document parsed;
            parsed.Parse(data.GetString(), data.GetStringLength());
            if (!parsed.HasParseError()) data.CopyFrom(parsed, a);
          } else {
            data = text(serialize(data));
          }
          m.what += "data form;";
        }
        break;
      }
    }
  }
  if (doc.IsObject() && doc.HasMember("类型") && doc["类型"].IsString()) m.type = doc["类型"].GetString();
  m.json = serialize(doc);
  // The text itself, now and then: cut, a byte changed, or odd bytes in it.
  switch (pick(40)) {
    case 0:
      m.json.resize(pick(m.json.size() + 1));
      m.what += "cut;";
      break;
    case 1:
      if (!m.json.empty()) m.json[pick(m.json.size())] = static_cast<char>(pick(256));
      m.what += "byte;";
      break;
    case 2:
      m.json.insert(pick(m.json.size() + 1), "\xc0\x80\xff");
      m.what += "bad utf-8;";
      break;
    default: break;
  }
  m.damageCipher = pick(50) == 0;
  if (m.damageCipher) m.what += "cipher;";
  return m;
}

std::vector<std::string> condense(const std::vector<std::string>& recorded, std::size_t perType) {
  std::map<std::string, std::set<std::string>> byType;
  for (const std::string& line : recorded) {
    rapidjson::Document doc;
    doc.Parse(line.data(), line.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("类型") || !doc["类型"].IsString()) continue;
    byType[doc["类型"].GetString()].insert(line);
  }
  std::vector<std::string> corpus;
  for (auto& [type, texts] : byType) {
    std::vector<std::string> sorted(texts.begin(), texts.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& x, const std::string& y) { return x.size() < y.size(); });
    // The shortest and the longest, then evenly between.
    std::vector<std::string> kept;
    if (!sorted.empty()) kept.push_back(sorted.front());
    if (sorted.size() > 1) kept.push_back(sorted.back());
    for (std::size_t k = 1; kept.size() < perType && k + 1 < sorted.size(); ++k) {
      const std::size_t at = k * sorted.size() / perType;
      if (at > 0 && at + 1 < sorted.size() && std::find(kept.begin(), kept.end(), sorted[at]) == kept.end())
        kept.push_back(sorted[at]);
      if (k > perType * 4) break;
    }
    corpus.insert(corpus.end(), kept.begin(), kept.end());
  }
  return corpus;
}

}  // namespace qinglan::fuzz
