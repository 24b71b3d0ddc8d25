// The shared field readers of the data loaders: the edges of each reader's checks, absent fields in
// both modes, the first fault winning across nested readers, and nested objects and lists of entries.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFields.h"

namespace eng {
namespace {

using nlohmann::json;

// Feeds small JSON objects to JsonFields and compares the exact error text, since that text is
// what tells the author of a data file where the fault is. A reader is built over an object, a
// path prefix and an error string that it writes to; an empty string means no fault so far. Most
// tests are tables whose rows carry the object, a lambda making the call and the expected message.
// Nested readers share the error string of the outer one and extend its path.
TEST(JsonFieldsTest, EachReaderNamesItsFaultAtTheEdges) {
  struct Row {
    const char* name;
    // The JSON library turns a braced list of string-keyed pairs into an object and other lists
    // into arrays. Empty ones have to be spelled out as json::array() or json::object().
    json object;
    std::function<bool(JsonFields&)> read;
    // Missing reports an absent field as missing; AsNull treats it as a null value, so the
    // reader's own type message appears instead.
    JsonFields::Absent absent;
    const char* error;  // empty when the read succeeds
  };
  // Shared targets for the lambdas below. Only the result and the message are checked, so values
  // left by earlier rows do not matter.
  int i = 0;
  float f = 0;
  std::string s;
  Vec2 v;
  using A = JsonFields::Absent;
  // Ranges include both ends: 31 passes for 0 to 31 and 32 fails. Numbers are judged as the float
  // they will become, so 3.4e38 still fits while 1e308 does not. A value of the wrong type in a
  // ranged Number gets the plain message without the range, whereas a ranged Int names its range
  // for 1e20 as well.
  const Row rows[] = {
      {"top of a range", {{"n", 31}}, [&](JsonFields& r) { return r.Int("n", i, 0, 31); }, A::Missing, ""},
      {"past a range",
       {{"n", 32}},
       [&](JsonFields& r) { return r.Int("n", i, 0, 31); },
       A::Missing,
       "f: n: expected an integer from 0 to 31"},
      // Past int64 it would wrap to -1, inside this range.
      {"huge unsigned",
       {{"n", 18446744073709551615ull}},
       [&](JsonFields& r) { return r.Int("n", i, -1000, 1000); },
       A::Missing,
       "f: n: expected an integer from -1000 to 1000"},
      {"past int",
       {{"n", 3000000000ll}},
       [&](JsonFields& r) { return r.Int("n", i); },
       A::Missing,
       "f: n: expected an integer"},
      {"fraction as int",
       {{"n", 2.5}},
       [&](JsonFields& r) { return r.Int("n", i); },
       A::Missing,
       "f: n: expected an integer"},
      {"exponent as a count",
       {{"n", 1e20}},
       [&](JsonFields& r) { return r.Int("n", i, 1, 100); },
       A::Missing,
       "f: n: expected an integer from 1 to 100"},
      {"number as string",
       {{"n", 5}},
       [&](JsonFields& r) { return r.String("n", s); },
       A::Missing,
       "f: n: expected a string"},
      {"empty string", {{"n", ""}}, [&](JsonFields& r) { return r.String("n", s); }, A::Missing, ""},
      {"number as name",
       {{"n", 5}},
       [&](JsonFields& r) { return r.NonEmptyString("n", s); },
       A::Missing,
       "f: n: expected a non-empty string"},
      {"empty name",
       {{"n", ""}},
       [&](JsonFields& r) { return r.NonEmptyString("n", s); },
       A::Missing,
       "f: n: expected a non-empty string"},
      {"point with a word",
       {{"n", {1, "a"}}},
       [&](JsonFields& r) { return r.Vec2("n", v); },
       A::Missing,
       "f: n: expected [x, y]"},
      // As a double 1e308 is finite; as the float the game computes with it is not.
      {"past a float",
       {{"n", 1e308}},
       [&](JsonFields& r) { return r.Number("n", f); },
       A::Missing,
       "f: n: expected a finite number"},
      {"largest float", {{"n", 3.4e38}}, [&](JsonFields& r) { return r.Number("n", f); }, A::Missing, ""},
      {"bottom of a range", {{"n", -2}}, [&](JsonFields& r) { return r.Number("n", f, -2, 0.49); }, A::Missing, ""},
      {"past a number range",
       {{"n", 0.5}},
       [&](JsonFields& r) { return r.Number("n", f, -2, 0.49); },
       A::Missing,
       "f: n: expected a number from -2 to 0.49"},
      {"huge in a range",
       {{"n", -1e308}},
       [&](JsonFields& r) { return r.Number("n", f, -1e9, 1e9); },
       A::Missing,
       "f: n: expected a number from -1000000000 to 1000000000"},
      {"word in a range",
       {{"n", "7"}},
       [&](JsonFields& r) { return r.Number("n", f, 0, 10); },
       A::Missing,
       "f: n: expected a number"},
      {"top of positive", {{"n", 720}}, [&](JsonFields& r) { return r.Positive("n", f, 720); }, A::Missing, ""},
      // Would round to 0 as a float.
      {"vanishing positive",
       {{"n", 1e-50}},
       [&](JsonFields& r) { return r.Positive("n", f, 720); },
       A::Missing,
       "f: n: expected a number above 0 and at most 720"},
      {"zero positive",
       {{"n", 0}},
       [&](JsonFields& r) { return r.Positive("n", f, 720); },
       A::Missing,
       "f: n: expected a number above 0 and at most 720"},
      {"infinite point",
       {{"n", {1, -1e308}}},
       [&](JsonFields& r) { return r.Vec2("n", v); },
       A::Missing,
       "f: n: expected [x, y]"},
      {"point on its bounds",
       {{"n", {-640, 360}}},
       [&](JsonFields& r) {
         // Takes the lower corner, then the upper one. The point (-640, 360) sits on the lower x
         // and the upper y, and both are allowed.
         return r.Vec2("n", v, {-640, -360}, {640, 360});
       },
       A::Missing,
       ""},
      {"point past its bounds",
       {{"n", {0, 361}}},
       [&](JsonFields& r) {
         // Only y is out, by one, yet the message gives the bounds of both axes.
         return r.Vec2("n", v, {-640, -360}, {640, 360});
       },
       A::Missing,
       "f: n: expected [x, y] with x from -640 to 640 and y from -360 to 360"},
      {"tiny size",
       {{"n", {1, 0.001}}},
       [&](JsonFields& r) {
         // The float 0.01f is slightly below 0.01 when widened to double, but the message must
         // still print it as 0.01.
         return r.Vec2("n", v, {0.01f, 0.01f}, {40, 40});
       },
       A::Missing,
       "f: n: expected [x, y] with x from 0.01 to 40 and y from 0.01 to 40"},
      {"empty list",
       {{"n", json::array()}},
       [&](JsonFields& r) { return r.NonEmptyList("n") != nullptr; },
       A::Missing,
       "f: n: expected a non-empty list"},
      {"object as list",
       {{"n", json::object()}},
       [&](JsonFields& r) { return r.NonEmptyList("n") != nullptr; },
       A::Missing,
       "f: n: expected a non-empty list"},
      {"short list",
       {{"n", {1, 2}}},
       [&](JsonFields& r) { return r.List("n", 3) != nullptr; },
       A::Missing,
       "f: n: expected a list of at least 3 entries"},
      {"absent", json::object(), [&](JsonFields& r) { return r.Number("n", f); }, A::Missing, "f: n: missing"},
      {"absent as null", json::object(), [&](JsonFields& r) { return r.Vec2("n", v); }, A::AsNull,
       "f: n: expected [x, y]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Fresh for each row, because a fault left in it would make the next reader fail from the
    // start.
    std::string error;
    JsonFields fields(row.object, "f: ", error, row.absent);
    const bool ok = row.read(fields);
    // A reader returns false exactly when it has left a message; loaders may rely on either one.
    EXPECT_EQ(ok, error.empty());
    EXPECT_EQ(error, row.error);
  }
}

TEST(JsonFieldsTest, TheFirstFaultWinsAcrossNestedReaders) {
  const json doc = {{"inner", {{"b", 7}}}, {"a", "x"}};
  std::string error;
  JsonFields outer(doc, "f: ", error);
  // Inside builds the longer path, giving messages that start with "f: inner.", and Error hands
  // over the same string, so a fault in either reader stops both.
  JsonFields inner(doc["inner"], outer.Inside("inner"), outer.Error());
  int b = 0;
  float a = 0;
  EXPECT_FALSE(inner.Int("b", b, 0, 3));
  EXPECT_FALSE(outer.Number("a", a));  // a fault of its own, but later
  EXPECT_FALSE(outer.Fail("c", "made up"));
  // The field is present, but after a fault even Optional gives null. Callers can therefore make a
  // row of reads and check for a fault once at the end.
  EXPECT_EQ(outer.Optional("a"), nullptr);
  EXPECT_EQ(error, "f: inner.b: expected an integer from 0 to 3");
}

TEST(JsonFieldsTest, NestedObjectsAndTheOneListOfAFileNameTheirFaults) {
  struct Row {
    const char* name;
    json object;
    std::function<bool(JsonFields&)> read;
    const char* error;  // empty when the read succeeds
    // Shows how far a walk got before it stopped, which the message alone would not reveal.
    int reads;          // objects handed to their reader
  };
  int reads = 0, a = 0;
  // The results of the reads are ignored on purpose: a fault stays in the shared error string, and
  // the caller finds it there.
  const auto entry = [&](JsonFields& e, size_t) {
    ++reads;
    e.Int("a", a);
    e.NoOtherFields();
  };
  const auto nested = [&](JsonFields& r) { return r.Nested("n", [&](JsonFields& e) { entry(e, 0); }); };
  // A file of exactly two entries, as the wheel and the calendar are of exactly ten and seven.
  const auto two = [&](JsonFields& r) {
    // The two numbers are the least and greatest length, and the text replaces the usual message
    // for a list that does not fit.
    const json* list = r.OnlyList("list", 2, 2, "expected two");
    // OnlyList gives null on a fault, so the entries are walked only once the outer object has
    // passed.
    return list && r.EachObject(*list, "list", entry);
  };
  // The outer object is checked in full before any entry is read, so a bad comment or an extra
  // field leaves the count at 0. After that, the count includes the entry that failed: a typo in
  // the second entry gives 2. An entry that is not an object is refused before its reader is
  // called, so the 3 in second place gives 1.
  const Row rows[] = {
      {"nested object", {{"n", {{"a", 1}}}}, nested, "", 1},
      {"nested list", {{"n", json::array({1})}}, nested, "f: n: expected an object", 0},
      {"nested absent", json::object(), nested, "f: n: missing", 0},
      {"nested fault", {{"n", {{"a", "x"}}}}, nested, "f: n.a: expected an integer", 1},
      // Asked for nothing but "a", the nested reader refuses the rest without being told to.
      {"nested typo",
       {{"n", {{"a", 1}, {"b", 2}}}},
       [&](JsonFields& r) {
         // Does not go through entry, which calls NoOtherFields itself and would hide whether
         // Nested does so.
         return r.Nested("n", [&](JsonFields& e) {
           ++reads;
           e.Int("a", a);
         });
       },
       "f: n.b: unknown field",
       1},
      {"two entries and a comment", {{"comment", "c"}, {"list", {{{"a", 1}}, {{"a", 2}}}}}, two, "", 2},
      {"one entry", {{"list", {{{"a", 1}}}}}, two, "f: list: expected two", 0},
      {"three entries", {{"list", {{{"a", 1}}, {{"a", 2}}, {{"a", 3}}}}}, two, "f: list: expected two", 0},
      {"object for the list", {{"list", {{"a", 1}}}}, two, "f: list: expected two", 0},
      {"no list", {{"comment", "c"}}, two, "f: list: missing", 0},
      {"comment not a string",
       {{"comment", 1}, {"list", {{{"a", 1}}, {{"a", 2}}}}},
       two,
       "f: comment: expected a string",
       0},
      {"a second field", {{"list", {{{"a", 1}}, {{"a", 2}}}}, {"lists", 0}}, two, "f: lists: unknown field", 0},
      {"an entry not an object", {{"list", {{{"a", 1}}, 3}}}, two, "f: list[1]: expected an object", 1},
      // The first faulty entry ends the walk: the second is never read.
      {"a faulty entry", {{"list", {{{"a", "x"}}, {{"a", 2}}}}}, two, "f: list[0].a: expected an integer", 1},
      {"an entry's typo", {{"list", {{{"a", 1}}, {{"a", 2}, {"b", 0}}}}}, two, "f: list[1].b: unknown field", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The lambdas add to this one variable by reference, so each row has to start it again from 0.
    reads = 0;
    std::string error;
    JsonFields fields(row.object, "f: ", error);
    const bool ok = row.read(fields);
    EXPECT_EQ(ok, error.empty());
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(reads, row.reads);
  }
}

TEST(JsonFieldsTest, OptionalFieldsCountAsAskedForWhenPresent) {
  const json doc = {{"opt", 2}, {"typo", 0}};
  std::string error;
  JsonFields fields(doc, "f: ", error);
  EXPECT_NE(fields.Optional("opt"), nullptr);
  // An absent optional field gives null without recording a fault, which is why Ok still holds
  // below.
  EXPECT_EQ(fields.Optional("absent"), nullptr);
  EXPECT_TRUE(fields.Ok());
  // Refuses the fields that no earlier call asked for, so it has to come after all the reads. Here
  // opt was asked for through Optional and passes, while typo was not and is named.
  EXPECT_FALSE(fields.NoOtherFields());
  EXPECT_EQ(error, "f: typo: unknown field");
}

}  // namespace
}  // namespace eng
