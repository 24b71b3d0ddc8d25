// The shared field readers of the authored data loaders.
#include "platform/core/JsonFields.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace eng {

using nlohmann::json;

JsonFields::JsonFields(const json& object, std::string where, std::string& error, Absent absent)
    : object(object), where(std::move(where)), error(error), absent(absent) {}

bool JsonFields::Fail(const std::string& field, const std::string& problem) {
  if (error.empty()) error = where + field + ": " + problem;
  return false;
}

const json* JsonFields::Find(const char* field) {
  static const json kNull;
  const json* v = Optional(field);
  if (v || !error.empty()) return v;
  if (absent == Absent::AsNull) return &kNull;
  Fail(field, "missing");
  return nullptr;
}

const json* JsonFields::Optional(const char* field) {
  asked.emplace_back(field);
  if (!error.empty()) return nullptr;
  auto it = object.find(field);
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

bool JsonFields::Number(const char* field, float& out) {
  const json* v = Checked(
      field, [](const json& j) { return j.is_number(); }, "expected a number");
  if (v) out = v->get<float>();
  return v != nullptr;
}

bool JsonFields::Int(const char* field, int& out, int min, int max) {
  const json* v = Find(field);
  if (!v) return false;
  if (!v->is_number_integer()) return Fail(field, "expected an integer");
  // An unsigned value past int64 would wrap to a negative one and could land inside the range.
  const int64_t i = v->is_number_unsigned() && v->get<uint64_t>() > uint64_t{INT64_MAX} ? INT64_MAX : v->get<int64_t>();
  if (i < min || i > max) {
    if (min == INT_MIN && max == INT_MAX) return Fail(field, "expected an integer");
    return Fail(field, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
  }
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

bool JsonFields::Vec2Value(const json& value, const std::string& field, eng::Vec2& out) {
  if (!error.empty()) return false;
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    return Fail(field, "expected [x, y]");
  out = {value[0].get<float>(), value[1].get<float>()};
  return true;
}

bool JsonFields::NoOtherFields() {
  if (!error.empty()) return false;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::find(asked.begin(), asked.end(), it.key()) == asked.end()) return Fail(it.key(), "unknown field");
  }
  return true;
}

}  // namespace eng
