// The shared field readers of the authored data loaders.
#include "platform/core/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {

using nlohmann::json;

// Reads typed values out of one JSON object, looking each name up through Find or Optional,
// checking type and range, and writing the out parameter only once the value has passed. Faults
// meet in one error string, held by reference and shared with the readers of nested objects, so a
// fault at one level stops reads at the others. Every name looked up is collected in `asked`,
// which NoOtherFields compares with the object's keys, so it has to run after the reads. The
// object is held by reference too and must outlive the reader.
JsonFields::JsonFields(const json& object, std::string where, std::string& error, Absent absent)
    : object(object), where(std::move(where)), error(error), absent(absent) {}

bool JsonFields::Fail(const std::string& field, const std::string& problem) {
  // A non-empty `error` is itself the failed state, so a string that already holds text makes
  // every read fail from the start.
  if (error.empty()) error = where + field + ": " + problem;
  return false;
}

const json* JsonFields::Find(const char* field) {
  // Static because callers get a pointer to it that must stay valid after the return.
  static const json kNull;
  const json* v = Optional(field);
  // Optional gives nullptr both for an absent field and after an earlier fault; testing `error`
  // keeps the second case from turning into a JSON null or a "missing".
  if (v || !error.empty()) return v;
  if (absent == Absent::AsNull) return &kNull;
  Fail(field, "missing");
  return nullptr;
}

const json* JsonFields::Optional(const char* field) {
  // Noted before either early return, so a field counts as known even when absent. Repeated names
  // do no harm, since the list is only searched.
  asked.emplace_back(field);
  if (!error.empty()) return nullptr;
  auto it = object.find(field);
  // A field that is present but holds null gives a pointer to that null, not nullptr.
  return it == object.end() ? nullptr : &*it;
}

const json* JsonFields::Checked(const char* field, bool (*fits)(const json&), const char* problem) {
  const json* v = Find(field);
  if (v && !fits(*v)) {
    Fail(field, problem);
    return nullptr;
  }
  return v;
}

