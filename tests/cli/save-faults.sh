#!/usr/bin/env bash
# The real executable saving pictures where they cannot be written: on a full file system (a
# small tmpfs in a mount namespace of its own, where the machine allows one) and under a
# file-size limit of 0, every picture option exits 1 with the system's reason and keeps the
# picture it would have replaced; a name that is not UTF-8 is saved under exactly its bytes,
# and a folder as the target is refused with its reason. No temporary file is left behind.
# Usage: save-faults.sh <n4vex executable>
#        save-faults.sh --full-disk <n4vex executable> <scratch folder>   (inside the namespace)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
# The system's reasons are compared as the C locale words them (the suite also runs in a
# German locale, where they would read "Die Datei ist zu groß").
export LC_ALL=C
at=(--batch --at 2021-08-06T12:30:00Z --search-index 1)
options=(--save-map --save-globe --save-zoom --save-search-view --save-sky)

# Each picture option in turn into folder, where a good picture of that name already is; the
# save must fail with reason. The program runs under the file-size limit given (ulimit -f).
save_each_into() {  # folder, reason, file-size limit
  local folder=$1 reason=$2 limit=$3
  for option in "${options[@]}"; do
    local file="$folder/${option#--save-}.png"
    cmp -s "good/${option#--save-}.png" "$file" || cp "good/${option#--save-}.png" "$file"
    local listing err status
    listing=$(ls -A "$folder")
    # stderr through a pipe: the limit and the full disk would stop a file. The signal a write
    # past the limit raises is at its default, as in a user's shell.
    err=$( (ulimit -f "$limit" && exec env --default-signal=XFSZ "$exe" "${at[@]}" "$option" "$file") 2>&1 >/dev/null)
    status=$?
    check "$option under '$reason' exits 1 (got $status)" test "$status" -eq 1
    check "$option under '$reason' says why: $err" \
      test "$err" = "ﾌｧｲﾙの保存に失敗しました。 $PWD/$file: $reason"
    check "$option under '$reason' keeps the old picture" cmp -s "good/${option#--save-}.png" "$file"
    check "$option under '$reason' leaves no other file" test "$(ls -A "$folder")" = "$listing"
  done
}

if [ "${1:-}" = --full-disk ]; then
  exe=$2
  cd "$3" || exit 1
  mkdir full && mount -t tmpfs -o size=256k tmpfs full || exit 1
  for option in "${options[@]}"; do cp "good/${option#--save-}.png" "full/"; done
  # Filled to the last block; the pictures above stay as the saves find them.
  dd if=/dev/zero of=full/filler bs=4k 2>/dev/null
  save_each_into full "No space left on device" unlimited
  exit $fail
fi

exe=$(readlink -f "$1")
self=$(readlink -f "${BASH_SOURCE[0]}")
enter_scratch_folder

# Good pictures, and the working directory seeded before any limit applies.
mkdir good
for option in "${options[@]}"; do
  "$exe" "${at[@]}" "$option" "good/${option#--save-}.png" || { echo "FAILED: the first save $option"; exit 1; }
done

mkdir limited
save_each_into limited "File too large" 0

if unshare -rm true 2>/dev/null; then
  unshare -rm bash "$self" --full-disk "$exe" "$tmp" || fail=1
else
  echo "no mount namespace here: the full file system is left to the file-size limit"
fi

name=$(printf 'l\xe4t.png')
mkdir odd
err=$("$exe" "${at[@]}" --save-map "odd/$name" 2>&1 >/dev/null)
check "a name that is not UTF-8 is saved: $err" test $? -eq 0 -a -z "$err"
check "under exactly its bytes" test "$(ls -A odd)" = "$name"
check "as a PNG" test "$(head -c 8 "odd/$name" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a"

mkdir -p target/folder.png
err=$("$exe" "${at[@]}" --save-map target/folder.png 2>&1 >/dev/null)
check "a folder as the target exits 1" test $? -eq 1
check "and says why: $err" test "$err" = "ﾌｧｲﾙの保存に失敗しました。 $tmp/target/folder.png: Is a directory"
check "and leaves no temporary file" test "$(ls -A target)" = "folder.png" -a -z "$(ls -A target/folder.png)"
exit $fail
