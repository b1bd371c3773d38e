/*
 * Writes JSON by appending to a string and reads it through an nlohmann tree with checks on type
 * and range. ReadDocument parses the text, then gives visit a root Reader; Readers for elements
 * and members point into the same tree, at their parent and at one shared Outcome. That Outcome
 * keeps only the first failure, and a read that fails leaves its value untouched. The tree lives
 * only during the ReadDocument call, so no Reader may be kept beyond it.
 */
#include "platform/storage/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace {
using Node = nlohmann::json;

// The cast is unchecked: the pointer must be to a Node.
const Node& AsNode(const void* node) { return *static_cast<const Node*>(node); }

// Shortest round-trip text of a number, with ".0" added where it would read as an integer.
template <class F>
void AppendNumber(std::string& text, F value) {
  char buffer[64];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  text.append(buffer, end);
  // 3 is written as "3.0", while "0.5" and "1e+20" already read as floating point and stay as they
  // are.
  if (std::string_view(buffer, size_t(end - buffer)).find_first_of(".e") == std::string_view::npos) text += ".0";
}

// Returns false when null was written in place of a NaN or an infinity, which JSON cannot express.
template <class F>
bool AppendFinite(std::string& text, F value) {
  if (std::isfinite(value)) {
    AppendNumber(text, value);
    return true;
  }
  Log::Warning("JSON: a number that is not finite was written as null");
  text += "null";
  return false;
}

// A value from a JSON number for a float member; none when the number is too large for it.
std::optional<double> NumberOf(const Node& node) {
  if (node.is_number_float()) return node.get<double>();
  // Tested before the signed case because is_number_integer is true for unsigned values too, and
  // one above the int64 range would turn negative there.
  if (node.is_number_unsigned()) return double(node.get<uint64_t>());
  if (node.is_number_integer()) return double(node.get<int64_t>());
  return std::nullopt;
}
}  // namespace

