// The cards file: reading and checking each card, and building its template.
#include "cards/CardTemplates.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "cards/ApplyCardStats.h"
#include "cards/Card.h"
#include "cards/OwnedSpawn.h"
#include "cards/StatsAfterDealingDamage.h"
#include "cards/StatsWhenFullHP.h"
#include "cards/StunOnArrival.h"
#include "cards/ToggleStats.h"
#include "fighter/Block.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/StunPlayer.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "progression/ContentText.h"
#include "weapons/AttackTemplates.h"
#include "weapons/Empower.h"
#include "weapons/Gun.h"
#include "weapons/ProjectileCollision.h"
#include "weapons/SpawnedAttack.h"

namespace game {

namespace {

using nlohmann::json;

// One row of a reading table: the JSON name, the member it fills and the accepted range. Rows for
// bools carry 0, 0, which Reader::Fields does not use.
template <class T, class V>
struct Field {
  const char* name;
  V T::*member;
  double min, max;
};

using S = CharacterStatModifiers;
// The accepted fields of a card's "stats" object. A member without a row here cannot be authored,
// because its name would be refused as an unknown field.
const Field<S, float> kStatFloats[] = {{"sizeMultiplier", &S::sizeMultiplier, 0.3, 3},
                                       {"health", &S::health, 0.2, 5},
                                       {"heal", &S::heal, 0, 5},
                                       {"movementSpeed", &S::movementSpeed, 0.3, 3},
                                       {"jump", &S::jump, 0.3, 3},
                                       {"gravity", &S::gravity, 0.3, 3},
                                       {"secondsToTakeDamageOver", &S::secondsToTakeDamageOver, 0, 10},
                                       {"regen", &S::regen, 0, 50},
                                       {"lifeSteal", &S::lifeSteal, 0, 2},
                                       {"stunTime", &S::stunTime, 0, 3},
                                       {"vampireMultiplier", &S::vampireMultiplier, 0, 2},
                                       {"damageMultiplier", &S::damageMultiplier, 0, 5},
                                       {"forceMultiplier", &S::forceMultiplier, 0, 5}};
const Field<S, int> kStatInts[] = {{"numberOfJumps", &S::numberOfJumps, 0, 3}, {"respawns", &S::respawns, 0, 3}};
const Field<S, bool> kStatBools[] = {{"refreshOnDamage", &S::refreshOnDamage, 0, 0},
                                     {"automaticReload", &S::automaticReload, 0, 0}};

// additionalBlocks and autoBlock are absent because BlockPart holds them as plain members and
// ReadBlock reads them itself.
const Field<Block, float> kBlockFloats[] = {{"cdMultiplier", &Block::cdMultiplier, 0.2, 3},
                                            {"cdAdd", &Block::cdAdd, -3, 10},
                                            {"forceToAdd", &Block::forceToAdd, 0, 5000},
                                            {"forceToAddUp", &Block::forceToAddUp, 0, 5000},
                                            {"healing", &Block::healing, 0, 100}};

// Attach numbers are kept by name, not by member, since each kind builds a different component.
// BuildAttach looks them up by the same strings, so a name changed in one place alone would
// quietly give the fallback value.
struct AttachNumber {
  const char* name;
  double min, max;
};
const AttachNumber kAfterDamageNumbers[] = {{"duration", 0.1, 20},
                                            {"movementSpeedMultiplier", 0.2, 3},
                                            {"movementSpeedAddMultiplier", 0, 2},
                                            {"jumpMultiplier", 0.2, 3},
                                            {"hpMultiplier", 0.2, 3},
                                            {"hpAddMultiplier", 0, 2}};
const AttachNumber kFullHpNumbers[] = {{"healthThreshold", 0.1, 1}};
const AttachNumber kToggleNumbers[] = {{"movementSpeedMultiplier", 0.2, 3}, {"hpMultiplier", 0.2, 3}};
const AttachNumber kEmpowerNumbers[] = {{"dmgMultiplier", 1, 5}, {"speedMultiplier", 0.5, 3}};

class Reader : public eng::JsonFields {
 public:
  using JsonFields::JsonFields;

