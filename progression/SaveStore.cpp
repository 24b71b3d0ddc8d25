// Store access with the saved-state conventions, and the warnings on damaged stored values.
#include "progression/SaveStore.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"

namespace game {
namespace {

// Keys already reported as out of range, for the store they were read from: a getter runs every
// frame, the warning once.
bool FirstWarningFor(std::string_view key) {
  // Both statics belong to one installed store. When Prefs reports another install count, the set
  // is emptied before the lookup, so a key damaged in the new store gets its own warning.
  static unsigned warnedInstall = 0;
  static std::set<std::string, std::less<>> warned;
  if (warnedInstall != eng::Prefs::Installs()) {
    warnedInstall = eng::Prefs::Installs();
    warned.clear();
  }
  // std::less<> lets contains compare the string_view directly; a std::string is built only by the
  // emplace, on a key's first report.
  if (warned.contains(key)) return false;
  warned.emplace(key);
  return true;
}

// Callers ask FirstWarningFor first, so a bad value read every frame builds no strings.
void WarnOutOfRange(std::string_view key, const std::string& stored, const std::string& range,
                    const std::string& read) {
  eng::Log::Warn("GameData: saved \"" + std::string(key) + "\" is " + stored + ", outside " + range + "; reading " +
                 read);
}

}  // namespace

eng::KeyValueStore* SaveStore::Store() {
  // Clearing the flag while a store is present makes the error line appear again if the store goes
  // missing later. The result may be null, so callers test it.
  eng::KeyValueStore* store = eng::Prefs::Current();
  if (store) {
    missingStoreReported = false;
  } else if (!missingStoreReported) {
    missingStoreReported = true;
    eng::Log::Error("GameData: no saved-state store is installed; reading defaults and dropping writes");
  }
  return store;
}

int SaveStore::ReadInt(std::string_view key, int def) {
  auto* s = Store();
  return s ? s->GetInt(key, def) : def;
}
void SaveStore::WriteInt(std::string_view key, int v) {
  if (auto* s = Store()) s->SetInt(key, v);
}
float SaveStore::ReadFloat(std::string_view key, float def) {
  auto* s = Store();
  return s ? s->GetFloat(key, def) : def;
}
void SaveStore::WriteFloat(std::string_view key, float v) {
  if (auto* s = Store()) s->SetFloat(key, v);
}
std::string SaveStore::ReadString(std::string_view key, std::string_view def) {
  auto* s = Store();
  return s ? s->GetString(key, def) : std::string(def);
}
void SaveStore::WriteString(std::string_view key, std::string_view v) {
  if (auto* s = Store()) s->SetString(key, v);
}
bool SaveStore::ReadBool(std::string_view key, bool def) { return ReadInt(key, def ? 1 : 0) == 1; }
void SaveStore::WriteBool(std::string_view key, bool v) { WriteInt(key, v ? 1 : 0); }

int SaveStore::ReadIntInRange(std::string_view key, int def, int lo, int hi) {
  // The default passes through the clamp too, and the save itself is not corrected: a stored 95
  // with bounds 1..80 reads as 80 until something writes the key.
  const int v = ReadInt(key, def);
  const int read = std::clamp(v, lo, hi);
  if (read != v && FirstWarningFor(key))
    WarnOutOfRange(key, std::to_string(v), std::to_string(lo) + ".." + std::to_string(hi), std::to_string(read));
  return read;
}

float SaveStore::ReadFloatInRange(std::string_view key, float def, float lo, float hi) {
  const float v = ReadFloat(key, def);
  // NaN is tested before the clamp because both comparisons in std::clamp are false for it, so it
  // would come back unchanged. An infinity goes to its bound.
  const float read = std::isnan(v) ? def : std::clamp(v, lo, hi);
  if ((read != v || std::isnan(v)) && FirstWarningFor(key))
    WarnOutOfRange(key, std::to_string(v), std::to_string(lo) + ".." + std::to_string(hi), std::to_string(read));
  return read;
}

int SaveStore::ReadIndexOrFirst(std::string_view key, size_t listSize) {
  const int id = ReadInt(key, 0);
  // With an empty list no id passes and 0 comes back, which is no position of that list either.
  if (id >= 0 && static_cast<size_t>(id) < listSize) return id;
  if (FirstWarningFor(key))
    WarnOutOfRange(key, std::to_string(id), "the " + std::to_string(listSize) + " positions of its list", "0");
  return 0;
}

bool SaveStore::ProgressSaved() {
  // Asks Prefs directly instead of Store, so this query neither logs a missing store nor touches
  // the flag.
  const eng::KeyValueStore* store = eng::Prefs::Current();
  return store && store->SavesToDisk();
}

}  // namespace game