namespace Json {

// ---- writing ----------------------------------------------------------------------------

void Writer::separate() {
  // The flag is true once a value is complete at this level. In {"a":1,"b":2} the brace clears it,
  // the key "a" clears it again so that 1 gets no comma, and 1 sets it, so "b" is preceded by one.
  if (m_needComma) m_text += ',';
}

void Writer::open(char bracket) {
  separate();
  m_text += bracket;
  m_needComma = false;
}

void Writer::close(char bracket) {
  m_text += bracket;
  // A closed object or array is itself a complete value for the level around it.
  m_needComma = true;
}

void Writer::BeginObject() { open('{'); }
void Writer::EndObject() { close('}'); }
void Writer::BeginArray() { open('['); }
void Writer::EndArray() { close(']'); }

void Writer::Key(std::string_view name) {
  // String adds any comma due and escapes the name, but also marks a value as complete; the flag
  // is cleared below so the member's value follows the colon directly.
  String(name);
  m_text += ':';
  m_needComma = false;
}

void Writer::Bool(bool value) {
  separate();
  m_text += value ? "true" : "false";
  m_needComma = true;
}

void Writer::Int(int64_t value) {
  separate();
  // The longest int64, the lowest one, takes 20 characters.
  char buffer[24];
  m_text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  m_needComma = true;
}

void Writer::Float(float value) {
  separate();
  AppendFinite(m_text, value);
  m_needComma = true;
}

void Writer::Double(double value) {
  separate();
  AppendFinite(m_text, value);
  m_needComma = true;
}

void Writer::String(std::string_view value) {
  separate();
  // Bytes of 0x80 and above fail this test whether char is signed or not, so all non-ASCII text
  // takes the escaping path.
  const bool plain = std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
  if (plain) {  // member names and most texts: nothing to escape
    m_text += '"';
    m_text += value;
    m_text += '"';
  } else {
    // Bytes that are not UTF-8 become U+FFFD, so that whatever we write can be read back.
    m_text += Node(std::string(value)).dump(-1, ' ', false, Node::error_handler_t::replace);
  }
  m_needComma = true;
}

// ---- reading ----------------------------------------------------------------------------

struct Reader::Outcome {
  std::string error;                        // the first failure; empty while the read goes well
  std::vector<Dropped>* dropped = nullptr;  // a salvaging read: where the dropped elements go
};

bool Reader::IsObject() const { return AsNode(m_node).is_object(); }
bool Reader::IsArray() const { return AsNode(m_node).is_array(); }
// Zero for anything but an array, so a loop over the elements simply does not run.
size_t Reader::Size() const { return IsArray() ? AsNode(m_node).size() : 0; }

Reader Reader::Element(size_t index) const {
  // The index is not checked: it must be below Size().
  return Reader(&AsNode(m_node)[index], this, {}, index, m_outcome);
}

std::optional<Reader> Reader::Member(std::string_view name) const {
  const Node& node = AsNode(m_node);
  // Not being an object and lacking the member give the same empty answer, and neither records a
  // failure.
  if (!node.is_object()) return std::nullopt;
  auto found = node.find(name);
  if (found == node.end()) return std::nullopt;
  return Reader(&*found, this, name, 0, m_outcome);
}

void Reader::Read(bool& value) const {
  const Node& node = AsNode(m_node);
  if (!node.is_boolean()) return Fail("true or false");
  value = node.get<bool>();
}

void Reader::Read(int32_t& value) const {
  const Node& node = AsNode(m_node);
  constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
  constexpr int64_t highest = std::numeric_limits<int32_t>::max();
  // Large values are compared as unsigned first; from 2^63 on they would look negative as int64.
  // 2147483647 is accepted, 2147483648 is not, and 3.0 is refused because it was parsed as a
  // float.
  if (node.is_number_unsigned()) {
    if (node.get<uint64_t>() > uint64_t(highest)) return Fail("an int32");
  } else if (!node.is_number_integer() || node.get<int64_t>() < lowest || node.get<int64_t>() > highest) {
    return Fail("an int32");
  }
  value = int32_t(node.get<int64_t>());
}

void Reader::Read(float& value) const {
  const Node& node = AsNode(m_node);
  if (node.is_null()) {
    value = std::numeric_limits<float>::quiet_NaN();  // how a non-finite float was written
    return;
  }
  std::optional<double> number = NumberOf(node);
  // Doubles from the top half-step below 2^128 on would round to infinity as floats.
  if (!number || std::fabs(*number) >= 0x1.ffffffp+127) return Fail("a float");
  value = float(*number);
}

void Reader::Read(double& value) const {
  const Node& node = AsNode(m_node);
  if (node.is_null()) {
    value = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  // Integers are accepted too, but above 2^53 they may round: 9007199254740993 becomes
  // 9007199254740992.
  std::optional<double> number = NumberOf(node);
  if (!number) return Fail("a number");
  value = *number;
}

void Reader::Read(std::string& value) const {
  const Node& node = AsNode(m_node);
  if (!node.is_string()) return Fail("a string");
  value = node.get<std::string>();
}

// Climbs to the root and builds the text on the way back, giving for instance "quests[2].name".
// The root itself gives an empty path.
std::string Reader::path() const {
  if (!m_parent) return {};
  std::string path = m_parent->path();
  if (m_name.empty()) return path + "[" + std::to_string(m_index) + "]";
  return path.empty() ? std::string(m_name) : path + "." + std::string(m_name);
}

void Reader::Fail(std::string_view expected) const {
  // Later failures are ignored, so the message names the first place that went wrong.
  if (!m_outcome->error.empty()) return;
  std::string where = path();
  m_outcome->error = (where.empty() ? std::string("top level") : where) + ": expected " + std::string(expected) +
                     ", found " + AsNode(m_node).type_name();
}

void Reader::Missing(std::string_view name) const {
  // An absent member counts as a failure only in a salvaging read; a plain read lets it pass.
  if (!m_outcome->dropped || !m_outcome->error.empty()) return;
  const std::string where = path();
  m_outcome->error = (where.empty() ? std::string() : where + ".") + std::string(name) + ": missing";
}

// Turns the current failure into a dropped element so that the next one starts with a clean
// Outcome. In a plain read, or when nothing failed, it does nothing and returns false.
bool Reader::DropIfFailed(size_t index) const {
  if (!m_outcome->dropped || m_outcome->error.empty()) return false;
  m_outcome->dropped->push_back({index, std::move(m_outcome->error)});
  // A moved-from string may still hold text, and leftover text would count as a failure.
  m_outcome->error.clear();
  return true;
}

bool ReadDocument(std::string_view text, std::string* error, void (*visit)(void*, const Reader&), void* target,
                  std::vector<Dropped>* dropped) {
  Node document;
  try {
    document = Node::parse(text.begin(), text.end());
  } catch (const Node::exception& failure) {
    // nlohmann's messages start with a "[json.exception...] " tag that says nothing to a reader.
    std::string_view message = failure.what();
    // The view points into the exception's own text, so it is copied into error before the handler
    // ends.
    if (size_t tagEnd = message.find("] "); message.starts_with("[json.") && tagEnd != std::string_view::npos)
      message.remove_prefix(tagEnd + 2);
    if (error) *error = "malformed JSON: " + std::string(message);
    return false;
  }
  Reader::Outcome outcome;
  outcome.dropped = dropped;
  visit(target, Reader(&document, nullptr, {}, 0, &outcome));
  // In a salvaging read, failures already moved to dropped do not count here. On false, values
  // stored in target before the failure remain there.
  if (outcome.error.empty()) return true;
  if (error) *error = std::move(outcome.error);
  return false;
}

}  // namespace Json
