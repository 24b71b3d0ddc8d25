// Reads one authored JSON file whole, so every loader reports a file it cannot use alike.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace eng {

// Never throws. Returns "" with the document in `out`, or the fault:
//   "<path>: cannot be opened", "<path>: not a regular file", "<path>: larger than … bytes",
//   "<path>:<line>: malformed JSON: <what the reader found>" (a number too large for a double,
//   like 1e400, is one of these: "<path>:3: malformed JSON: number overflow parsing '1e400'").
// `out` is left null on a fault.
std::string ParseFile(const std::string& path, nlohmann::json& out);

// ParseFile for a file whose top level must be an object: also "<path>: expected an object".
std::string ParseObjectFile(const std::string& path, nlohmann::json& out);

// Parses an object file and, when it is one, hands a `Reader` (a JsonFields of the loader's own
// kind, naming faults "<path>: <field>: …") to `fill`. Returns the first fault, or "".
template <class Reader, class Fill>
std::string ReadObjectFile(const std::string& path, Fill fill);

// The same for text already in memory; `name` stands for the path in the fault.
std::string ParseText(const std::string& text, const std::string& name, nlohmann::json& out);

}  // namespace eng

#include <nlohmann/json.hpp>

template <class Reader, class Fill>
std::string eng::ReadObjectFile(const std::string& path, Fill fill) {
  nlohmann::json doc;
  std::string error = ParseObjectFile(path, doc);
  if (error.empty()) {
    Reader reader(doc, path + ": ", error);
    fill(reader);
  }
  return error;
}