  // Collects member and value pairs instead of writing to an object, because the component is not
  // built until a card is dealt. A field missing from the file adds no pair, so the component
  // keeps its own default.
  template <class T, class V, size_t N>
  void Fields(const Field<T, V> (&table)[N], std::vector<std::pair<V T::*, V>>& out) {
    for (const auto& f : table) {
      if (!Optional(f.name)) continue;
      V v{};
      bool ok = false;
      // The type tests are resolved at compile time, so each instance holds just the reader call
      // that fits V.
      if constexpr (std::is_same_v<V, float>) ok = Number(f.name, v, f.min, f.max);
      if constexpr (std::is_same_v<V, int>) ok = Int(f.name, v, static_cast<int>(f.min), static_cast<int>(f.max));
      if constexpr (std::is_same_v<V, bool>) ok = Bool(f.name, v);
      // A value that was refused is not stored.
      if (ok) out.emplace_back(f.member, v);
    }
  }
  // Leaves `out` untouched and returns false when the field is missing or malformed. Alpha cannot
  // be authored and is set to 1.
  bool Colour(const char* field, eng::Color& out) {
    const json* v = Find(field);
    if (!v) return false;
    // The order matters: the size and the elements are looked at after the value is known to be an
    // array.
    if (!v->is_array() || v->size() != 3 ||
        !std::all_of(v->begin(), v->end(), [](const json& n) { return n.is_number() && n >= 0 && n <= 1; }))
      return Fail(field, "expected [r, g, b] with values from 0 to 1");
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), 1};
    return true;
  }
  // A nested object read by `read`, when the field is present.
  template <class Read>
  bool Nested(const char* field, Read read) {
    const json* v = Optional(field);
    if (!v) return false;
    if (!v->is_object()) return Fail(field, "expected an object");
    // The inner reader is handed this reader's error, so a fault deep inside a card also fails the
    // card and the whole load, with the path of the nested field.
    Reader inner(*v, Inside(field), Error());
    read(inner);
    // Comes after `read`, because the names asked for there are the ones that count as known.
    inner.NoOtherFields();
    // The caller keeps the part on true, so an absent or faulty object leaves the card's optional
    // empty.
    return Ok();
  }
};

void ReadGun(Reader& r, CardRecord::GunPart& g) {
  GunFields::Read(r, GunFields::File::Cards, g.values);
  if (r.Optional("projectileColor")) {
    eng::Color c;
    if (r.Colour("projectileColor", c)) g.projectileColor = c;
  }
  AttackTemplates::ReadSpawns(r, "objectsToSpawn", g.objectsToSpawn);
  // Every template a spawn entry names must already be registered, which makes a misspelt name
  // fail at load and not in a match. The Ok() test keeps the first fault from being replaced by a
  // later one.
  for (const ObjectsToSpawn& o : g.objectsToSpawn) {
    for (const std::string* name : {&o.effect, &o.AddToProjectile})
      if (!name->empty() && !eng::Templates::Has(*name) && r.Ok())
        r.Fail("objectsToSpawn", "no template named \"" + *name + "\"");
  }
}

void ReadBlock(Reader& r, CardRecord::BlockPart& b) {
  r.Fields(kBlockFloats, b.floats);
  if (r.Optional("additionalBlocks")) r.Int("additionalBlocks", b.additionalBlocks, 0, 3);
  if (r.Optional("autoBlock")) r.Bool("autoBlock", b.autoBlock);
  if (const json* list = r.Optional("objectsToSpawn")) {
    if (!list->is_array()) {
      r.Fail("objectsToSpawn", "expected an array of template names");
      return;
    }
    for (const json& n : *list) {
      // The string test comes first, since get<std::string>() throws on any other JSON type.
      if (!n.is_string() || !eng::Templates::Has(n.get<std::string>())) {
        r.Fail("objectsToSpawn", "expected names of registered templates");
        return;
      }
      b.objectsToSpawn.push_back(n.get<std::string>());
    }
  }
}

