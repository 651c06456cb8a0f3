#!/usr/bin/env bash
# Checks the installation of the build in build/ (built beforehand by scripts/build.sh):
#  - the desktop entry, the AppStream metainfo and the manual page are valid;
#  - the Debian package builds with cpack and lintian finds no error in it;
#  - a staged install (DESTDIR) runs on its own: started headless from the staging folder
#    with a fresh data home, it seeds the working directory from the staged share/n4vex,
#    starts its companion from the staged libexec/n4vex, and reaches tracking.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$root/build
id=org.n4vex.N4Vex
fail() { echo "test-package: $*" >&2; exit 1; }

desktop-file-validate --no-hints "data/desktop/$id.desktop"
appstreamcli validate --no-net "data/desktop/$id.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net "data/desktop/$id.metainfo.xml"; fail "metainfo not valid"; }
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l docs/n4vex.1 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "manual page: $warnings"
echo "test-package: desktop entry, metainfo and manual page are valid"

# The package.
rm -f "$build"/n4vex_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/n4vex_*.deb)
lintian --fail-on error "$deb" || fail "lintian found errors in $deb"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libcurl4 fonts-ipafont-gothic xdg-utils; do
  [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
echo "test-package: $(basename "$deb") passes lintian; depends on $depends"

# A staged install.
stage=$(mktemp -d)
home=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$stage" "$home"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr
for f in bin/n4vex libexec/n4vex/netget libexec/n4vex/elsetget; do
  [ -x "$usr/$f" ] || fail "not installed: $f"
  ! grep -qF "$build" "$usr/$f" || fail "$f names the build tree $build"
done
for f in share/n4vex/translations/en.mo share/n4vex/workdir/N4_vex_en.txt; do
  [ -s "$usr/$f" ] || fail "not installed: $f"
done
# The staged program finds its English catalogue from its own folder.
refusal=$(cd / && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES HOME="$home" XDG_DATA_HOME="$home/english" LANG=en_US.UTF-8 \
  "$usr/bin/n4vex" --batch --at '2021-08-06 21:30:00' --landmark 999,0 2>&1) && fail "a refused landmark was taken"
[ "$refusal" = "Invalid longitude." ] || fail "the staged program's refusal under English: $refusal"
echo "test-package: the staged program speaks English from its installed catalogue"

# Started from outside the staging folder with a fresh data home. A fresh copy of the
# catalogue as the companion's kept download lets netget write dim.csv without a network,
# which shows that the program found it in the staged libexec/n4vex.
work=$home/data/n4vex
mkdir -p "$work"
cp "$usr/share/n4vex/workdir/TLE_comp.txt" "$work/TLE_next.txt"
(cd / && HOME=$home XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=offscreen exec "$usr/bin/n4vex" >"$home/out.log" 2>&1) &
pid=$!
for _ in $(seq 1 32); do  # the update check reads dim.csv after the ten-second splash
  [ -f "$work/dim.csv" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$home/out.log"; fail "the staged program ended during start-up"; }
  sleep 0.25
done
[ -f "$work/dim.csv" ] || { cat "$home/out.log"; fail "the staged program did not start netget from libexec/n4vex"; }
for f in "$usr"/share/n4vex/workdir/*; do
  cmp -s "$f" "$work/$(basename "$f")" || fail "working directory not seeded with $(basename "$f")"
done
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=
echo "test-package: the staged program seeded its working directory and started its companion"

# The same staged program on a virtual display, driven to tracking like a user.
QT_QPA_PLATFORM=xcb bash tests/smoke/smoke.sh "$usr/bin/n4vex"
echo "test-package: the staged program reaches tracking"
