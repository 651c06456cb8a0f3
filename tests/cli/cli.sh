#!/usr/bin/env bash
# The real executable's command line without any display: help and version on standard output
# with status 0, faults on standard error with status 2, and a batch run that seeds a fresh
# working directory and writes a report and a picture. Usage: cli.sh <n4vex executable>
set -uo pipefail
exe=$(readlink -f "$1")
data=$(readlink -f "$(dirname "${BASH_SOURCE[0]}")/../data")
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
enter_scratch_folder

"$exe" --help >out.txt 2>err.txt
check "--help exits 0" test $? -eq 0
check "--help prints the usage" grep -q -- "--save-search-view FILE" out.txt
check "--help tells of --save-sky" grep -q -- "--save-sky FILE" out.txt
check "--help prints nothing on stderr" test ! -s err.txt
check "--help says --model overrides the saved choice" grep -A3 -- "--model MODEL" out.txt | grep -q "choice saved from"

"$exe" --version >out.txt 2>err.txt
check "--version exits 0" test $? -eq 0
check "--version prints the version" grep -q "2.40" out.txt

"$exe" --no-such-option >out.txt 2>err.txt
check "an unknown option exits 2" test $? -eq 2
check "one line names the option" test "$(head -1 err.txt)" = "n4vex: unknown option --no-such-option"
check "then a pointer to the help, and nothing more" test "$(tail -n +2 err.txt)" = "Try 'n4vex --help'."
check "nothing on stdout" test ! -s out.txt

# A toolkit option reaches the toolkit in either form: here a platform it has no plugin for.
for form in "-platform nosuchplatform" "-platform=nosuchplatform"; do
  status=$({ "$exe" $form >out.txt 2>err.txt; echo $?; } 2>/dev/null)  # the shell's "Aborted" aside
  check "$form fails (status $status)" test "$status" -ne 0
  check "$form reaches the toolkit" grep -q 'platform plugin "nosuchplatform"' err.txt
done

"$exe" --rate 0 >out.txt 2>err.txt
check "--rate 0 exits 2" test $? -eq 2

"$exe" --batch --at '2021-08-06 21:30:00' --landmark 200,35 --save-stats s.txt >out.txt 2>err.txt
check "a refused landmark exits 2" test $? -eq 2
check "with the panel's message" test "$(cat err.txt)" = "経度が不正です。"

"$exe" --batch --at '2021-08-06 21:30:00' --catalog missing.txt >out.txt 2>err.txt
check "a missing catalogue exits 1" test $? -eq 1
check "with the loader's message, then the file" test "$(cat err.txt)" = "軌道要素(TLE)ﾌｧｲﾙが見つかりません。 $PWD/missing.txt"

# A real catalogue in the space-track style ("0 " name prefixes, names over 24 characters)
# loads when named; a refused one is named with its line after the loader's message.
real=$data/catalogue/space-track-style.txt
"$exe" --batch --at '2021-08-06 21:30:00' --catalog "$real" --save-stats named.txt >out.txt 2>err.txt
check "a space-track-style catalogue loads: $(cat err.txt)" test $? -eq 0 -a -s named.txt
{ head -n 5 "$real"; } >cut.txt
"$exe" --batch --at '2021-08-06 21:30:00' --catalog cut.txt >out.txt 2>err.txt
check "a record cut short exits 1" test $? -eq 1
check "with the loader's message, the file and the line" test "$(cat err.txt)" = "ｴﾗｰが発生しました。(ｺｰﾄﾞ 62) $PWD/cut.txt: line 5"

"$exe" --workdir wd --batch --at '2021-08-06T12:30:00Z' --ticks 1 --search-index 1 \
  --save-stats s.txt --save-search r.txt --save-map map.png >out.txt 2>err.txt
