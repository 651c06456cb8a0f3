#!/usr/bin/env bash
# --save-passes through the real executable, on the bundled catalogue: the exact header and
# field forms, the same bytes in a decimal-comma locale, a pass in progress at the start and
# one not over at the end, a geostationary satellite always above, a landmark the satellite
# never rises over, SGP4 whatever --model says, names in any case, the CSV on standard output
# without a file, the element set's age on standard error, and the settings refused with
# status 2. Usage: passes.sh <n4vex executable>
set -uo pipefail
exe=$(readlink -f "$1")
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
enter_scratch_folder

header='satellite,aos_utc,aos_azimuth_deg,culmination_utc,culmination_elevation_deg,culmination_azimuth_deg,los_utc,los_azimuth_deg,duration_s,visible'
run() {  # file, options...
  local file=$1
  shift
  "$exe" --batch --model sgp4 --landmark 137.0,35.0 --save-passes "$file" "$@" 2>err.txt
}

run iss.csv --at 2025-10-04T00:00:00Z --passes "ISS (ZARYA)" --pass-days 1
check "a day of ISS passes is saved" test $? -eq 0
check "the header, exactly" test "$(head -1 iss.csv)" = "$header"
check "LF line ends only" test "$(tr -cd '\r' <iss.csv | wc -c)" -eq 0
row='^ISS \(ZARYA\),(T),(A),(T),(A),(A),(T),(A),[0-9]+\.[0-9],[01]$'
time='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]Z'
angle='-?[0-9]+\.[0-9]{3}'
row=${row//(T)/$time}
row=${row//(A)/$angle}
check "every row has the fields' forms" test "$(tail -n +2 iss.csv | grep -Evc "$row")" -eq 0
check "several passes" test "$(tail -n +2 iss.csv | wc -l)" -ge 5
check "the first pass, to the tenth (SGP4 and an independent computation agree to well under 1 s)" \
  grep -q '^ISS (ZARYA),2025-10-04T00:27:3[34]\.[0-9]Z,220\.[34]' iss.csv

if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  LC_ALL=de_DE.UTF-8 run iss-de.csv --at 2025-10-04T00:00:00Z --passes "ISS (ZARYA)" --pass-days 1
  check "the same bytes in de_DE.UTF-8" cmp -s iss.csv iss-de.csv
fi

# Started inside the first pass (AOS 00:27:33) and ended inside it (LOS 00:38:24).
run inside.csv --at 2025-10-04T00:30:00Z --passes "ISS (ZARYA)" --pass-days 0.003
check "inside one pass: one row" test "$(tail -n +2 inside.csv | wc -l)" -eq 1
check "no AOS, no LOS, no duration" grep -Eq '^ISS \(ZARYA\),,,2025-10-04T00:32:5[78]\.[0-9]Z,65\.[0-9]{3},[0-9.]+,,,,0$' inside.csv

run geo.csv --at 2025-10-04T00:00:00Z --passes HIMAWARI-8
check "a geostationary satellite is saved" test $? -eq 0
check "always above: one row with neither AOS nor LOS" \
  test "$(tail -n +2 geo.csv | grep -Ec '^HIMAWARI-8,,,[^,]+,4[0-9]\.[0-9]{3},[^,]+,,,,[01]$')" -eq 1
check "and it says so" grep -q "HIMAWARI-8: always above" err.txt

"$exe" --batch --model sgp4 --at 2025-10-04T00:00:00Z --landmark 15.6,78.2 --passes "ISS (ZARYA)" \
  --save-passes never.csv 2>err.txt
check "never rises: the header alone" test "$(cat never.csv)" = "$header"
check "and it says so" grep -q "ISS (ZARYA): never rises above 0.0 deg" err.txt

# The passes are SGP4's whatever model draws the map, and a name is found in any case.
"$exe" --batch --at 2025-10-04T00:00:00Z --passes-index 3 --save-passes kepler.csv 2>/dev/null
"$exe" --batch --at 2025-10-04T00:00:00Z --passes-index 3 --model sgp4 --save-passes sgp4.csv 2>/dev/null
check "without --model the same bytes as with --model sgp4" cmp -s kepler.csv sgp4.csv
check "and rows in it" test "$(wc -l <kepler.csv)" -ge 3
run lower.csv --at 2025-10-04T00:00:00Z --passes "iss (zarya)" --pass-days 1
check "'iss (zarya)' finds what 'ISS (ZARYA)' finds" cmp -s lower.csv iss.csv

# Without a file, or with -, the same CSV goes to standard output.
"$exe" --batch --at 2025-10-04T00:00:00Z --passes-index 3 >out.csv 2>err.txt
check "--passes-index without --save-passes exits 0" test $? -eq 0
check "and writes the CSV on standard output" cmp -s out.csv sgp4.csv
"$exe" --batch --at 2025-10-04T00:00:00Z --passes-index 3 --save-passes - >dash.csv 2>/dev/null
check "--save-passes - writes it there too" cmp -s dash.csv sgp4.csv
check "and no file named -" test ! -e ./-

# The age of the element set at the search's start, on standard error: a warning beyond two
# weeks (the bundled ISS elements are of 2025-10-03).
"$exe" --batch --at 2025-10-04T00:00:00Z --passes "ISS (ZARYA)" --pass-days 0.1 >/dev/null 2>err.txt
check "a fresh element set's age, without a warning" \
  grep -Eq '^n4vex: ISS \(ZARYA\): elements 0\.[0-9] days old at 2025-10-04 00:00 UTC$' err.txt
"$exe" --batch --at 2026-12-14T00:00:00Z --passes "ISS (ZARYA)" --pass-days 0.1 >/dev/null 2>err.txt
check "437 days: the age and the warning" grep -qx \
  "n4vex: ISS (ZARYA): elements 437 days old at 2026-12-14 00:00 UTC; predictions beyond about two weeks are unreliable" err.txt

refused() {  # expected message start, options...
  local message=$1
  shift
  "$exe" --batch --at 2025-10-04T00:00:00Z "$@" >out.txt 2>err.txt
  local status=$?
  check "$* exits 2 (status $status)" test "$status" -eq 2
  check "$* says: $message" grep -q "^n4vex: $message" err.txt
  check "$* writes no file" test ! -e refused.csv
}
refused "--pass-days: '0' is not" --passes ISS --pass-days 0 --save-passes refused.csv
refused "--pass-days: '11' is not" --passes ISS --pass-days 11 --save-passes refused.csv
refused "--pass-days: '1,5' is not" --passes ISS --pass-days 1,5 --save-passes refused.csv
refused "--min-elevation: '90' is not" --passes ISS --min-elevation 90 --save-passes refused.csv
refused "--min-elevation: '-1' is not" --passes ISS --min-elevation -1 --save-passes refused.csv
refused "--observer-height: '9001' is not" --passes ISS --observer-height 9001 --save-passes refused.csv
refused "--passes-index: 'x' is not" --passes-index x --save-passes refused.csv
refused "--passes-index: 99999 is past the end of the list" --passes-index 99999 --save-passes refused.csv
refused "--passes: 'NO SUCH SATELLITE': 該当衛星は見つかりません。" --passes "NO SUCH SATELLITE" --save-passes refused.csv
refused "--save-passes needs the satellite" --save-passes refused.csv
refused "--passes-index and --passes both choose" --passes ISS --passes-index 1 --save-passes refused.csv
exit $fail
