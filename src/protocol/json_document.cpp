#include "protocol/json_document.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <utility>

#include "protocol/text.h"

namespace qinglan {

using Value = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// The parsed text is kept in `text`: an in-place parse leaves the strings
// there. A small first chunk inside the record takes a typical message
// without another allocation.
struct JsonDocument::Impl {
  std::string text;
  alignas(8) char firstChunk[1024];
  rapidjson::MemoryPoolAllocator<> pool{firstChunk, sizeof firstChunk, 4096};
  rapidjson::Document doc{&pool};
  Impl() { doc.SetObject(); }
};

namespace {

// Calls step(segment) for each "/"-separated segment of a non-empty path
// until it returns false; false when it did.
template <typename Step>
bool forEachSegment(std::string_view path, Step step) {
  if (path.empty()) return true;
  for (;;) {
    const std::size_t at = path.find('/');
    if (!step(path.substr(0, at))) return false;
    if (at == std::string_view::npos) return true;
    path.remove_prefix(at + 1);
  }
}

Value::ConstMemberIterator findMember(const Value& object, std::string_view name, std::size_t* steps = nullptr) {
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    if (steps) ++*steps;
    if (std::string_view(it->name.GetString(), it->name.GetStringLength()) == name) return it;
  }
  return object.MemberEnd();
}

Value::MemberIterator findMember(Value& object, std::string_view name, std::size_t* steps = nullptr) {
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    if (steps) ++*steps;
    if (std::string_view(it->name.GetString(), it->name.GetStringLength()) == name) return it;
  }
  return object.MemberEnd();
}

template <typename V>
V* resolve(V& root, std::string_view path, std::size_t* steps = nullptr) {
  V* v = &root;
  const bool found = forEachSegment(path, [&](std::string_view seg) {
    if (v->IsObject()) {
      auto it = findMember(*v, seg, steps);
      if (it == v->MemberEnd()) return false;
      v = &it->value;
    } else if (v->IsArray() && isDecimalDigits(seg)) {
      long long index = leadingInteger(seg);
      if (index < 0 || static_cast<unsigned long long>(index) >= v->Size()) return false;
      v = &(*v)[static_cast<rapidjson::SizeType>(index)];
    } else {
      return false;
    }
    return true;
  });
  return found ? v : nullptr;
}

// Walks to the member at the path, creating parent objects (and the member
// itself as null) where they are missing. Null when the path cannot exist.
Value* resolveForWrite(Value& root, std::string_view path, Allocator& alloc) {
  if (path.empty()) return nullptr;
  Value* v = &root;
  const bool found = forEachSegment(path, [&](std::string_view seg) {
    if (v->IsArray() && isDecimalDigits(seg)) {
      long long index = leadingInteger(seg);
      if (index < 0 || static_cast<unsigned long long>(index) >= v->Size()) return false;
      v = &(*v)[static_cast<rapidjson::SizeType>(index)];
      return true;
    }
    if (!v->IsObject()) v->SetObject();
    auto it = findMember(*v, seg);
    if (it == v->MemberEnd()) {
      Value name(seg.data(), static_cast<rapidjson::SizeType>(seg.size()), alloc);
      v->AddMember(name, Value(rapidjson::kNullType), alloc);
      v = &(v->MemberEnd() - 1)->value;
    } else {
      v = &it->value;
    }
    return true;
  });
  return found ? v : nullptr;
}

// A copy that owns every string: an in-place parse leaves strings that point
// into the parsed text, which a plain copy would share.
Value deepCopy(const Value& v, Allocator& alloc) {
  switch (v.GetType()) {
    case rapidjson::kStringType: return Value(v.GetString(), v.GetStringLength(), alloc);
    case rapidjson::kObjectType: {
      Value out(rapidjson::kObjectType);
      for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
        Value name = deepCopy(it->name, alloc);
        Value value = deepCopy(it->value, alloc);
        out.AddMember(name, value, alloc);
      }
      return out;
    }
    case rapidjson::kArrayType: {
      Value out(rapidjson::kArrayType);
      out.Reserve(v.Size(), alloc);
      for (const Value& element : v.GetArray()) {
        Value copy = deepCopy(element, alloc);
        out.PushBack(copy, alloc);
      }
      return out;
    }
    default: return Value(v, alloc);  // null, booleans and numbers hold no string
  }
}