check "a batch run exits 0" test $? -eq 0
check "and prints nothing" test ! -s err.txt -a ! -s out.txt
check "the working directory is seeded" test -f wd/TLE_comp.txt -a -f wd/planets2.csv
check "the statistics report is written" test -s s.txt
check "the search report is written" test -s r.txt
check "the map is a PNG" test "$(head -c 8 map.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a"
check "no report lands in the working directory" test -z "$(ls wd | grep '^n4vex')"
# The batch mode depends on its options alone: the choice saved from the orbit window's menu
# is neither read nor written.
"$exe" --batch --at '2021-08-06T12:30:00Z' --save-positions plain.csv 2>/dev/null
mkdir -p "$XDG_CONFIG_HOME/n4vex"
printf 'model=sgp4\nearth-rotation=true\n' >"$XDG_CONFIG_HOME/n4vex/settings.ini"
cp "$XDG_CONFIG_HOME/n4vex/settings.ini" saved.ini
"$exe" --batch --at '2021-08-06T12:30:00Z' --save-positions saved.csv 2>/dev/null
check "a saved choice leaves the batch mode's positions as they are" cmp -s plain.csv saved.csv
check "and the batch mode leaves it as it is" cmp -s saved.ini "$XDG_CONFIG_HOME/n4vex/settings.ini"
"$exe" --batch --at '2021-08-06T12:30:00Z' --model sgp4 --save-positions sgp4.csv 2>/dev/null
check "(SGP4 gives other positions)" test -s sgp4.csv -a -n "$(cmp plain.csv sgp4.csv)"
# The sky window's plot: a PNG of the picture's 301 x 301 pixels (width and height in the
# IHDR chunk, bytes 17-24), the same for the same instant, and only in the batch mode.
"$exe" --batch --at '2021-08-06T12:30:00Z' --landmark 137,35 --save-sky sky.png >out.txt 2>err.txt
check "--save-sky exits 0" test $? -eq 0 -a ! -s err.txt
check "the sky is a PNG of 301 x 301" test "$(head -c 24 sky.png | tail -c 8 | od -An -tx1 | tr -d ' \n')" = "0000012d0000012d"
"$exe" --batch --at '2021-08-06T12:30:00Z' --landmark 137,35 --save-sky sky2.png 2>/dev/null
check "the same sky again" cmp -s sky.png sky2.png
"$exe" --batch --at '2021-08-06T00:30:00Z' --landmark 137,35 --save-sky sky3.png 2>/dev/null
check "another sky twelve hours on" test -n "$(cmp sky.png sky3.png)"
"$exe" --batch --at '2021-08-06T12:30:00Z' --landmark 137,35 --passes ISS --save-sky sky4.png >/dev/null 2>&1
check "with --passes the sky also shows the satellite's next pass" test -s sky4.png -a -n "$(cmp sky.png sky4.png)"
"$exe" --save-sky sky.png >out.txt 2>err.txt
check "--save-sky without --batch exits 2" test $? -eq 2
check "saying it belongs to the batch mode" grep -q "^n4vex: --save-sky belongs to the batch mode (--batch)" err.txt

# --at now: the report's date line is the system clock's, to the minute.
before=$(date '+%Y/%-m/%-d %-H:%-M')
"$exe" --batch --at now --save-stats now.txt >out.txt 2>err.txt
check "--at now --save-stats exits 0: $(cat err.txt)" test $? -eq 0 -a -s now.txt
after=$(date '+%Y/%-m/%-d %-H:%-M')
stamp=$(head -1 now.txt | iconv -f SHIFT_JIS -t UTF-8 | tr -d '\r')
check "and its report is of now: $stamp" bash -c '[[ "$1" == "日時  $2:"* || "$1" == "日時  $3:"* ]]' _ "$stamp" "$before" "$after"

# A report name as long as the file system takes (255 bytes).
long=$(printf 'r%.0s' $(seq 1 251)).txt
"$exe" --batch --at '2021-08-06T12:30:00Z' --save-stats "$long" >out.txt 2>err.txt
check "a 255-byte report name is saved: $(cat err.txt)" test $? -eq 0 -a -s "$long"

