// Card pick panel.
#include "menus/PanelSelectCard.h"

#include "cards/ApplyCardStats.h"
#include "cards/Card.h"
#include "cards/CardTemplates.h"
#include "feel/Sound.h"
#include "match/GameController.h"
#include "match/MapController.h"
#include "match/MapTweener.h"
#include "menus/CardArt.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Palette.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/DailyMission.h"
#include "progression/UiText.h"
#include "services/TalvoBridge.h"

namespace game {

namespace {
constexpr int kPickCardMission = 1;
constexpr int kWatchRewardedVideoMission = 4;
constexpr float kRevealSeconds = 0.25f;

void Reveal(eng::Object& o) {
  o.SetActive(true);
  eng::TweenScale::Begin(o, kRevealSeconds, {1, 1, 1})->from = {0.6f, 0.6f, 1};
}
}  // namespace

void PanelSelectCard::Build(eng::Object& root) {
  auto* panel = root.Add<PanelSelectCard>();
  // On a plate of its own: the round's label and bar sit at the same height behind the panel.
  UiFactory::Panel(root, "TitlePlate", {0, 300}, {440, 92}, eng::Palette::UIPanel.WithAlpha(1), 5);
  UiFactory::Label(root, "Title", UiText::Get(TextId::SelectCardTitle), {0, 300}, 56);
  panel->parent = &UiFactory::Node(root, "Cards", {0, 20});
  eng::UIButton& go =
      UiFactory::Button(root, "ContinueButton", UiText::Get(TextId::SelectCardContinue), {0, -300}, {300, 90});
  go.onClick.Add([panel] { panel->OnContinueButton(); }, panel);
  panel->continueButton = &go;
  // A round never starts without a card: continue comes with the free pick.
  go.GetObject().SetActive(false);
}

void PanelSelectCard::Awake() {
  if (UiController* ui = UiController::Find()) ui->ShowBackdrop(false, true);
  GameController::ShowMovementControls(false);
}

void PanelSelectCard::Start() {
  if (cardList.empty()) ShowRandomCard();
}

void PanelSelectCard::Update() {
#ifndef NDEBUG
  // A test shortcut: a new offer at will would be a free choice among all cards.
  if (eng::Input::GetKeyDown("B")) {
    for (const eng::Ref<Card>& c : cardList)
      if (Card* card = c.Get()) GetWorld().Destroy(card->GetObject());
    cardList.clear();
    ShowRandomCard();
  }
#endif
}

void PanelSelectCard::ShowRandomCard() {
  eng::Object* holder = parent.Get();
  if (!holder) return;
  const GameController* gc = GameController::Find();
  // A run that fixes its offer shows those cards as they are, with no draw.
  const bool fixed = cardTemplates.empty() && gc && !gc->offer.empty();
  const std::vector<std::string>& from = !cardTemplates.empty() ? cardTemplates
                                         : fixed                ? gc->offer
                                                                : CardTemplates::Names();
  tmp.clear();
  // Three when there are three to choose from; fewer otherwise, never the same card twice.
  const int count = std::min(kOfferSize, static_cast<int>(from.size()));
  for (int i = 0; i < count; ++i) {
    int pick = fixed ? i : eng::Rng::Global().Range(0, static_cast<int>(from.size()));
    while (std::find(tmp.begin(), tmp.end(), pick) != tmp.end())
      pick = eng::Rng::Global().Range(0, static_cast<int>(from.size()));
    tmp.push_back(pick);
    eng::Object& copy = GetWorld().Instantiate(from[static_cast<size_t>(pick)], &holder->GetTransform());
    copy.name = "Card" + std::to_string(i);
    copy.GetTransform().SetLocalPosition({kCardSpacing * static_cast<float>(i - (count - 1) * 0.5f), 0, 0});
    Card* card = copy.Get<Card>();
    if (!card) continue;
    BuildFace(*card, i);
    cardList.emplace_back(card);
  }
}

void PanelSelectCard::BuildFace(Card& card, int) {
  eng::Object& o = card.GetObject();
  UiFactory::Panel(o, "Frame", {0, 0}, {360, 470}, eng::Palette::UIPanelLight.WithAlpha(1), 3);
  eng::Object& art = UiFactory::Node(o, "Art", {0, 115});
  UiFactory::Panel(art, "Back", {0, 0}, {300, 190}, eng::Palette::UIPanel, 4);
  eng::Object& picture = UiFactory::Node(art, "Motif");
  CardArt::Show(picture, static_cast<int>(card.cardInfo), 260, 5);
  card.cardName = &UiFactory::Label(o, "Name", card.cardTitle, {0, -15}, 40);
  eng::UILabel& content = UiFactory::Label(o, "Content", "", {0, -95}, 24);
  content.SetOverflow(eng::UILabel::Overflow::ShrinkContent);
  content.SetSize({330, 100});
  card.cardContent = &content;
  eng::Object& off = UiFactory::Node(o, "CheckOff", {140, 200});
  off.Add<eng::UISprite>(eng::Sprite::Generated(eng::SpriteShape::Ring, true), eng::Palette::UITextDim)
      ->SetSize({44, 44});
  card.iconCheckOff = &off;
  eng::Object& on = UiFactory::Node(o, "CheckOn", {140, 200});
  auto* tick = on.Add<eng::UISprite>(eng::Sprite::Generated(eng::SpriteShape::Circle, true), eng::Palette::HealthGreen);
  tick->SetSize({52, 52});
  tick->depth = 12;
  auto* fade = on.Add<eng::TweenAlpha>();
  fade->from = 0;
  fade->duration = kRevealSeconds;
  fade->SetEnabled(false);
  auto* grow = on.Add<eng::TweenScale>();
  grow->from = {1.6f, 1.6f, 1};
  grow->duration = kRevealSeconds;
  grow->SetEnabled(false);
  on.SetActive(false);
  card.iconCheckOn = &on;
  eng::UIButton& pick = UiFactory::Button(o, "PickButton", UiText::Get(TextId::SelectCardPick), {0, -195}, {220, 70});
  card.pickButton = &pick;
  eng::UIButton& more = UiFactory::Button(o, "PickOneMoreCardButton", UiText::Get(TextId::SelectCardOneMore), {0, -195},
                                          {260, 70}, eng::Palette::HealthGreen);
  card.pickOneMoreCardButton = &more;
  more.GetObject().SetActive(false);
  // Both handlers of a free pick: what the card shows, then what it does to the human.
  Card* c = &card;
  pick.onClick.Add(
      [c] {
        c->OnSelect();
        if (auto* apply = c->Get<ApplyCardStats>()) apply->Pick();
      },
      &card);
  more.onClick.Add([c] { c->PickOneMoreCard(); }, &card);
  card.selectedAction.Add([this](Card& k) { OnSelect(k); }, this);
  card.pickOneMoreAction.Add([this](Card& k) { PickOneMoreCard(k); }, this);
}

void PanelSelectCard::OnSelect(Card& card) {
  if (GameController* gc = GameController::Find()) gc->cardImageList.push_back(static_cast<int>(card.cardInfo));
  if (!oneCardPicked) {
    oneCardPicked = true;
    if (eng::UIButton* go = continueButton.Get()) Reveal(go->GetObject());
    for (const eng::Ref<Card>& ref : cardList) {
      Card* other = ref.Get();
      // The same card object, not the same kind: two shown cards are never of one kind, but
      // identity is what "the others" means.
      if (!other || other == &card) continue;
      if (eng::UIButton* b = other->pickButton.Get()) b->GetObject().SetActive(false);
      if (eng::UIButton* b = other->pickOneMoreCardButton.Get()) Reveal(b->GetObject());
    }
  }
  DailyMission::AddProgress(kPickCardMission, 1);
}

void PanelSelectCard::PickOneMoreCard(Card& card) {
  // One request per card at a time, and none for a card already taken or after continue.
  if (card.videoPending || card.picked || continued) return;
  Sound::Play(Sound::SoundData::CardSelected);
  TalvoBridge* bridge = TalvoBridge::Find();
  if (!bridge) return;
  card.videoPending = true;
  if (eng::UIButton* b = card.pickOneMoreCardButton.Get()) b->isEnabled = false;
  eng::Ref<Card> self(&card);
  eng::Ref<PanelSelectCard> panel(this);
  // The card is granted on the completion report only, and only while this offer still stands:
  // a report that arrives after continue (the card gone with its panel) is dropped.
  const bool shown = bridge->ShowRewarded(
      [self, panel] {
        Card* c = self.Get();
        PanelSelectCard* p = panel.Get();
        if (!c || !p) return;
        VideoAnswered(*c);
        if (!p->continued) p->VideoCompleted(*c);
      },
      [self] {
        if (Card* c = self.Get()) VideoAnswered(*c);
      });
  if (!shown) VideoAnswered(card);
}

void PanelSelectCard::VideoAnswered(Card& card) {
  card.videoPending = false;
  if (eng::UIButton* b = card.pickOneMoreCardButton.Get()) b->isEnabled = true;
}

void PanelSelectCard::VideoCompleted(Card& card) {
  if (card.picked) return;
  card.OnSelect();
  if (auto* apply = card.Get<ApplyCardStats>()) apply->PickCard(0, false, ApplyCardStats::PickerType::Player, false);
  if (eng::UIButton* b = card.pickOneMoreCardButton.Get()) b->GetObject().SetActive(false);
  DailyMission::AddProgress(kWatchRewardedVideoMission, 1);
}

std::vector<Card*> PanelSelectCard::ShownCards() const {
  std::vector<Card*> out;
  for (const eng::Ref<Card>& c : cardList)
    if (Card* card = c.Get()) out.push_back(card);
  return out;
}

void PanelSelectCard::AutoPick() {
  // Asked on the panel's first frame, before its start has laid out the offer: lay it out now
  // (the start then finds it there), so the pick is never skipped.
  if (!oneCardPicked && cardList.empty()) ShowRandomCard();
  if (!oneCardPicked) {
    for (Card* card : ShownCards()) {
      card->OnSelect();
      if (auto* apply = card->Get<ApplyCardStats>(); apply) apply->Pick();
      break;
    }
  }
  OnContinueButton();
}

void PanelSelectCard::OnContinueButton() {
  if (continued) return;
  continued = true;
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->ShowBackdrop(false, false);
  if (GameController* gc = GameController::Find()) {
    if (gc->startGame) {
      if (MapController* mc = MapController::Find(); mc && mc->CurrentMapTweener()) mc->CurrentMapTweener()->ShowMap();
    } else {
      gc->StartRound();
    }
  }
  GetWorld().Destroy(GetObject());
}

}  // namespace game