// The kind is read first because it chooses which numbers are accepted. A number belonging to
// another kind, such as "duration" under "ToggleStats", is not asked for and so is refused as an
// unknown field.
void ReadAttach(Reader& r, CardRecord::Attach& a) {
  using K = CardRecord::Attach::Kind;
  std::string kind;
  if (!r.NonEmptyString("kind", kind)) return;
  auto numbers = [&](const auto& table) {
    for (const AttachNumber& n : table) {
      float v;
      // v has no starting value; it is stored just when Number has accepted and filled it.
      if (r.Optional(n.name) && r.Number(n.name, v, n.min, n.max)) a.numbers.emplace_back(n.name, v);
    }
  };
  if (kind == "StatsAfterDealingDamage") {
    a.kind = K::StatsAfterDealingDamage;
    numbers(kAfterDamageNumbers);
  } else if (kind == "StatsWhenFullHP") {
    a.kind = K::StatsWhenFullHP;
    numbers(kFullHpNumbers);
  } else if (kind == "ToggleStats") {
    a.kind = K::ToggleStats;
    numbers(kToggleNumbers);
  } else if (kind == "Empower") {
    a.kind = K::Empower;
    numbers(kEmpowerNumbers);
  } else {
    r.Fail("kind", "expected \"StatsAfterDealingDamage\", \"StatsWhenFullHP\", \"ToggleStats\" or \"Empower\"");
  }
}

// Each part is read into a local and moved into the card once its object proves valid, so an empty
// optional means the card lacks that part. Returns false when a fault has been reported.
bool ReadCard(Reader& r, CardRecord& card) {
  std::string kind;
  if (r.NonEmptyString("kind", kind)) {
    if (auto k = CardKindFromName(kind))
      card.kind = *k;
    else
      r.Fail("kind", "no card kind named \"" + kind + "\"");
  }
  if (CardRecord::GunPart g; r.Nested("gun", [&](Reader& in) { ReadGun(in, g); })) card.gun = std::move(g);
  if (CardRecord::StatsPart s; r.Nested("stats", [&](Reader& in) {
        in.Fields(kStatFloats, s.floats);
        in.Fields(kStatInts, s.ints);
        in.Fields(kStatBools, s.bools);
      }))
    card.stats = std::move(s);
  if (CardRecord::BlockPart b; r.Nested("block", [&](Reader& in) { ReadBlock(in, b); })) card.block = std::move(b);
  if (CardRecord::Attach a; r.Nested("attach", [&](Reader& in) { ReadAttach(in, a); })) {
    // The attached effect reaches the fighter through the stats record's AddObjectToPlayer, so
    // without stats it would be lost. An empty "stats" object is enough.
    if (!card.stats) r.Fail("attach", "needs a \"stats\" record to attach through");
    card.attach = std::move(a);
  }
  // Asked only while no fault is known, so a card whose gun was refused reports that fault and not
  // a missing gun.
  if (r.Ok() && !card.gun && !card.stats && !card.block)
    r.Fail("gun", "missing (a card changes a gun, a body or a block)");
  r.NoOtherFields();
  return r.Ok();
}

// Gives the authored number, or the fallback when the file left it out. Names are compared as
// text.
float Number(const CardRecord::Attach& a, const char* name, float fallback) {
  for (const auto& [n, v] : a.numbers)
    if (n == name) return v;
  return fallback;
}

