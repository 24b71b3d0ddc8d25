#!/usr/bin/env bash
# Renders, headless, the screens that exist so far into PNGs, so the game's look can be reviewed
# in a minute: bash tools/gallery.sh [DIR] (default: gallery/ under the current folder).
# Needs a Release build (build/stickduel). Each picture is its own short run with a fresh save.
# The screens are shown in Chinese in DIR and in English in DIR/en (GALLERY_LANG=en renders only
# the English ones, into DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/build/stickduel"
out="${1:-gallery}"
lang="${GALLERY_LANG:-zh}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
[[ -x "$bin" ]] || { echo "gallery: build first (cmake --build --preset release)" >&2; exit 1; }

# shots NAME SCENE "AT..." [SCRIPT LINES...]: one run, one picture NAME_AT.png per time in AT
# (a single time names the picture NAME.png). The screen shape is 16:9 unless `size` says
# otherwise (size=(--size WxH)).
size=()
shots() {
  local name=$1 scene=$2 times=$3 last=0 caps=()
  shift 3
  printf '%s\n' "$@" > "$work/$name.txt"
  for at in $times; do
    if [[ $times == "$at" ]]; then caps+=(--capture "$out/$name.png@$at"); else caps+=(--capture "$out/${name}_$at.png@$at"); fi
    last=$at
  done
  # Every run but the calendar's starts on a day whose reward is already taken, so the menu
  # arrival opens the main menu rather than the calendar.
  if [[ $name != *calendar* && ! -e "$work/$name.sqlite" ]]; then
    sqlite3 "$work/$name.sqlite" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL
      CHECK(type IN ('int','float','string')), value); INSERT INTO prefs VALUES('DailyReward','string','2026:12:24:0');"
  fi
  "$bin" --headless --lang "$lang" --scene "$scene" --save "$work/$name.sqlite" --log "$work/$name.log" --date 2026-12-24 \
    --input "$work/$name.txt" --seconds "$(awk "BEGIN { print $last + 0.1 }")" --dump "$work/$name.json" \
    "${size[@]}" "${caps[@]}" >/dev/null 2>&1 ||
    echo "gallery: $name failed (see $work/$name.log)" >&2
}
# expect NAME PANEL: says so when the run NAME did not end on that panel (its pictures then show
# something else).
expect() {
  grep -q "\"panel\": *\"$2\"" "$work/$1.json" 2>/dev/null ||
    echo "gallery: $1 did not reach $2; its pictures show something else" >&2
}
# expect_text NAME PATH TEXT: says so when the widget PATH did not read TEXT as the run NAME ended
# (0.1 s after its last picture).
expect_text() {
  grep -A12 "\"path\": *\"$2\"" "$work/$1.json" 2>/dev/null | grep -q "\"text\": *\"$3\"" ||
    echo "gallery: $1 did not show \"$3\" on $2; its pictures show something else" >&2
}
# expect_death NAME: says so when no fighter of the run NAME was dead as it ended.
expect_death() {
  grep -q '"dead": *true' "$work/$1.json" 2>/dev/null ||
    echo "gallery: $1 ended with every fighter alive; its pictures show no death" >&2
}
# seed NAME KEY TYPE VALUE...: saved values for the run NAME, on top of the day's reward taken
# (call before its shot; "int" or "string" for TYPE).
seed() {
  local name=$1 sql="INSERT INTO prefs VALUES('DailyReward','string','2026:12:24:0');"
  shift
  while (($# >= 3)); do
    if [[ $2 == string ]]; then sql+="INSERT OR REPLACE INTO prefs VALUES('$1','$2','$3');"
    else sql+="INSERT OR REPLACE INTO prefs VALUES('$1','$2',$3);"; fi
    shift 3
  done
  rm -f "$work/$name.sqlite"
  sqlite3 "$work/$name.sqlite" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL
    CHECK(type IN ('int','float','string')), value); $sql"
}
shot() {
  local name=$1 scene=$2 at=$3
  shift 3
  shots "$name" "$scene" "$at" "$@"
}

shot 01_loader startup 0.3
shot 02_calendar menu 1.0
shot 02_menu menu 1.0
shot 03_settings menu 1.5 "0.5 click UI/Panels/PanelMenu/SettingButton"
shot 04_card_pick game 1.0
# A round starts from the card pick: the first card taken, then continue.
pick="0.4 click UI/Panels/PanelSelectCard/Cards/Card0/PickButton"
go="0.5 click UI/Panels/PanelSelectCard/ContinueButton"
# The countdown's "2" (the "3" shows from about 1.4 s, then one step every half second).
shot 05_round_countdown game 2.0 "$pick" "$go"
expect_text 05_round_countdown GameUI/CountDown 2
shot 06_round_running game 4.4 "$pick" "$go" "4.0 key down D"
shot 07_round_landing game 5.0 "$pick" "$go" "4.0 key down D"
shot 08_round_shooting game 4.15 "$pick" "$go" "4.0 key down K"
# The landscape shapes of phones and tablets: the menu, the card pick and a round at 16:9, at
# 19.5:9 (most phones) and at 4:3 (tablets). Each fills the picture, the arena whole in the middle.
for shape in 16x9:1280x720 19.5x9:2532x1170 4x3:1024x768; do
  size=(--size "${shape#*:}")
  shot "12_shape_${shape%%:*}_menu" menu 1.0
  shot "12_shape_${shape%%:*}_card_pick" game 1.0
  shot "12_shape_${shape%%:*}_round" game 4.4 "$pick" "$go" "4.0 key down D"
done
size=()
shot 09_armory armory 2.5
shot 10_sandbox sandbox 2.5
# A round in each arena: running, firing, the sparks of the hits and the props on the move. Each
# run opens its match on the arena named (--map, its name in assets/maps/maps.json).
fire=("$pick" "$go" "4.0 key down D" "4.1 key down K" "4.9 key up D")
arena_shots() {
  local name=$1 map=$2 caps=()
  printf '%s\n' "${fire[@]}" > "$work/$name.txt"
  for at in 4.3 4.6 5.1; do caps+=(--capture "$out/${name}_$at.png@$at"); done
  "$bin" --headless --lang "$lang" --scene game --map "$map" --save "$work/$name.sqlite" --log "$work/$name.log" --date 2026-12-24 \
    --input "$work/$name.txt" --seconds 5.2 --dump "$work/$name.json" "${caps[@]}" >/dev/null 2>&1 ||
    echo "gallery: $name failed (see $work/$name.log)" >&2
  grep -q "\"mapName\": *\"$map\"" "$work/$name.json" 2>/dev/null ||
    echo "gallery: $name did not open on $map; its pictures show something else" >&2
}
# Every arena of the maps file, named after it (MapCourtyard gives 11_arena_courtyard).
for map in $(grep -o '"name": "Map[A-Za-z0-9]*"' "$root/assets/maps/maps.json" | cut -d'"' -f4); do
  low=${map#Map}
  arena_shots "11_arena_${low,,}" "$map"
done
# A death: with a heavy gun the human's first volley fells a computer fighter at about 4.2 s (a
# change to the fight's rules moves the moment; the gallery says when nobody is dead).
seed 14_death 毁灭者_11_unlocked int 1 毁灭者_11_level int 20 CurrentMainHandId int 11
shots 14_death game "4.25 4.4 4.7" "$pick" "$go" "4.0 key down K"
expect_death 14_death
# The twelve guns of the rack in one volley (it starts at 2.0 s): flashes, shots in flight, hits.
shots 13_weapons_firing armory "2.03 2.15 2.35"
# The five off-hands in use: the round's first press of L with each one equipped (the saved
# "CurrentOffHandId"), caught when its effect shows best.
offhand() {
  local name=$1 id=$2 at=$3
  seed "$name" CurrentOffHandId int "$id"
  shot "$name" game "$at" "$pick" "$go" "4.0 key down L" "4.1 key up L"
}
offhand 40_offhand_block 0 4.05
offhand 41_offhand_bombard 1 4.6
offhand 42_offhand_ice_storm 2 4.15
offhand 43_offhand_ring 3 4.6
offhand 44_offhand_medic 4 4.15

# Every screen the menu reaches, then the match's pause and the results. A player who owns a few
# items, so the loadout lists and the icons show more than the starting kit.
owned=(左轮_1_unlocked int 1 霰弹枪_3_unlocked int 1 狙击枪_4_unlocked int 1 冰霜枪_10_unlocked int 1
  轰炸_1_unlocked int 1 环射_3_unlocked int 1 医疗_4_unlocked int 1 忍者_2_unlocked int 1 外星人_5_unlocked int 1
  CurrentMainHandId int 10 CurrentOffHandId int 3 CurrentSkinId int 2 金币 int 5400 钻石 int 120)
menu="UI/Panels/PanelMenu"
seed 20_shop_weapons "${owned[@]}"
shot 20_shop_weapons menu 1.5 "0.5 click $menu/ShopButton"
expect 20_shop_weapons PanelShop
seed 21_shop_offhands "${owned[@]}"
shot 21_shop_offhands menu 1.5 "0.5 click $menu/ShopButton" "0.8 click UI/Panels/PanelShop/OffHandButton"
expect 21_shop_offhands PanelShop
seed 22_shop_skins "${owned[@]}"
shot 22_shop_skins menu 1.5 "0.5 click $menu/ShopButton" "0.8 click UI/Panels/PanelShop/SkinButton"
expect 22_shop_skins PanelShop
seed 23_character "${owned[@]}"
shot 23_character menu 1.5 "0.5 click $menu/CharacterButton"
expect 23_character PanelCharacter
seed 24_loadout "${owned[@]}"
shot 24_loadout menu 1.5 "0.5 click $menu/PlayButton"
expect 24_loadout PanelCharacter
for list in MainHand OffHand Skin; do
  seed "25_inventory_$list" "${owned[@]}"
  shot "25_inventory_$list" menu 1.5 "0.5 click $menu/CharacterButton" "0.8 click UI/Panels/PanelCharacter/${list}Button"
  expect "25_inventory_$list" PanelInventory
done
seed 26_talents "${owned[@]}"
shot 26_talents menu 1.5 "0.5 click $menu/CharacterButton" "0.8 click UI/Panels/PanelCharacter/Progress/TalentButton"
expect 26_talents PanelTalent
seed 27_missions "${owned[@]}"
shot 27_missions menu 1.5 "0.5 click $menu/DailyMissionButton"
expect 27_missions DailyMission
seed 28_wheel "${owned[@]}"
shots 28_wheel menu "2.2 9.0" "0.5 click $menu/SpinButton" "1.6 click UI/Panels/PanelSpin/FreeSpinButton"
expect 28_wheel PanelSpin
# The calendar's first day paid: its reward overlay (a fresh save, so the day is due).
shot 29_calendar_claimed menu 1.6 "1.2 click UI/Panels/PanelDailyReward/ClaimButton"
expect 29_calendar_claimed PanelDailyReward
# The calendar opened from the menu once today is claimed.
seed 29_calendar_from_menu "${owned[@]}"
shot 29_calendar_from_menu menu 1.5 "0.5 click $menu/CalendarButton"
expect 29_calendar_from_menu PanelDailyReward
# The pause over a running round.
seed 30_pause "${owned[@]}"
shot 30_pause game 4.5 "$pick" "$go" "4.0 click GameUI/BackButton"
expect 30_pause PanelPause
# The results: a first match with a heavy gun at its top level is won in about 8 s (a change to the
# fight's rules moves the moment; the gallery says when the results do not show). The fifth
# match shown asks for a rating.
strong=(毁灭者_11_unlocked int 1 毁灭者_11_level int 80 CurrentMainHandId int 11)
seed 31_results "${strong[@]}"
shots 31_results game "9.0 11.0" "$pick" "$go" "4.0 key down K" "7.4 key up K"
expect 31_results PanelEndgame
seed 32_rate "${strong[@]}" RateGame int 4
shot 32_rate game 11.0 "$pick" "$go" "4.0 key down K" "7.4 key up K"
expect 32_rate PanelEndgame
# Every item icon side by side, then every card's picture.
shot 33_icons icons 0.3
shot 34_cards cards 0.3
ls "$out"/*.png | wc -l | xargs echo "gallery: pictures in $out:"
if [[ -z ${GALLERY_LANG:-} ]]; then GALLERY_LANG=en bash "$0" "$out/en"; fi
