#!/usr/bin/env bash
# The real executable saving pictures where they cannot be written: on a full file system (a
# small tmpfs in a mount namespace of its own, where the machine allows one) and under a
# file-size limit of 0, every picture option exits 1 with the system's reason and keeps the
# picture it would have replaced, and seeding the working folder says why; a name that is not
# UTF-8 is saved under exactly its bytes, and a folder as the target is refused with its
# reason. No temporary file is left behind.
# A save never changes the kind of its target: a character device and a named pipe are
# written into, a symbolic link stays a link and its file is replaced, /dev/stdout is the
# program's output.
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

# Seeding a working folder under the file-size limit says so (not "Input/output error"), and
# leaves no part of a copy.
err=$( (ulimit -f 1 && exec env --default-signal=XFSZ "$exe" "${at[@]}" --workdir fresh) 2>&1 >/dev/null)
check "a working folder seeded under the limit exits 1" test $? -eq 1
check "and says the file is too large: $err" test "${err##*: }" = "File too large"
check "and leaves no part of a copy" test -z "$(ls -A fresh | grep '\.part$')"

# Targets that are not regular files. The device is one of the test's own (the superuser may
# make one), so that a save that replaced it would harm nothing.
mkdir special && cd special || exit 1
if [ "$(id -u)" -eq 0 ] && mknod null c 1 3 2>/dev/null; then device=$PWD/null; else device=/dev/null; fi
err=$("$exe" "${at[@]}" --save-map "$device" 2>&1 >/dev/null)
check "a picture into a character device: $err" test $? -eq 0 -a -z "$err"
check "which stays that device" test -c "$device" -a "$(stat -c %t,%T "$device")" = "1,3"

mkfifo passes.fifo
timeout 10 cat passes.fifo >passes.got &  # ends by itself should the pipe never be opened
reader=$!
err=$("$exe" --batch --at 2025-10-04T00:00:00Z --model sgp4 --passes-index 1 --pass-days 1 \
  --save-passes passes.fifo 2>&1 >/dev/null)
status=$?
err=$(printf '%s\n' "$err" | grep -v ': elements [0-9.]* days old at ')  # the age, said on every run
check "passes into a named pipe: $err" test $status -eq 0 -a -z "$err"
wait "$reader"
check "which stays a pipe" test -p passes.fifo
check "and its reader got the passes" grep -q '^satellite,aos_utc,' passes.got

mkdir real
echo old >real/positions.csv
ln -s real/positions.csv positions.csv
err=$("$exe" "${at[@]}" --save-positions positions.csv 2>&1 >/dev/null)
check "positions through a symbolic link: $err" test $? -eq 0 -a -z "$err"
check "which stays a link" test -L positions.csv -a "$(readlink positions.csv)" = real/positions.csv
check "to the file it named, replaced" grep -q '^index,name,' real/positions.csv
check "and no temporary file" test "$(ls -A real)" = positions.csv
# A save that fails through the link keeps its file.
err=$( (ulimit -f 0 && exec "$exe" "${at[@]}" --save-positions positions.csv) 2>&1 >/dev/null)
check "a failed save through the link says why: $err" \
  test "$err" = "ﾌｧｲﾙの保存に失敗しました。 $PWD/positions.csv: File too large"
check "and keeps the file" grep -q '^index,name,' real/positions.csv
check "and the link" test -L positions.csv

# /dev/stdout through a link of the test's own, which a wrong save would replace instead of
# the machine's /dev/stdout.
ln -s /dev/stdout stdout.link
out=$("$exe" --batch --at 2025-10-04T00:00:00Z --model sgp4 --passes-index 1 --pass-days 1 \
  --save-passes stdout.link 2>/dev/null | head -n 1)
check "passes to /dev/stdout go down the pipe: $out" test "${out%%,aos_utc,*}" = satellite
check "which stays a link" test -L stdout.link
check "and no file is left beside the targets" \
  test "$(ls -A | grep -cv '^\(null\|passes.fifo\|passes.got\|positions.csv\|real\|stdout.link\)$')" -eq 0
exit $fail