// Builds the object that ApplyStats places under the fighter when the card is applied. It runs for
// each new instance, from the numbers checked at load.
void BuildAttach(eng::Object& root, const CardRecord::Attach& a) {
  using K = CardRecord::Attach::Kind;
  switch (a.kind) {
    case K::StatsAfterDealingDamage: {
      auto* s = root.Add<StatsAfterDealingDamage>();
      // The component's own value serves as the fallback, so an unauthored number keeps the
      // component's default. StatsWhenFullHP and ToggleStats below state their fallbacks here
      // instead.
      s->duration = Number(a, "duration", s->duration);
      s->movementSpeedMultiplier = Number(a, "movementSpeedMultiplier", s->movementSpeedMultiplier);
      s->movementSpeedAddMultiplier = Number(a, "movementSpeedAddMultiplier", s->movementSpeedAddMultiplier);
      s->jumpMultiplier = Number(a, "jumpMultiplier", s->jumpMultiplier);
      s->hpMultiplier = Number(a, "hpMultiplier", s->hpMultiplier);
      s->hpAddMultiplier = Number(a, "hpAddMultiplier", s->hpAddMultiplier);
      break;
    }
    case K::StatsWhenFullHP:
      root.Add<StatsWhenFullHP>()->healthThreshold = Number(a, "healthThreshold", 0.9f);
      break;
    case K::ToggleStats: {
      auto* t = root.Add<ToggleStats>();
      t->movementSpeedMultiplier = Number(a, "movementSpeedMultiplier", 1);
      t->hpMultiplier = Number(a, "hpMultiplier", 1);
      break;
    }
    case K::Empower: {
      // The child is created first, so it is already in place when Empower is added.
      root.GetWorld().CreateObject("Glow", &root.GetTransform());
      auto* e = root.Add<Empower>();
      e->dmgMultiplier = Number(a, "dmgMultiplier", e->dmgMultiplier);
      e->speedMultiplier = Number(a, "speedMultiplier", e->speedMultiplier);
      break;
    }
  }
}

// Turns a record into a live card object. Components are added just for the parts the record has,
// and ApplyCardStats later treats a missing one as nothing to change.
void BuildCard(eng::Object& root, const CardRecord& c) {
  auto* card = root.Add<Card>();
  card->cardInfo = c.kind;
  // In the language of the moment the card is dealt: a match offers no language switch.
  card->cardTitle = ContentText::Get(ContentText::CardNameKey(CardKindName(c.kind)));
  card->cardDescription = ContentText::Get(ContentText::CardDescriptionKey(CardKindName(c.kind)));
  if (c.gun) {
    auto* g = root.Add<Gun>();
    g->card = true;
    // The order is fixed: neutral values first, then the authored ones on top. Without the first
    // step, the Gun's own defaults would be folded into the fighter's gun as if the card had asked
    // for them.
    ApplyCardStats::MakeNeutral(*g);
    c.gun->values.WriteTo(*g);
    if (c.gun->projectileColor) g->projectileColor = *c.gun->projectileColor;
    g->objectsToSpawn = c.gun->objectsToSpawn;
  }
  if (c.stats) {
    auto* s = root.Add<CharacterStatModifiers>();
    // Writes just the authored members; the others stay at the component's defaults.
    for (const auto& [m, v] : c.stats->floats) s->*m = v;
    for (const auto& [m, v] : c.stats->ints) s->*m = v;
    for (const auto& [m, v] : c.stats->bools) s->*m = v;
    // The name must match the one Register gives the attach template; ApplyStats skips a name that
    // is not registered.
    if (c.attach) s->AddObjectToPlayer = CardTemplates::TemplateName(c.kind) + ".Attach";
  }
  if (c.block) {
    // The block record lives on a child object, where PickCard finds it with GetInChildren.
    eng::Object& child = root.GetWorld().CreateObject("Block", &root.GetTransform());
    auto* b = child.Add<Block>();
    for (const auto& [m, v] : c.block->floats) b->*m = v;
    b->additionalBlocks = c.block->additionalBlocks;
    b->autoBlock = c.block->autoBlock;
    b->objectsToSpawn = c.block->objectsToSpawn;
  }
  root.Add<ApplyCardStats>();
}

constexpr int kAttackLayer = 10;  // the shots' own layer

// A single list built on first use, which Register fills and Names hands out.
std::vector<std::string>& NameList() {
  static std::vector<std::string> names;
  return names;
}

