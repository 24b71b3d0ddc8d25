// Reading the calendar's days.
#include "progression/DrSlotList.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "progression/Catalogue.h"

namespace game {
namespace {

// Reads the calendar's days from JSON and hands them out. Days returns the list given to SetDays
// if there is one, else a shared list that Load fills on first use and that stays the same for the
// rest of the run. Load checks each day as it goes and drops what it gathered on a fault, so a
// caller sees seven checked days or none.
std::optional<std::vector<DrSlotList>>& Override() {
  static std::optional<std::vector<DrSlotList>> days;
  return days;
}

// The match is exact and case-sensitive; on false, out keeps its earlier value.
bool ReadType(const std::string& text, DrType& out) {
  static const std::pair<const char*, DrType> kTypes[] = {
      {"gold", DrType::Gold}, {"diamond", DrType::Diamond}, {"talent", DrType::Talent}, {"random", DrType::Random}};
  for (const auto& [name, type] : kTypes) {
    if (text == name) {
      out = type;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string DrSlotList::DefaultPath() { return Catalogue::AssetDir() + "/progression/calendar.json"; }

DrSlotList::LoadResult DrSlotList::Load(const std::string& file) {
  LoadResult r;
  r.error = eng::ReadObjectFile<eng::JsonFields>(file, [&](eng::JsonFields& top) {
    const nlohmann::json* days = top.OnlyList("days", kDays, kDays, "expected a list of 7 days");
    // The loop also ends when the list was refused and the pointer is null, or after the first day
    // with a fault.
    for (int d = 0; days && d < kDays && top.Ok(); ++d) {
      const nlohmann::json& day = (*days)[d];
      const std::string where = "days[" + std::to_string(d) + "]";
      if (!day.is_array() || day.empty() || day.size() > 4) {
        top.Fail(where, "expected a list of 1 to 4 rewards");
        return;
      }
      DrSlotList list;
      bool hasRandom = false;
      top.EachObject(day, where, [&](eng::JsonFields& f, size_t) {
        std::string type;
        DrSlot slot;
        if (f.String("type", type) && !ReadType(type, slot.drTypes))
          f.Fail("type", "expected gold, diamond, talent or random");
        f.Int("value", slot.value, 0, 1'000'000);
        f.NoOtherFields();
        if (!f.Ok()) return;
        // d counts from 0 while the messages count from 1, so kTalentDay 4 is the "day 5" of the
        // text.
        if (slot.drTypes == DrType::Talent && d != kTalentDay) f.Fail("type", "a talent reward belongs on day 5 only");
        if (slot.drTypes == DrType::Random && d != kRandomDay) f.Fail("type", "a random reward belongs on day 7 only");
        hasRandom = hasRandom || slot.drTypes == DrType::Random;
        list.drSlots.push_back(slot);
      });
      // Can be judged only after all of the day's slots were read, since the random reward may
      // stand at any place among them.
      if (top.Ok() && d == kRandomDay && !hasRandom) top.Fail(where, "day 7 needs a random reward");
      if (top.Ok()) r.days.push_back(std::move(list));
    }
  });
  // Days read before the fault are dropped, so no shortened calendar gets out.
  if (!r.error.empty()) r.days.clear();
  return r;
}

const std::vector<DrSlotList>& DrSlotList::Days() {
  // Asked on each call, so SetDays takes effect even after the shared list was loaded. An empty
  // list that was set counts as set.
  if (Override()) return *Override();
  static const std::vector<DrSlotList> shared = [] {
    LoadResult r = Load(DefaultPath());
    if (!r.Ok()) eng::Log::Error("Calendar: " + r.error);
    return std::move(r.days);
  }();
  return shared;
}

void DrSlotList::SetDays(std::vector<DrSlotList> days) { Override() = std::move(days); }

}  // namespace game
