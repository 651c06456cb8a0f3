#!/usr/bin/env bash
# The close approaches through the real executable, on the bundled catalogue: the exact header
# and field forms, rows in order, the same bytes to a file, to standard output and in a
# decimal-comma locale, one satellite's pairs by name in any case and by index, no file left by
# an interrupted run, and the settings refused with status 2. Usage: conjunctions.sh <n4vex executable>
set -uo pipefail
exe=$(readlink -f "$1")
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
enter_scratch_folder

header='index_1,name_1,catalog_number_1,index_2,name_2,catalog_number_2,tca_utc,miss_km,relative_speed_km_s,days_since_epoch_1,days_since_epoch_2'
at=2025-10-04T00:00:00Z

# Every pair for an hour and a half, within 10 km.
"$exe" --batch --at $at --conjunctions --screen-days 0.0625 --miss-distance 10 --save-conjunctions all.csv 2>err.txt
check "every pair: saved" test $? -eq 0
check "the header, exactly" test "$(head -1 all.csv)" = "$header"
check "LF line ends only" test "$(tr -cd '\r' <all.csv | wc -c)" -eq 0
check "some approaches" test "$(tail -n +2 all.csv | wc -l)" -ge 3
sat='[0-9]+,[^,]*[^ ,],[0-9A-Z]+'
row="^$sat,$sat,2025-10-04T0[01]:[0-9]{2}:[0-9]{2}\.[0-9]{3}Z,[0-9]\.[0-9]{6},[0-9]+\.[0-9]{6},-?[0-9]+\.[0-9]{3},-?[0-9]+\.[0-9]{3}$"
check "every row has the fields' forms" test "$(tail -n +2 all.csv | grep -Evc "$row")" -eq 0
check "index_1 < index_2 on every row" test "$(tail -n +2 all.csv | LC_ALL=C awk -F, '$1 >= $4' | wc -l)" -eq 0
check "rows by TCA, then index_1, index_2" \
  cmp -s <(tail -n +2 all.csv) <(tail -n +2 all.csv | sort -t, -k7,7 -k1,1n -k4,4n)
check "within the miss distance" test "$(tail -n +2 all.csv | LC_ALL=C awk -F, '$8 >= 10' | wc -l)" -eq 0

"$exe" --batch --at $at --conjunctions --screen-days 0.0625 --miss-distance 10 >stdout.csv 2>/dev/null
check "without --save-conjunctions: the same bytes on standard output" cmp -s all.csv stdout.csv
"$exe" --batch --at $at --conjunctions --screen-days 0.0625 --miss-distance 10 --save-conjunctions - >dash.csv 2>/dev/null
check "with -: the same bytes on standard output" cmp -s all.csv dash.csv
if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  LC_ALL=de_DE.UTF-8 "$exe" --batch --at $at --conjunctions --screen-days 0.0625 --miss-distance 10 \
    --save-conjunctions de.csv 2>/dev/null
  check "the same bytes in de_DE.UTF-8" cmp -s all.csv de.csv
fi

# One satellite's pairs: its rows of the whole screening, by name in any case or by index.
first=$(sed -n 2p all.csv | cut -d, -f2)
index=$(sed -n 2p all.csv | cut -d, -f1)
lower=$(tr '[:upper:]' '[:lower:]' <<<"$first")
"$exe" --batch --at $at --conjunctions-with "$lower" --screen-days 0.0625 --miss-distance 10 \
  --save-conjunctions with.csv 2>err.txt
check "one satellite by name in any case ($lower): saved" test $? -eq 0
check "its rows are those of the whole screening" \
  cmp -s <(tail -n +2 with.csv) <(tail -n +2 all.csv | LC_ALL=C awk -F, -v i="$index" '$1 == i || $4 == i')
"$exe" --batch --at $at --conjunctions-index "$index" --screen-days 0.0625 --miss-distance 10 \
  --save-conjunctions index.csv 2>/dev/null
check "the same by index" cmp -s with.csv index.csv

# Interrupted as Ctrl-C does: no file, no temporary beside it. (With job control on, the
# background run keeps the default action of SIGINT, which a script's background jobs ignore.)
set -m
"$exe" --batch --at $at --conjunctions --save-conjunctions interrupted.csv 2>/dev/null &
pid=$!
set +m
sleep 3
kill -INT $pid
wait $pid
check "interrupted: no file" test ! -e interrupted.csv
check "and nothing half-written beside it" test -z "$(ls -A | grep -v -e '\.csv$' -e '^err\.txt$' -e '^xdg$' -e '^config$' -e '^out\.txt$')"

refused() {  # expected message start, options...
  local message=$1
  shift
  "$exe" --batch --at $at "$@" >out.txt 2>err.txt
  local status=$?
  check "$* exits 2 (status $status)" test "$status" -eq 2
  check "$* says: $message" grep -q "^n4vex: $message" err.txt
  check "$* writes no file" test ! -e refused.csv
}
refused "--screen-days: '0' is not" --conjunctions --screen-days 0 --save-conjunctions refused.csv
refused "--screen-days: '-1' is not" --conjunctions --screen-days -1 --save-conjunctions refused.csv
refused "--screen-days: '31' is not" --conjunctions --screen-days 31 --save-conjunctions refused.csv
refused "--screen-days: '1,5' is not" --conjunctions --screen-days 1,5 --save-conjunctions refused.csv
refused "--miss-distance: '0' is not" --conjunctions --miss-distance 0 --save-conjunctions refused.csv
refused "--miss-distance: 'five' is not" --conjunctions --miss-distance five --save-conjunctions refused.csv
refused "--miss-distance: '101' is not" --conjunctions --miss-distance 101 --save-conjunctions refused.csv
refused "--conjunctions-index: '0' is not" --conjunctions-index 0 --save-conjunctions refused.csv
refused "--conjunctions-index: 99999 is past the end of the list" --conjunctions-index 99999 --save-conjunctions refused.csv
refused "--conjunctions-with: 'NO SUCH SATELLITE': no satellite" --conjunctions-with "NO SUCH SATELLITE" --save-conjunctions refused.csv
refused "--conjunctions-with: 'ISS': no satellite" --conjunctions-with ISS --save-conjunctions refused.csv
refused "--conjunctions, --conjunctions-index and --conjunctions-with each choose" --conjunctions --conjunctions-index 1 --save-conjunctions refused.csv
refused "--save-conjunctions needs the pairs" --save-conjunctions refused.csv

"$exe" --batch --at $at --conjunctions-index 1 --screen-days 0.01 --save-conjunctions no-such-folder/x.csv 2>err.txt
check "an unwritable file: status 1" test $? -eq 1
check "and it names the file" grep -q "no-such-folder/x.csv" err.txt
exit $fail
