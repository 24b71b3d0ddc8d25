#!/usr/bin/env bash
# Fails when an include breaks the layering the folder READMEs describe:
#   - platform/ includes a game folder (the engine knows nothing of the game);
#   - game code includes SDL, Box2D or SQLite headers (only platform/ sees them);
#   - a game folder includes a game folder it is not allowed to depend on (table below).
# Usage: bash tools/check_layering.sh   (from anywhere; prints every violation, exit 1 if any)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The game folders from the bottom up, as in the Layout table of README.md (keep the two in
# step): each may include itself, platform/ and the folders before it, never one after it.
game_dirs=(common progression services feel weapons fighter cards ai match menus app)
# The exceptions, cycles kept on purpose: match and menus include each other (the match opens its
# panels, the panels drive the match); weapons and fighter too (a fighter holds and fires its gun,
# a shot hits, pushes and slows fighters).
declare -A allowed=([match]="menus" [weapons]="fighter")
below=""
for d in "${game_dirs[@]}"; do
  allowed[$d]="${allowed[$d]:-} $below"
  below="$below $d"
done

# A folder's C++ files: tracked ones plus new ones not yet committed, so the check also holds
# before a commit (outside a git checkout, every file).
list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- "$1/*.h" "$1/*.cpp" | while read -r f; do
      [ -f "$f" ] && echo "$f"
    done
  elif [ -d "$1" ]; then
    find "$1" -type f \( -name '*.h' -o -name '*.cpp' \) | sort
  fi
}

is_game_dir() {
  local d
  for d in "${game_dirs[@]}"; do [ "$d" = "$1" ] && return 0; done
  return 1
}

failures=0
fail() {
  echo "layering: $1" >&2
  failures=$((failures + 1))
}

# Every quoted or angled include of a file, as "line:target".
includes_of() { grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$1" | sed -E 's/^([0-9]+):.*[<"]([^">]+)[">].*/\1:\2/'; }

while read -r f; do
  while IFS=: read -r line target; do
    top="${target%%/*}"
    [ "$top" != "$target" ] && is_game_dir "$top" && fail "$f:$line: platform/ includes game code \"$target\""
  done < <(includes_of "$f")
done < <(list_sources platform)

foreign='^(SDL2/|SDL[A-Za-z0-9_]*\.h$|box2d/|Box2D/|sqlite3)'
while read -r f; do
  dir="${f%%/*}"
  while IFS=: read -r line target; do
    if [[ "$target" =~ $foreign ]]; then
      fail "$f:$line: game code includes \"$target\" (only platform/ may see SDL, Box2D or SQLite)"
      continue
    fi
    top="${target%%/*}"
    [ "$top" = "$target" ] || [ "$top" = "$dir" ] || [ "$top" = platform ] && continue
    is_game_dir "$top" || continue
    case " ${allowed[$dir]} " in
      *" $top "*) ;;
      *) fail "$f:$line: $dir/ may not include $top/ (\"$target\")" ;;
    esac
  done < <(includes_of "$f")
done < <(for d in "${game_dirs[@]}"; do list_sources "$d"; done)

if [ "$failures" -gt 0 ]; then
  echo "layering: $failures violation(s); see the Layout section of README.md" >&2
  exit 1
fi
echo "layering: ok"