// Both Load and Register call this: Load because the card check looks these names up, Register
// because records may be given to it without a load.
void RegisterEffects() {
  eng::Templates::Register(CardTemplates::kStunHit, [](eng::Object& root) {
    root.Add<SpawnedAttack>();
    root.Add<StunPlayer>();
    root.Add<StunOnArrival>();
  });
  // A body on the shot that other shots' sweeps meet: the two trade damage (as heavy shells do).
  eng::Templates::Register(CardTemplates::kShotBody, [](eng::Object& root) {
    root.layer = kAttackLayer;
    // A trigger, so the body reports overlaps without pushing anything physically. The radius is
    // 0.15.
    root.Add<eng::CircleCollider2D>(0.15f)->SetIsTrigger(true);
    root.Add<ProjectileCollision>()->scaleWithDMG = true;
  });
  // The dropped object carries no mine itself; it names the "LandMine" attack for OwnedSpawn.
  eng::Templates::Register(CardTemplates::kLandMineDrop,
                           [](eng::Object& root) { root.Add<OwnedSpawn>()->attack = "LandMine"; });
}

}  // namespace

std::string CardTemplates::DefaultPath() { return eng::AssetRoot::Resolve("cards/cards.json"); }

// Succeeds with one record for every known kind, in file order, or fails with an error and no
// records. Templates named by the cards must be registered before the call, apart from the small
// effects registered here.
CardTemplates::LoadResult CardTemplates::Load(const std::string& file) {
  RegisterEffects();  // the cards name them
  LoadResult result;
  result.error = eng::ReadObjectFile<Reader>(file, [&](Reader& top) {
    const json* list = top.OnlyList("cards", 1, SIZE_MAX, "expected a non-empty list");
    if (!list) return;
    // Indexed by the kind's enum value, to catch a second card of a kind here and a missing kind
    // below.
    std::vector<bool> seen(kCardKindCount, false);
    top.EachObject<Reader>(*list, "cards", [&](Reader& r, size_t) {
      CardRecord card;
      // The fault is already noted in the reader, so the card is simply dropped.
      if (!ReadCard(r, card)) return;
      if (seen[static_cast<size_t>(card.kind)]) {
        r.Fail("kind", "a second card of kind \"" + std::string(CardKindName(card.kind)) + "\"");
        return;
      }
      seen[static_cast<size_t>(card.kind)] = true;
      result.records.push_back(std::move(card));
    });
    // Every kind the game knows is offered, so one left out of the file is a fault, not a card
    // that silently never shows.
    for (size_t k = 0; k < seen.size() && top.Ok(); ++k)
      if (!seen[k]) top.Fail("cards", "no card of kind \"" + std::string(kCardKindNames[k]) + "\"");
  });
  // All or nothing: cards read before a fault are discarded, so a caller cannot offer half a
  // catalogue.
  if (!result.Ok()) result.records.clear();
  return result;
}

// On a faulty file it logs and returns before the card templates and the name list are touched, so
// those from an earlier call stay in use.
bool CardTemplates::Register() {
  LoadResult loaded = Load(DefaultPath());
  if (!loaded.Ok()) {
    eng::Log::Error(loaded.error);
    return false;
  }
  Register(loaded.records);
  return true;
}

void CardTemplates::Register(const std::vector<CardRecord>& records) {
  RegisterEffects();
  // Cleared first, so registering again replaces the list and does not double it. References
  // handed out by Names see the new content.
  NameList().clear();
  for (const CardRecord& c : records) {
    const std::string name = TemplateName(c.kind);
    // The record is captured by copy, because the template outlives the caller's vector and builds
    // a card each time it is instantiated.
    eng::Templates::Register(name, [c](eng::Object& root) { BuildCard(root, c); });
    if (c.attach) {
      eng::Templates::Register(name + ".Attach", [a = *c.attach](eng::Object& root) { BuildAttach(root, a); });
    }
    NameList().push_back(name);
  }
}

const std::vector<std::string>& CardTemplates::Names() { return NameList(); }

// Gives two keys per record, the name and then the description, built from the kind in the same
// way as BuildCard does.
std::vector<std::string> CardTemplates::TextKeys(const std::vector<CardRecord>& records) {
  std::vector<std::string> keys;
  for (const CardRecord& c : records) {
    keys.push_back(ContentText::CardNameKey(CardKindName(c.kind)));
    keys.push_back(ContentText::CardDescriptionKey(CardKindName(c.kind)));
  }
  return keys;
}

}  // namespace game
