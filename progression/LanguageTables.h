// One table of texts per language, each read once from its own file; a table that fails to load
// is logged and left as its loader's fallback, so the start-up check, not a crash, reports it.
#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Log.h"
#include "progression/Language.h"

namespace game {

// Parses a table's file into `doc`: the fault ("<file>: expected an object of texts by key", or the
// parser's own), empty when it holds an object.
std::string ReadTextTable(const std::string& file, nlohmann::json& doc);

template <class Table>
using LanguageTables = std::array<Table, static_cast<size_t>(Lang::Count)>;

// `Table::Load(path)` gives a result with `text`, `error` and `Ok()`; `path(lang)` names each file.
template <class Table, class Path>
LanguageTables<Table> LoadLanguageTables(const char* who, Path path) {
  LanguageTables<Table> tables;
  for (size_t i = 0; i < tables.size(); ++i) {
    auto r = Table::Load(path(static_cast<Lang>(i)));
    if (!r.Ok()) eng::Log::Error(std::string(who) + ": " + r.error);
    tables[i] = std::move(r.text);
  }
  return tables;
}

}  // namespace game
