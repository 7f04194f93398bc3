#pragma once
// The JSON document every request, message and long-lived record uses.
// Paths are member names joined by "/" with no leading slash; on an array a
// segment of decimal digits picks the element with that index.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/fwd.h>

namespace qinglan {

// A read-only look at one value inside a document (or at nothing: a missing
// value reads as empty text). Valid while its document lives unchanged.
class JsonView {
 public:
  JsonView() = default;

  // As JsonDocument::text, starting at this value.
  std::string text(std::string_view path = {}) const;
  bool has(std::string_view path) const;
  JsonView at(std::string_view path) const;
  bool isObject() const;
  bool isArray() const;
  // Members of an object, elements of an array; 0 otherwise.
  int memberCount() const;

  // One pass over the members of an object (name, value) or the elements of
  // an array (index in decimal, value), in document order.
  void forEachMember(const std::function<void(std::string_view name, const JsonView& value)>& visit) const;

  // The same view, adding to *steps one for every member it looks at from
  // now on (lookups and walks alike): what tests count to see the cost.
  JsonView counting(std::size_t* steps) const { return JsonView(value_, steps); }

 private:
  friend class JsonDocument;
  JsonView(const rapidjson::Value* value, std::size_t* steps) : value_(value), steps_(steps) {}
  const rapidjson::Value* value_ = nullptr;
  std::size_t* steps_ = nullptr;
};

class JsonDocument {
 public:
  JsonDocument();  // root is an empty object
  ~JsonDocument();
  JsonDocument(const JsonDocument& other);
  JsonDocument& operator=(const JsonDocument& other);
  // A moved-from document is a usable empty object.
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  static JsonDocument fromText(std::string_view utf8Text);
  static JsonDocument fromText(const char* utf8Text) { return fromText(std::string_view(utf8Text)); }
  // Takes the text over and parses it in place, without a copy.
  static JsonDocument fromText(std::string&& utf8Text);

  // Replaces the content. A \u escape above ASCII becomes its character when
  // it has a GBK form, else "?" (each UTF-16 unit on its own, so surrogate
  // halves give "?"). On a syntax error, or nesting deeper than
  // kMaxJsonNesting, the document is an empty object and the result is false.
  bool parse(std::string_view utf8Text);
  bool parse(const char* utf8Text) { return parse(std::string_view(utf8Text)); }
  bool parse(std::string&& utf8Text);

  // Makes the value at the path the whole document, in place (null, whose
  // text is empty, when it is missing). Paths then start inside it.
  void keepOnly(std::string_view path);

  // The value at the path as text: a string as it is, a number in decimal,
  // true/false as "真"/"假", an object or array as compact JSON, anything
  // missing or null as empty text. The empty path means the root.
  std::string text(std::string_view path) const;
  bool has(std::string_view path) const;
  // The value at the path (a missing one when there is none).
  JsonView view(std::string_view path = {}) const;

  // Sets a member to a JSON string, creating missing parent objects. An
  // existing member keeps its place; a new one is appended.
  bool setText(std::string_view path, std::string_view value);
  // Sets a member to the value parsed from JSON text (object, array, number...).
  bool setJson(std::string_view path, std::string_view jsonText);

  // Elements of the array, or members of the object, at the path; 0 otherwise.
  int memberCount(std::string_view path = {}) const;
  // Member names of the object at the path in document order.
  std::vector<std::string> memberNames(std::string_view path = {}) const;

  bool isObject(std::string_view path = {}) const;
  bool isArray(std::string_view path = {}) const;

  // Compact text: insertion order, quotation mark, backslash and control
  // characters escaped, the slash and everything else written as it is.
  std::string toText() const;
  void clear();

 private:
  struct Impl;
  const rapidjson::Value& root() const;
  Impl& own();
  std::unique_ptr<Impl> impl_;
};

// Deepest nesting of objects and arrays JsonDocument accepts; a deeper text
// is a syntax error (parsing and writing recurse per level).
inline constexpr int kMaxJsonNesting = 200;

// True when no object or array in the text nests deeper than maxDepth
// (brackets inside strings do not count).
bool jsonNestingWithin(std::string_view json, int maxDepth);

// Rewrites \u escapes above ASCII into characters (or "?") as described for
// JsonDocument::parse; the rest of the text is left untouched.
std::string resolveUnicodeEscapes(std::string_view json);

}  // namespace qinglan
