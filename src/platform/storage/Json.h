#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// JSON records for save files and asset records. A record lists its members once, in
// declared order, through a Fields template that the writer and the reader both walk:
//
//   struct BoxAndFurnitureData {
//     int BarCode = 0;
//     glm::vec3 Pos{};
//     template <class V> void Fields(V& v) { v("BarCode", BarCode); v("Pos", Pos); }
//   };
//
// Members may be bool, int32, float, double, std::string, enums (as their integer),
// glm::vec2 ({"x":..,"y":..}), glm::vec3 ({"x":..,"y":..,"z":..}), std::vector of any of these, and nested records
// (anything with Fields, AssetRef included).
//
// Writing is compact (no whitespace), members in declared order, floats in the shortest text
// that reads back to the same float and always with a decimal point or an exponent ("-3.0").
// A float that is not finite has no JSON form: it is written as null (with a warning) and
// reads back as NaN.
//
// Reading accepts members in any order, leaves members that are missing as they were and
// ignores members it does not know. A member of the wrong JSON type (a string where a number
// belongs, an integer out of range) is an error like malformed text: Read returns false, says
// where in the error text, and leaves the record untouched.
//
// ReadSalvage is for files of many records where one bad record should not cost the others:
// an element of a list that has the wrong type or lacks one of its members (at any depth) is
// left out and listed in dropped, with its index and the reason; the rest is read as by Read.
// Outside list elements, a missing member is an error.
namespace Json {

class Writer;
class Reader;

// An element of a list that ReadSalvage left out.
struct Dropped {
  size_t index;        // in its list
  std::string reason;  // "Data[3].Pos: missing", "Data[4].BarCode: expected an int32, found string"
};

// operations
template <class T>
std::string Write(const T& record);
template <class T>
bool Read(std::string_view text, T& record, std::string* error = nullptr);
template <class T>
bool ReadSalvage(std::string_view text, T& record, std::vector<Dropped>& dropped, std::string* error = nullptr);

// building blocks of Write and Read, for one value of a supported type
template <class T>
void WriteValue(Writer& out, const T& value);
template <class T>
void ReadValue(const Reader& in, T& value);

// Builds compact JSON text token by token; commas and colons are placed for the caller.
class Writer {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view name);
  void Bool(bool value);
  void Int(int64_t value);
  void Float(float value);
  void Double(double value);
  void String(std::string_view value);
  std::string Take() { return std::move(m_text); }

 private:
  void separate();
  void open(char bracket);
  void close(char bracket);

  std::string m_text;
  bool m_needComma = false;  // a value was completed in the open container
};

// One value in a parsed document. Readers are cheap views made on the stack while a record
// is walked; each knows its place, so an error can name the member path ("Data[2].Pos.x").
class Reader {
 public:
  bool IsObject() const;
  bool IsArray() const;
  size_t Size() const;                                      // elements of an array, else 0
  Reader Element(size_t index) const;                       // index < Size()
  std::optional<Reader> Member(std::string_view name) const;  // none when absent or not an object
  void Read(bool& value) const;
  void Read(int32_t& value) const;
  void Read(float& value) const;
  void Read(double& value) const;
  void Read(std::string& value) const;
  void Fail(std::string_view expected) const;  // records "<path>: expected <what>, found <kind>"
  // salvaging reads only (otherwise they do nothing)
  void Missing(std::string_view name) const;   // the member name of this object is absent: an error
  bool DropIfFailed(size_t index) const;       // an error in element index is dropped with it: true

 private:
  friend bool ReadDocument(std::string_view, std::string*, void (*)(void*, const Reader&), void*,
                           std::vector<Dropped>*);
  struct Outcome;
  Reader(const void* node, const Reader* parent, std::string_view name, size_t index, Outcome* outcome)
      : m_node(node), m_parent(parent), m_name(name), m_index(index), m_outcome(outcome) {}
  std::string path() const;

  const void* m_node;       // the parsed value; its type is private to Json.cpp
  const Reader* m_parent;   // the enclosing value, nullptr at the top
  std::string_view m_name;  // member name, empty for an array element
  size_t m_index;           // array index when m_name is empty
  Outcome* m_outcome;       // where the first error of the read goes
};

// Parses text and hands the top value to visit(target, top). False with error set when the
// text is malformed or visit reported a failure. With dropped, the read salvages lists.
bool ReadDocument(std::string_view text, std::string* error, void (*visit)(void*, const Reader&), void* target,
                  std::vector<Dropped>* dropped = nullptr);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