// The document's own SAX handler, refusing nesting deeper than the limit
// while the parser runs instead of scanning the text first.
class DepthLimit {
 public:
  explicit DepthLimit(rapidjson::Document& doc) : doc_(doc) {}
  bool Null() { return doc_.Null(); }
  bool Bool(bool b) { return doc_.Bool(b); }
  bool Int(int i) { return doc_.Int(i); }
  bool Uint(unsigned i) { return doc_.Uint(i); }
  bool Int64(int64_t i) { return doc_.Int64(i); }
  bool Uint64(uint64_t i) { return doc_.Uint64(i); }
  bool Double(double d) { return doc_.Double(d); }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return doc_.RawNumber(s, n, copy); }
  bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc_.String(s, n, copy); }
  bool StartObject() { return ++depth_ <= kMaxJsonNesting && doc_.StartObject(); }
  bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc_.Key(s, n, copy); }
  bool EndObject(rapidjson::SizeType members) {
    --depth_;
    return doc_.EndObject(members);
  }
  bool StartArray() { return ++depth_ <= kMaxJsonNesting && doc_.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) {
    --depth_;
    return doc_.EndArray(elements);
  }

 private:
  rapidjson::Document& doc_;
  int depth_ = 0;
};

// Parses the zero-terminated text in place into the document.
bool parseInPlace(std::string& text, rapidjson::Document& doc) {
  bool ok = false;
  auto generate = [&](rapidjson::Document& handler) {
    rapidjson::InsituStringStream stream(text.data());
    rapidjson::Reader reader;
    DepthLimit limited(handler);
    ok = !reader.Parse<rapidjson::kParseInsituFlag>(stream, limited).IsError();
    return ok;
  };
  doc.Populate(generate);
  return ok;
}

// The writer's output straight into the result, without a buffer to copy.
struct StringOutput {
  using Ch = char;
  std::string& out;
  void Put(char c) { out.push_back(c); }
  void Flush() {}
};

std::string writeCompact(const Value& v) {
  std::string text;
  text.reserve(256);
  StringOutput output{text};
  rapidjson::Writer<StringOutput> writer(output);
  v.Accept(writer);
  return text;
}

