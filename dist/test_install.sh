#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program as a new user
# would: offscreen, with an empty home, from a folder that holds no data.
#   test_install.sh BUILD_DIR WORK_DIR VERSION
# Checks: every installed command answers --help and --version and has its manual page, the
# development tools are not installed; the first start makes the user's
# data folder from the installed copy and loads the library; a second start keeps a file
# the user changed and brings back a shipped file the user deleted; --data names a folder
# and a missing one is refused.
set -euo pipefail
build=$1 work=$2 version=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/home" "$work/elsewhere"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

for command in zelvora zelvora-library zelvora-export; do
  [ -x "$prefix/bin/$command" ] || fail "$command is not installed"
  [ "$("$prefix/bin/$command" --version)" = "$command $version" ] || fail "$command --version"
  "$prefix/bin/$command" --help | grep -q "^usage: $command" || fail "$command --help"
  [ -f "$prefix/share/man/man1/$command.1.gz" ] || fail "no manual page for $command"
  zcat "$prefix/share/man/man1/$command.1.gz" | grep -q "^\.TH" || fail "the manual page of $command is no manual page"
done
# The development tools are built, not installed.
for command in zelvora-pictures zelvora-synth zelvora-tone; do
  [ -x "$build/$command" ] || fail "$command is not built"
  [ ! -e "$prefix/bin/$command" ] || fail "the development tool $command is installed"
done
[ -f "$prefix/share/doc/zelvora/copyright" ] || fail "no copyright file"
[ -f "$prefix/share/zelvora/ZVdat/AAZV5q.zvp" ] || fail "the library is not installed"
[ -d "$prefix/share/zelvora/User" ] || fail "User/ is not installed"

# Starts the installed program in an empty home from a folder without data files; it
# prints the library's size and ends once the library has loaded.
start() {
  (cd "$work/elsewhere" &&
    env -i PATH=/usr/bin:/bin HOME="$work/home" QT_QPA_PLATFORM=offscreen ZELVORA_STARTUP_PROBE=1 \
      timeout 120 "$prefix/bin/zelvora" "$@")
}

user=$work/home/.local/share/zelvora
out=$(start) || fail "the first start failed: $out"
echo "$out"
programs=$(find "$prefix/share/zelvora/Program" -name 'Zv*.txt' | wc -l)
grep -q "library load: .* ms, $programs programs" <<<"$out" || fail "the library did not load its $programs programs"
[ -f "$user/ZVdat/AAZV5q.zvp" ] || fail "the user's data folder was not made"
diff -r "$prefix/share/zelvora" "$user" >/dev/null || fail "the user's folder differs from the installed copy"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the program wrote into the folder it was started from"

# The user edits the about text and deletes a picture.
printf 'My own notes\r\n' >"$user/ZVdat/AAZV5a.zvd"
rm "$user/ZVPh/imp1.jpg"
out=$(start) || fail "the second start failed: $out"
grep -q "library load: .* ms, $programs programs" <<<"$out" || fail "the second start did not load the library"
[ "$(cat "$user/ZVdat/AAZV5a.zvd")" = $'My own notes\r' ] || fail "the user's changed file was replaced"
cmp -s "$prefix/share/zelvora/ZVPh/imp1.jpg" "$user/ZVPh/imp1.jpg" || fail "the deleted shipped picture did not come back"

# XDG_DATA_HOME moves the user's folder.
(cd "$work/elsewhere" &&
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$work/xdg" QT_QPA_PLATFORM=offscreen \
    ZELVORA_STARTUP_PROBE=1 timeout 120 "$prefix/bin/zelvora" >/dev/null) || fail "the start with XDG_DATA_HOME failed"
[ -f "$work/xdg/zelvora/ZVdat/AAZV5q.zvp" ] || fail "XDG_DATA_HOME was not followed"

# --data names the folder; a missing one is refused before any window opens, on standard
# error and in a message box (which waits for a click offscreen too, so it is cut short).
cp -r "$prefix/share/zelvora" "$work/given"
out=$(start --data ../given) || fail "the start with --data failed: $out"
grep -q "library load: .* ms, $programs programs" <<<"$out" || fail "--data: the library did not load"
(cd "$work/elsewhere" && env -i PATH=/usr/bin:/bin HOME="$work/home" QT_QPA_PLATFORM=offscreen \
  timeout 5 "$prefix/bin/zelvora" --data "$work/missing" >"$work/missing.log" 2>&1) && fail "a missing --data folder was accepted"
grep -q "The data folder $work/missing does not exist" "$work/missing.log" ||
  fail "the missing folder was not named: $(cat "$work/missing.log")"
status=0
start stray >"$work/stray.log" 2>&1 || status=$?
[ $status = 2 ] || fail "a stray argument: exit status $status, not 2"
echo "installed program: ok"