# A local time the clock shows twice (set back at the end of summer time) is its earlier
# occurrence in every zone, whatever --at came before it, and the offset taken is said.
for row in "Europe/Berlin|2021-10-31 02:30:00|+02:00|+01:00" "America/New_York|2021-11-07 01:30:00|-04:00|-05:00"; do
  IFS='|' read -r zone at earlier later <<<"$row"
  iso=${at/ /T}
  for first in "" "2021-07-01 12:00:00" "2021-12-01 12:00:00"; do
    TZ=$zone "$exe" --batch ${first:+--at "$first"} --at "$at" --save-stats twice.txt >out.txt 2>err.txt
    check "$zone $at after '$first' exits 0" test $? -eq 0
    check "$zone $at after '$first' says which: $(cat err.txt)" test "$(cat err.txt)" = \
      "n4vex: --at: '$at' occurs twice in the local time zone; the earlier, at UTC$earlier, is taken"
    TZ=$zone "$exe" --batch --at "$iso$earlier" --save-stats earlier.txt 2>/dev/null
    check "$zone $at after '$first' is the earlier one" cmp -s twice.txt earlier.txt
  done
  TZ=$zone "$exe" --batch --at "$iso$later" --save-stats later.txt 2>/dev/null
  check "$zone: the later one gives another report" test -s later.txt -a -n "$(cmp later.txt earlier.txt)"
done

# The language of the messages follows the locale (Japanese for ja_* and C, English for any
# other), and --language goes before it; the reports stay Japanese in either.
in_locale() {  # locale, command...
  local locale=$1
  shift
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$locale" "$@"
}
for row in "en_US.UTF-8||Invalid longitude." "de_DE.UTF-8||Invalid longitude." "ja_JP.UTF-8||経度が不正です。" \
           "C||経度が不正です。" "C|--language en|Invalid longitude." "en_US.UTF-8|--language ja|経度が不正です。"; do
  IFS='|' read -r locale option expected <<<"$row"
  in_locale "$locale" "$exe" $option --batch --at '2021-08-06 21:30:00' --landmark 999,0 >out.txt 2>err.txt
  check "LANG=$locale $option: the refusal exits 2" test $? -eq 2
  check "LANG=$locale $option: the refusal reads '$expected': $(cat err.txt)" test "$(cat err.txt)" = "$expected"
done
in_locale en_US.UTF-8 "$exe" --language de --version >out.txt 2>err.txt
check "--language takes ja or en only" test $? -eq 2 -a "$(head -1 err.txt)" = "n4vex: --language: 'de' is neither ja nor en"
for locale in ja_JP.UTF-8 en_US.UTF-8; do
  in_locale "$locale" "$exe" --batch --at '2021-08-06T12:30:00Z' --ticks 1 --search-index 1 \
    --save-stats "s-$locale.txt" --save-search "r-$locale.txt" >out.txt 2>err.txt
  check "LANG=$locale: reports saved: $(cat err.txt)" test $? -eq 0 -a -s "s-$locale.txt" -a -s "r-$locale.txt"
done
check "the statistics report saved under English is the Japanese one" cmp -s s-ja_JP.UTF-8.txt s-en_US.UTF-8.txt
check "the search report saved under English is the Japanese one" cmp -s r-ja_JP.UTF-8.txt r-en_US.UTF-8.txt
in_locale en_US.UTF-8 "$exe" --batch --at '2021-08-06 21:30:00' --catalog missing.txt >out.txt 2>err.txt
check "the loader's message in English" test "$(cat err.txt)" = "Orbital element (TLE) file not found. $PWD/missing.txt"
# The windows with a settings file holding one value the program cannot read: standard error
# says so once, in the language the file chose, naming the line. The notice's box then waits
# for the user, where the run is ended; the file is as it was.
printf 'model=sgp4\nsky-window=maybe\nlanguage=en\n' >"$XDG_CONFIG_HOME/n4vex/settings.ini"
cp "$XDG_CONFIG_HOME/n4vex/settings.ini" unread.ini
QT_QPA_PLATFORM=offscreen timeout 8 "$exe" --workdir wd >out.txt 2>err.txt
check "an unreadable setting is told once on standard error" \
  test "$(grep -c '^n4vex: The settings file could not be read\. The defaults are used' err.txt)" -eq 1
check "naming the file and the line" grep -qF "$XDG_CONFIG_HOME/n4vex/settings.ini: line 2: sky-window=maybe" err.txt
check "and the file is left as it was" cmp -s unread.ini "$XDG_CONFIG_HOME/n4vex/settings.ini"
exit $fail
