#include "core/json_document.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <utility>

#include "core/text.h"

namespace qinglan {

using Value = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

struct JsonDocument::Impl {
  rapidjson::Document doc;
  Impl() { doc.SetObject(); }
};

namespace {

std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  if (path.empty()) return parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = path.find('/', start);
    parts.push_back(path.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

Value::ConstMemberIterator findMember(const Value& object, std::string_view name) {
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    if (std::string_view(it->name.GetString(), it->name.GetStringLength()) == name) return it;
  }
  return object.MemberEnd();
}

Value::MemberIterator findMember(Value& object, std::string_view name) {
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    if (std::string_view(it->name.GetString(), it->name.GetStringLength()) == name) return it;
  }
  return object.MemberEnd();
}

const Value* resolve(const Value& root, std::string_view path) {
  const Value* v = &root;
  for (std::string_view seg : splitPath(path)) {
    if (v->IsObject()) {
      auto it = findMember(*v, seg);
      if (it == v->MemberEnd()) return nullptr;
      v = &it->value;
    } else if (v->IsArray() && isDecimalDigits(seg)) {
      long long index = leadingInteger(seg);
      if (index < 0 || static_cast<unsigned long long>(index) >= v->Size()) return nullptr;
      v = &(*v)[static_cast<rapidjson::SizeType>(index)];
    } else {
      return nullptr;
    }
  }
  return v;
}

// Walks to the member at the path, creating parent objects (and the member
// itself as null) where they are missing. Null when the path cannot exist.
Value* resolveForWrite(Value& root, std::string_view path, Allocator& alloc) {
  auto parts = splitPath(path);
  if (parts.empty()) return nullptr;
  Value* v = &root;
  for (std::string_view seg : parts) {
    if (v->IsArray() && isDecimalDigits(seg)) {
      long long index = leadingInteger(seg);
      if (index < 0 || static_cast<unsigned long long>(index) >= v->Size()) return nullptr;
      v = &(*v)[static_cast<rapidjson::SizeType>(index)];
      continue;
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
  }
  return v;
}

std::string writeCompact(const Value& v) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  v.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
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

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;
// A moved-from document stays a usable empty object.
JsonDocument::JsonDocument(JsonDocument&& other) : impl_(std::exchange(other.impl_, std::make_unique<Impl>())) {}
JsonDocument& JsonDocument::operator=(JsonDocument&& other) {
  if (this != &other) impl_ = std::exchange(other.impl_, std::make_unique<Impl>());
  return *this;
}

JsonDocument::JsonDocument(const JsonDocument& other) : impl_(std::make_unique<Impl>()) {
  impl_->doc.CopyFrom(other.impl_->doc, impl_->doc.GetAllocator());
}

JsonDocument& JsonDocument::operator=(const JsonDocument& other) {
  if (this != &other) {
    auto fresh = std::make_unique<Impl>();
    fresh->doc.CopyFrom(other.impl_->doc, fresh->doc.GetAllocator());
    impl_ = std::move(fresh);
  }
  return *this;
}

JsonDocument JsonDocument::fromText(std::string_view utf8Text) {
  JsonDocument d;
  d.parse(utf8Text);
  return d;
}

bool JsonDocument::parse(std::string_view utf8Text) {
  if (!impl_) impl_ = std::make_unique<Impl>();
  rapidjson::Document parsed;
  bool ok = jsonNestingWithin(utf8Text, kMaxJsonNesting);
  if (ok) {
    std::string text = resolveUnicodeEscapes(utf8Text);
    parsed.Parse<rapidjson::kParseDefaultFlags>(text.data(), text.size());
    ok = !parsed.HasParseError();
  }
  if (!ok) {
    impl_->doc.SetObject();
    impl_->doc.GetAllocator().Clear();
    return false;
  }
  impl_->doc.Swap(parsed);
  return true;
}

std::string JsonDocument::text(std::string_view path) const {
  const Value* v = resolve(impl_->doc, path);
  if (v == nullptr || v->IsNull()) return {};
  if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
  if (v->IsBool()) return v->GetBool() ? "真" : "假";
  return writeCompact(*v);
}

bool JsonDocument::has(std::string_view path) const { return resolve(impl_->doc, path) != nullptr; }

bool JsonDocument::setText(std::string_view path, std::string_view value) {
  auto& alloc = impl_->doc.GetAllocator();
  Value* v = resolveForWrite(impl_->doc, path, alloc);
  if (v == nullptr) return false;
  v->SetString(value.data(), static_cast<rapidjson::SizeType>(value.size()), alloc);
  return true;
}

bool JsonDocument::setJson(std::string_view path, std::string_view jsonText) {
  if (!jsonNestingWithin(jsonText, kMaxJsonNesting)) return false;
  rapidjson::Document parsed;
  std::string text = resolveUnicodeEscapes(jsonText);
  parsed.Parse(text.data(), text.size());
  if (parsed.HasParseError()) return false;
  auto& alloc = impl_->doc.GetAllocator();
  Value* v = resolveForWrite(impl_->doc, path, alloc);
  if (v == nullptr) return false;
  v->CopyFrom(parsed, alloc);
  return true;
}

int JsonDocument::memberCount(std::string_view path) const {
  const Value* v = resolve(impl_->doc, path);
  if (v == nullptr) return 0;
  if (v->IsArray()) return static_cast<int>(v->Size());
  if (v->IsObject()) return static_cast<int>(v->MemberCount());
  return 0;
}

std::vector<std::string> JsonDocument::memberNames(std::string_view path) const {
  std::vector<std::string> names;
  const Value* v = resolve(impl_->doc, path);
  if (v == nullptr || !v->IsObject()) return names;
  names.reserve(v->MemberCount());
  for (auto it = v->MemberBegin(); it != v->MemberEnd(); ++it)
    names.emplace_back(it->name.GetString(), it->name.GetStringLength());
  return names;
}

bool JsonDocument::isObject(std::string_view path) const {
  const Value* v = resolve(impl_->doc, path);
  return v != nullptr && v->IsObject();
}

bool JsonDocument::isArray(std::string_view path) const {
  const Value* v = resolve(impl_->doc, path);
  return v != nullptr && v->IsArray();
}

std::string JsonDocument::toText() const { return writeCompact(impl_->doc); }

void JsonDocument::clear() {
  impl_ = std::make_unique<Impl>();
}

}  // namespace qinglan
