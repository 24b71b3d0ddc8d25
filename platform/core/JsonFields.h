// Reads the fields of one authored JSON object and names the first fault as "<where><field>: <problem>",
// so every data file reports bad edits alike ("…/fighter.json: movement.force: expected a number").
#pragma once
#include <climits>
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Vector.h"

namespace eng {

// Only the first fault is kept in the shared error string: later reads fail without touching it, so
// a loader may read a whole object (and its nested ones) and check the error once at the end.
class JsonFields {
 public:
  // How an absent field is reported: as "missing", or as if it held null, so that the reader's own
  // complaint ("expected [x, y]") names what belongs there.
  enum class Absent { Missing, AsNull };

  // `where` is put before every field name as it is: "file: " or "file: body." or "file: [3].".
  JsonFields(const nlohmann::json& object, std::string where, std::string& error, Absent absent = Absent::Missing);

  bool Ok() const { return error.empty(); }
  // Records the fault unless an earlier one is kept; always false, to return straight from a reader.
  bool Fail(const std::string& field, const std::string& problem);

  // The field's value, remembered as asked for by NoOtherFields. nullptr after an earlier fault; an
  // absent field is a "missing" fault and nullptr, or with Absent::AsNull a JSON null.
  const nlohmann::json* Find(const char* field);
  // A field that may be left out: nullptr, without a fault, when absent or after an earlier fault.
  const nlohmann::json* Optional(const char* field);

  // Any number a float holds; past that (1e39, ±1e308) "expected a finite number".
  bool Number(const char* field, float& out);  // "expected a number"
  // Inside [min, max]: "expected a number from <min> to <max>". Every authored number the game does
  // arithmetic with states its range here, where it is read.
  bool Number(const char* field, float& out, double min, double max);
  // Inside (0, max]: "expected a number above 0 and at most <max>", for masses, sizes and durations.
  bool Positive(const char* field, float& out, double max);
  // Outside [min, max], or not an integer (2.5, 1e20): "expected an integer from <min> to <max>"; the
  // default range names no bounds.
  bool Int(const char* field, int& out, int min = INT_MIN, int max = INT_MAX);  // "expected an integer"
  bool Bool(const char* field, bool& out);                                      // "expected true or false"
  bool String(const char* field, std::string& out);                             // "expected a string"
  bool NonEmptyString(const char* field, std::string& out);  // "expected a non-empty string", also for a non-string
  bool Vec2(const char* field, eng::Vec2& out);              // "expected [x, y]", also for a non-finite one
  // Each coordinate inside its range: "expected [x, y] with x from <min.x> to <max.x> and y from …".
  bool Vec2(const char* field, eng::Vec2& out, eng::Vec2 min, eng::Vec2 max);
  // A [x, y] that is not a field of this object (an entry of a list); `field` names it in the fault.
  bool Vec2Value(const nlohmann::json& value, const std::string& field, eng::Vec2& out);
  bool Vec2Value(const nlohmann::json& value, const std::string& field, eng::Vec2& out, eng::Vec2 min, eng::Vec2 max);

  // An array of at least `minCount` entries ("expected a list of at least <n> entries"), or nullptr;
  // what the game indexes is never empty.
  const nlohmann::json* List(const char* field, size_t minCount);
  const nlohmann::json* NonEmptyList(const char* field) { return List(field, 1); }
  // The one list a data file holds beside its optional "comment": `field`, an array of `minCount`
  // to `maxCount` entries, else the fault `problem` ("expected a list of 7 days"). Any other field
  // is refused; nullptr after a fault.
  const nlohmann::json* OnlyList(const char* field, size_t minCount, size_t maxCount, const std::string& problem);
  // The object in `field` read by `read` with a reader of its own, of the caller's kind, which then
  // refuses every field `read` did not ask for; "<field>: expected an object" when it is none.
  // Returns Ok().
  template <class Reader = JsonFields, class Read>
  bool Nested(const char* field, Read read) {
    const nlohmann::json* v = FindObject(field);
    if (!v) return false;
    Reader inner(*v, Inside(field), error);
    read(inner);
    inner.NoOtherFields();
    return Ok();
  }
  // Hands each entry of `list` (the array read from `field`) to `read` with a reader of its own, of
  // the caller's kind, whose faults read "<where><field>[i].<its field>"; an entry that is not an
  // object is the fault "<field>[i]: expected an object". Stops at the first fault and returns
  // Ok(). The entries' readers refuse unknown fields only when `read` asks them to.
  template <class Reader = JsonFields, class Read>
  bool EachObject(const nlohmann::json& list, const std::string& field, Read read) {
    return EachEntry(list, field, [&](const nlohmann::json& entry, std::string at, size_t i) {
      Reader reader(entry, std::move(at), error);
      read(reader, i);
    });
  }

  // Refuses a field no read asked for: a misspelt field would otherwise be silently ignored.
  bool NoOtherFields();
  // An optional top-level "comment" a data file may carry for its editors: a string when present.
  bool Comment();

  // What a reader of the nested object `field` is built with, so its faults read "<where><field>.<its field>".
  std::string Inside(const std::string& field) const { return where + field + "."; }
  std::string& Error() { return error; }

  // A bound as faults show it: 1000000, 0.49, 8.9.
  static std::string Show(double bound);

 private:
  // Nested's look-up: the field's value when it is an object, else nullptr and the fault.
  const nlohmann::json* FindObject(const char* field);
  // EachObject's walk: each object entry with the `where` of its reader.
  bool EachEntry(const nlohmann::json& list, const std::string& field,
                 const std::function<void(const nlohmann::json& entry, std::string where, size_t i)>& read);
  // The field's value when `fits` accepts it; otherwise `problem` is the fault and the result nullptr.
  const nlohmann::json* Checked(const char* field, bool (*fits)(const nlohmann::json&), const char* problem);

  const nlohmann::json& object;
  std::string where;
  std::string& error;
  Absent absent;
  std::vector<std::string> asked;
};

}  // namespace eng