std::string valueText(const Value* v) {
  if (v == nullptr || v->IsNull()) return {};
  if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
  if (v->IsBool()) return v->GetBool() ? "真" : "假";
  return writeCompact(*v);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool jsonNestingWithin(std::string_view json, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    char c = json[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::string resolveUnicodeEscapes(std::string_view json) {
  if (json.find("\\u") == std::string_view::npos) return std::string(json);
  std::string out;
  out.reserve(json.size());
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    char c = json[i];
    if (!inString) {
      if (c == '"') inString = true;
      out.push_back(c);
      continue;
    }
    if (c == '"') {
      inString = false;
      out.push_back(c);
      continue;
    }
    if (c != '\\' || i + 1 >= json.size()) {
      out.push_back(c);
      continue;
    }
    char next = json[i + 1];
    if (next != 'u' || i + 5 >= json.size()) {
      out.push_back(c);
      out.push_back(next);
      ++i;
      continue;
    }
    int unit = 0;
    bool ok = true;
    for (std::size_t k = 2; k < 6; ++k) {
      int h = hexValue(json[i + k]);
      if (h < 0) ok = false;
      unit = unit * 16 + (h < 0 ? 0 : h);
    }
    if (!ok || unit < 0x80) {
      // Left for the parser: ASCII escapes (and malformed ones) stay as they are.
      out.push_back(c);
      out.push_back(next);
      ++i;
      continue;
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      out.push_back('?');
    } else if (hasGbkForm(static_cast<char32_t>(unit))) {
      appendUtf8(out, static_cast<char32_t>(unit));
    } else {
      out.push_back('?');
    }
    i += 5;
  }
  return out;
}

// No record until something is written or parsed: an empty document, or a
// moved-from one, reads as the shared empty object.
JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&& other) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept = default;

JsonDocument::JsonDocument(const JsonDocument& other) { *this = other; }

JsonDocument& JsonDocument::operator=(const JsonDocument& other) {
  if (this != &other) {
    auto fresh = std::make_unique<Impl>();
    static_cast<Value&>(fresh->doc) = deepCopy(other.root(), fresh->pool);
    impl_ = std::move(fresh);
  }
  return *this;
}

const rapidjson::Value& JsonDocument::root() const {
  static const Impl empty;
  return impl_ ? impl_->doc : empty.doc;
}

JsonDocument::Impl& JsonDocument::own() {
  if (!impl_) impl_ = std::make_unique<Impl>();
  return *impl_;
}

JsonDocument JsonDocument::fromText(std::string_view utf8Text) {
  JsonDocument d;
  d.parse(utf8Text);
  return d;
}

JsonDocument JsonDocument::fromText(std::string&& utf8Text) {
  JsonDocument d;
  d.parse(std::move(utf8Text));
  return d;
}

bool JsonDocument::parse(std::string_view utf8Text) { return parse(std::string(utf8Text)); }

bool JsonDocument::parse(std::string&& utf8Text) {
  auto fresh = std::make_unique<Impl>();
  fresh->text = std::move(utf8Text);
  if (fresh->text.find("\\u") != std::string::npos) fresh->text = resolveUnicodeEscapes(fresh->text);
  if (!parseInPlace(fresh->text, fresh->doc)) {
    impl_.reset();
    return false;
  }
  impl_ = std::move(fresh);
  return true;
}

void JsonDocument::keepOnly(std::string_view path) {
  Value& top = own().doc;
  Value* v = resolve(top, path);
  if (v == &top) return;
  Value taken;
  if (v != nullptr) taken = *v;  // a move: the member is left null
  top = taken;
}

std::string JsonDocument::text(std::string_view path) const { return valueText(resolve(root(), path)); }

JsonView JsonDocument::view(std::string_view path) const { return JsonView(resolve(root(), path), nullptr); }

bool JsonDocument::has(std::string_view path) const { return resolve(root(), path) != nullptr; }

bool JsonDocument::setText(std::string_view path, std::string_view value) {
  Impl& impl = own();
  Value* v = resolveForWrite(impl.doc, path, impl.pool);
  if (v == nullptr) return false;
  v->SetString(value.data(), static_cast<rapidjson::SizeType>(value.size()), impl.pool);
  return true;
}

bool JsonDocument::setJson(std::string_view path, std::string_view jsonText) {
  if (!jsonNestingWithin(jsonText, kMaxJsonNesting)) return false;
  rapidjson::Document parsed;
  std::string text = resolveUnicodeEscapes(jsonText);
  parsed.Parse(text.data(), text.size());
  if (parsed.HasParseError()) return false;
  Impl& impl = own();
  Value* v = resolveForWrite(impl.doc, path, impl.pool);
  if (v == nullptr) return false;
  v->CopyFrom(parsed, impl.pool);
  return true;
}

int JsonDocument::memberCount(std::string_view path) const {
  const Value* v = resolve(root(), path);
  if (v == nullptr) return 0;
  if (v->IsArray()) return static_cast<int>(v->Size());
  if (v->IsObject()) return static_cast<int>(v->MemberCount());
  return 0;
}

std::vector<std::string> JsonDocument::memberNames(std::string_view path) const {
  std::vector<std::string> names;
  const Value* v = resolve(root(), path);
  if (v == nullptr || !v->IsObject()) return names;
  names.reserve(v->MemberCount());
  for (auto it = v->MemberBegin(); it != v->MemberEnd(); ++it)
    names.emplace_back(it->name.GetString(), it->name.GetStringLength());
  return names;
}

bool JsonDocument::isObject(std::string_view path) const {
  const Value* v = resolve(root(), path);
  return v != nullptr && v->IsObject();
}

bool JsonDocument::isArray(std::string_view path) const {
  const Value* v = resolve(root(), path);
  return v != nullptr && v->IsArray();
}

std::string JsonDocument::toText() const { return writeCompact(root()); }

void JsonDocument::clear() { impl_.reset(); }

std::string JsonView::text(std::string_view path) const {
  return value_ ? valueText(resolve(*value_, path, steps_)) : std::string();
}

bool JsonView::has(std::string_view path) const { return value_ && resolve(*value_, path, steps_) != nullptr; }

JsonView JsonView::at(std::string_view path) const {
  return JsonView(value_ ? resolve(*value_, path, steps_) : nullptr, steps_);
}

bool JsonView::isObject() const { return value_ && value_->IsObject(); }
bool JsonView::isArray() const { return value_ && value_->IsArray(); }

int JsonView::memberCount() const {
  if (isArray()) return static_cast<int>(value_->Size());
  if (isObject()) return static_cast<int>(value_->MemberCount());
  return 0;
}

void JsonView::forEachMember(const std::function<void(std::string_view, const JsonView&)>& visit) const {
  if (isObject()) {
    for (auto it = value_->MemberBegin(); it != value_->MemberEnd(); ++it) {
      if (steps_) ++*steps_;
      visit(std::string_view(it->name.GetString(), it->name.GetStringLength()), JsonView(&it->value, steps_));
    }
  } else if (isArray()) {
    for (rapidjson::SizeType i = 0; i < value_->Size(); ++i) {
      if (steps_) ++*steps_;
      visit(std::to_string(i), JsonView(&(*value_)[i], steps_));
    }
  }
}

}  // namespace qinglan