namespace {

// A float the game can do arithmetic with: 1e39 or 1e308 fit a JSON double but not a float.
bool ToFiniteFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // Tested while still a double, because converting a value outside float's range is undefined
  // behaviour.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

bool JsonFields::Number(const char* field, float& out) {
  const json* v = Checked(
      field, [](const json& j) { return j.is_number(); }, "expected a number");
  if (!v) return false;
  if (!ToFiniteFloat(*v, out)) return Fail(field, "expected a finite number");
  return true;
}

bool JsonFields::Number(const char* field, float& out, double min, double max) {
  const json* v = Checked(
      field, [](const json& j) { return j.is_number(); }, "expected a number");
  if (!v) return false;
  const double d = v->get<double>();
  // Compared as read, before rounding to a float, so 1e-50 is not let in as 0.
  float f = 0;
  // A number too large for a float gets the range message too, not "expected a finite number".
  if (!ToFiniteFloat(*v, f) || !(d >= min && d <= max))
    return Fail(field, "expected a number from " + Show(min) + " to " + Show(max));
  out = f;
  return true;
}

bool JsonFields::Positive(const char* field, float& out, double max) {
  const json* v = Checked(
      field, [](const json& j) { return j.is_number(); }, "expected a number");
  if (!v) return false;
  const double d = v->get<double>();
  // From the smallest normal float up, so that the value stays above 0 once it is a float.
  float f = 0;
  if (!ToFiniteFloat(*v, f) || !(d >= std::numeric_limits<float>::min() && d <= max))
    return Fail(field, "expected a number above 0 and at most " + Show(max));
  out = f;
  return true;
}

bool JsonFields::Int(const char* field, int& out, int min, int max) {
  const json* v = Find(field);
  if (!v) return false;
  const bool anyInt = min == INT_MIN && max == INT_MAX;
  const std::string problem =
      anyInt ? "expected an integer" : "expected an integer from " + std::to_string(min) + " to " + std::to_string(max);
  // A number written as 2.0 is stored as floating point and refused here, whole or not.
  if (!v->is_number_integer()) return Fail(field, problem);
  // An unsigned value past int64 would wrap to a negative one and could land inside the range.
  const int64_t i = v->is_number_unsigned() && v->get<uint64_t>() > uint64_t{INT64_MAX} ? INT64_MAX : v->get<int64_t>();
  // Compared in 64 bits before narrowing: 3000000000 fails against `max` instead of wrapping to a
  // negative int.
  if (i < min || i > max) return Fail(field, problem);
  out = static_cast<int>(i);
  return true;
}

bool JsonFields::Bool(const char* field, bool& out) {
  const json* v = Checked(
      field, [](const json& j) { return j.is_boolean(); }, "expected true or false");
  if (v) out = v->get<bool>();
  return v != nullptr;
}

bool JsonFields::String(const char* field, std::string& out) {
  const json* v = Checked(
      field, [](const json& j) { return j.is_string(); }, "expected a string");
  if (v) out = v->get<std::string>();
  return v != nullptr;
}

bool JsonFields::NonEmptyString(const char* field, std::string& out) {
  // The type test must come first, as get_ref throws on a value that is not a string.
  const json* v = Checked(
      field, [](const json& j) { return j.is_string() && !j.get_ref<const std::string&>().empty(); },
      "expected a non-empty string");
  if (v) out = v->get<std::string>();
  return v != nullptr;
}

bool JsonFields::Vec2(const char* field, eng::Vec2& out) {
  const json* v = Find(field);
  return v && Vec2Value(*v, field, out);
}

bool JsonFields::Vec2(const char* field, eng::Vec2& out, eng::Vec2 min, eng::Vec2 max) {
  const json* v = Find(field);
  return v && Vec2Value(*v, field, out, min, max);
}

bool JsonFields::Vec2Value(const json& value, const std::string& field, eng::Vec2& out) {
  // List entries arrive here without passing through Find, so the earlier fault has to be checked
  // again.
  if (!error.empty()) return false;
  eng::Vec2 p;
  // The size is tested before indexing, and `p` keeps `out` whole when only the second coordinate
  // is bad, as in [1, "a"].
  if (!value.is_array() || value.size() != 2 || !ToFiniteFloat(value[0], p.x) || !ToFiniteFloat(value[1], p.y))
    return Fail(field, "expected [x, y]");
  out = p;
  return true;
}

bool JsonFields::Vec2Value(const json& value, const std::string& field, eng::Vec2& out, eng::Vec2 min, eng::Vec2 max) {
  if (!error.empty()) return false;
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    return Fail(field, "expected [x, y]");
  // A coordinate past a float (1e308) is out of bounds like any other.
  eng::Vec2 p;
  // Compared after rounding, unlike Number, because the bounds are floats: 0.1 in the file meets a
  // minimum of 0.1f, though as a double it lies just below it.
  if (!ToFiniteFloat(value[0], p.x) || !ToFiniteFloat(value[1], p.y) ||
      !(p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y)) {
    return Fail(field, "expected [x, y] with x from " + Show(min.x) + " to " + Show(max.x) + " and y from " +
                           Show(min.y) + " to " + Show(max.y));
  }
  out = p;
  return true;
}

const json* JsonFields::List(const char* field, size_t minCount) {
  const json* v = Find(field);
  if (!v) return nullptr;
  if (!v->is_array() || v->size() < minCount) {
    Fail(field, minCount == 1 ? "expected a non-empty list"
                              : "expected a list of at least " + std::to_string(minCount) + " entries");
    return nullptr;
  }
  return v;
}

const json* JsonFields::OnlyList(const char* field, size_t minCount, size_t maxCount, const std::string& problem) {
  Comment();
  const json* v = Find(field);
  // `v` stays non-null after this fault, which is why the return value depends on Ok().
  if (v && (!v->is_array() || v->size() < minCount || v->size() > maxCount)) Fail(field, problem);
  NoOtherFields();
  return Ok() ? v : nullptr;
}

const json* JsonFields::FindObject(const char* field) {
  return Checked(
      field, [](const json& j) { return j.is_object(); }, "expected an object");
}

bool JsonFields::EachEntry(const json& list, const std::string& field,
                           const std::function<void(const json& entry, std::string where, size_t i)>& read) {
  if (!list.is_array()) return Fail(field, "expected a list");
  for (size_t i = 0; i < list.size() && Ok(); ++i) {
    // Built without `where`, since Fail and Inside each put it in front: with "a.json: " and entry
    // 2 of "days", the entry's reader gets "a.json: days[2].".
    const std::string at = field + "[" + std::to_string(i) + "]";
    if (!list[i].is_object()) return Fail(at, "expected an object");
    read(list[i], Inside(at), i);
  }
  return Ok();
}

std::string JsonFields::Show(double bound) {
  // Whole bounds in full (1000000000), others to a float's precision (0.01 rather than 0.00999…).
  if (bound == std::floor(bound) && std::fabs(bound) < 1e15) return std::to_string(static_cast<long long>(bound));
  // Whole bounds from 1e15 up also come here, which keeps the cast above within long long. Seven
  // digits show 0.49f, about 0.4900000095 as a double, as 0.49.
  std::ostringstream s;
  s << std::setprecision(7) << bound;
  return s.str();
}

bool JsonFields::NoOtherFields() {
  if (!error.empty()) return false;
  // Needs `object` to be a JSON object, as key() throws for an array or a plain value.
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::find(asked.begin(), asked.end(), it.key()) == asked.end()) return Fail(it.key(), "unknown field");
  }
  return true;
}

bool JsonFields::Comment() {
  std::string comment;
  // Optional goes first so that an absent comment is no "missing" fault; the text itself is
  // dropped.
  return !Optional("comment") || String("comment", comment);
}

}  // namespace eng
