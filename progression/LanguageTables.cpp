// Reading a text table's file.
#include "progression/LanguageTables.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.h"

namespace game {

// Parses one text file and also rejects valid JSON that is not an object, keeping the parser's own
// error first.
std::string ReadTextTable(const std::string& file, nlohmann::json& doc) {
  std::string error = eng::ParseFile(file, doc);
  if (error.empty() && !doc.is_object()) error = file + ": expected an object of texts by key";
  return error;
}

}  // namespace game
