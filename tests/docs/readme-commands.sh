#!/usr/bin/env bash
# Runs every command of the README, block by block, as a newcomer would in a fresh clone: in a
# scratch folder holding the project's data, the built program as build/n4vex and the
# project's scripts, with a private home. The scripts are replaced by recorders (they install
# packages and build; their own tests are docs_run_script and the suite itself), so a block
# naming a script the project does not have fails. A block that starts the window program is
# left running for a few seconds (offscreen) and must still be running then; every other block
# must succeed, and may write only into folders it makes.
# Usage: readme-commands.sh <project folder> <n4vex executable>
set -uo pipefail
project=$(readlink -f "$1")
exe=$(readlink -f "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "readme-commands: $*"; failed=1; }

# The fenced sh blocks of the README, each into its own file (the list's indentation removed).
awk -v dir="$scratch" '
  /^ *```sh$/ { n++; file = sprintf("%s/block-%02d.sh", dir, n); inside = 1; next }
  /^ *```$/ { inside = 0; next }
  inside { sub(/^  /, ""); print > file }
' "$project/README.md"
blocks=("$scratch"/block-*.sh)
[ -e "${blocks[0]}" ] || { echo "readme-commands: no command found in README.md"; exit 1; }

for block in "${blocks[@]}"; do
  clone="$scratch/clone-$(basename "$block" .sh)"
  mkdir -p "$clone/build" "$clone/scripts" "$clone/home"
  ln -s "$project/data" "$clone/data"
  ln -s "$exe" "$clone/build/n4vex"
  for script in "$project"/scripts/*.sh; do
    printf 'echo "%s $*" >>"%s/recorded"\n' "$(basename "$script")" "$clone" >"$clone/scripts/$(basename "$script")"
  done
  before=$(ls -A "$clone")
  if grep -q '^build/n4vex' "$block" && ! grep -q -- '--batch' "$block"; then
    (cd "$clone" && HOME="$clone/home" XDG_DATA_HOME="$clone/home/data" QT_QPA_PLATFORM=offscreen \
      timeout 5 bash -e "$block" >"$clone/out" 2>&1)
    status=$?
    [ "$status" -eq 124 ] || fail "$(head -n 1 "$block"): ended (status $status) instead of showing its windows: $(cat "$clone/out")"
  else
    (cd "$clone" && HOME="$clone/home" XDG_DATA_HOME="$clone/home/data" QT_QPA_PLATFORM=offscreen \
      timeout 300 bash -e "$block" >"$clone/out" 2>&1)
    status=$?
    [ "$status" -eq 0 ] || fail "$(head -n 1 "$block"): status $status: $(cat "$clone/out")"
  fi
  for entry in $(ls -A "$clone"); do
    grep -qx -- "$entry" <<<"$before"$'\n'out$'\n'recorded && continue
    [ -d "$clone/$entry" ] || fail "$(head -n 1 "$block"): wrote $entry into the project folder"
  done
done

# The batch example writes a report for every hour into the folder it makes.
for block in "${blocks[@]}"; do
  grep -q -- '--save-stats "stats/' "$block" || continue
  clone="$scratch/clone-$(basename "$block" .sh)"
  for h in $(seq -w 0 23); do [ -s "$clone/stats/stats-$h.txt" ] || fail "no report stats/stats-$h.txt"; done
done
[ "$failed" -eq 0 ] && echo "readme-commands: the README's ${#blocks[@]} blocks of commands run"
exit "$failed"
