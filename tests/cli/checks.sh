# Sourced by the command-line tests: a scratch folder as the current directory, with a
# working directory of its own and no display, and check, which notes a failed condition in
# fail (the script's exit status) and goes on.
fail=0
check() {  # description, condition...
  local what=$1
  shift
  if ! "$@"; then
    echo "FAILED: $what"
    fail=1
  fi
}

enter_scratch_folder() {
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
  export XDG_DATA_HOME="$tmp/xdg" XDG_CONFIG_HOME="$tmp/config"
  # The program's messages in Japanese under any locale but C (where they are Japanese anyway),
  # so the checks of its texts hold in the suite's run in another locale too; the checks of the
  # language choice set the locale of their own runs.
  export LANGUAGE=ja
  cd "$tmp" || exit 1
}