class FieldWriter {
 public:
  explicit FieldWriter(Writer& out) : m_out(out) {}
  template <class M>
  void operator()(std::string_view name, const M& member) {
    m_out.Key(name);
    WriteValue(m_out, member);
  }

 private:
  Writer& m_out;
};

class FieldReader {
 public:
  explicit FieldReader(const Reader& object) : m_object(object) {}
  template <class M>
  void operator()(std::string_view name, M& member) {
    if (std::optional<Reader> value = m_object.Member(name)) ReadValue(*value, member);
    else m_object.Missing(name);
  }

 private:
  const Reader& m_object;
};

template <class T>
inline constexpr bool IsFloatVector = std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3>;

// glm::vec2 or vec3 walked as the record {"x","y"} or {"x","y","z"}.
template <class T>
struct VecFields {
  T& v;
  template <class V>
  void Fields(V& visit) {
    static constexpr std::string_view kNames[] = {"x", "y", "z"};
    for (int i = 0; i < T::length(); ++i) visit(kNames[i], v[i]);
  }
};
}  // namespace detail

template <class T>
concept Record = requires(T& record, detail::FieldWriter& visit) { record.Fields(visit); };

template <class T>
void WriteValue(Writer& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out.Bool(value);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    out.Int(value);
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(sizeof(T) <= sizeof(int32_t), "enums in records fit an int32");
    out.Int(int64_t(value));
  } else if constexpr (std::is_same_v<T, float>) {
    out.Float(value);
  } else if constexpr (std::is_same_v<T, double>) {
    out.Double(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out.String(value);
  } else if constexpr (detail::IsFloatVector<T>) {
    detail::VecFields<T> fields{const_cast<T&>(value)};  // only read by the writer
    WriteValue(out, fields);
  } else if constexpr (detail::IsVector<T>::value) {
    out.BeginArray();
    for (const auto& element : value) WriteValue(out, element);
    out.EndArray();
  } else if constexpr (Record<T>) {
    out.BeginObject();
    detail::FieldWriter visit(out);
    const_cast<T&>(value).Fields(visit);  // Fields is shared with reading, hence not const; nothing changes
    out.EndObject();
  } else {
    static_assert(detail::kUnsupported<T>, "this member type has no JSON form");
  }
}

template <class T>
void ReadValue(const Reader& in, T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
    in.Read(value);
  } else if constexpr (std::is_enum_v<T>) {
    int32_t number = int32_t(value);
    in.Read(number);
    value = T(number);
  } else if constexpr (detail::IsFloatVector<T>) {
    detail::VecFields<T> fields{value};
    ReadValue(in, fields);
  } else if constexpr (detail::IsVector<T>::value) {
    if (!in.IsArray()) return in.Fail("an array");
    value.clear();
    value.reserve(in.Size());
    for (size_t i = 0; i < in.Size(); ++i) {
      typename T::value_type element{};
      ReadValue(in.Element(i), element);
      if (!in.DropIfFailed(i)) value.push_back(std::move(element));
    }
  } else if constexpr (Record<T>) {
    if (!in.IsObject()) return in.Fail("an object");
    detail::FieldReader visit(in);
    value.Fields(visit);
  } else {
    static_assert(detail::kUnsupported<T>, "this member type has no JSON form");
  }
}

template <class T>
std::string Write(const T& record) {
  Writer out;
  WriteValue(out, record);
  return out.Take();
}

template <class T>
bool Read(std::string_view text, T& record, std::string* error) {
  T parsed = record;  // the record changes only when the whole text reads cleanly
  auto visit = [](void* target, const Reader& top) { ReadValue(top, *static_cast<T*>(target)); };
  if (!ReadDocument(text, error, visit, &parsed)) return false;
  record = std::move(parsed);
  return true;
}

template <class T>
bool ReadSalvage(std::string_view text, T& record, std::vector<Dropped>& dropped, std::string* error) {
  T parsed = record;
  std::vector<Dropped> left;
  auto visit = [](void* target, const Reader& top) { ReadValue(top, *static_cast<T*>(target)); };
  if (!ReadDocument(text, error, visit, &parsed, &left)) return false;
  record = std::move(parsed);
  dropped = std::move(left);
  return true;
}

}  // namespace Json
