// What every authored tuning record shares: one file under the asset folder, read and checked
// whole, the record's defaults after any fault, and one copy kept for the run.
#pragma once
#include <string>
#include <utility>

#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"

namespace game {

// What a load gives: the record and the first fault ("<file>: <field>: <problem>"), empty when the
// file was good.
template <class Record>
struct TuningLoadResult {
  Record tuning;
  std::string error;
  bool Ok() const { return error.empty(); }
};

// The base of a tuning record `Record` (derived as `struct PathTuning : TuningFile<PathTuning>`).
// The record states
//   static constexpr const char* kFile;  // its file under the asset folder: "ai/paths.json"
//   static constexpr const char* kName;  // what the log calls it when its file is faulty
//   static std::string ReadFile(const std::string& file, Record& out);  // its fields; the first fault or ""
// `Result` picks the load result's type, for a record whose callers know its field by another
// name; any struct of the record and then the error, with Ok(), will do.
template <class Record, template <class> class Result = TuningLoadResult>
class TuningFile {
 public:
  using LoadResult = Result<Record>;

  // Reads and checks one file. After a fault the result holds the defaults: nothing half-read
  // survives to be played with.
  static LoadResult Load(const std::string& file) {
    LoadResult result;
    auto& [record, error] = result;
    error = Record::ReadFile(file, record);
    if (!error.empty()) record = Record{};
    return result;
  }

  // <asset dir>/<kFile>.
  static std::string DefaultPath() { return eng::AssetRoot::Resolve(Record::kFile); }

  // The run's record, loaded on first use; the defaults, with the fault logged, when the file is
  // faulty, so a bad edit shows in the log and the game still runs.
  static const Record& Shared() {
    static const Record shared = [] {
      LoadResult result = Load(DefaultPath());
      auto& [record, error] = result;
      if (!error.empty()) eng::Log::Error(std::string(Record::kName) + ": " + error);
      return std::move(record);
    }();
    return shared;
  }
};

}  // namespace game
