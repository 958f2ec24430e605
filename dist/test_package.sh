#!/usr/bin/env bash
# Builds the Debian package of the build and checks its name, its dependencies and that it
# holds the program, the user's tools, the data, the desktop entry, the icons, the manual
# pages, the copyright and the changelog, and not the development tools; then lintian must
# find no error in it (its accepted findings are in dist/lintian-overrides).
#   test_package.sh BUILD_DIR WORK_DIR VERSION
set -euo pipefail
build=$1 work=$2 version=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack --config CPackConfig.cmake -B "$work" >"$work/cpack.log") ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb=$work/zelvora_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $deb: $(ls "$work")"

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's#^\./#/#' >"$work/files"
for f in /usr/bin/zelvora /usr/bin/zelvora-library /usr/bin/zelvora-export \
  /usr/share/zelvora/ZVdat/AAZV5q.zvp /usr/share/zelvora/ZVdat/AAZV5w.zvd /usr/share/zelvora/ZVdat/AAZV5i.zvd \
  /usr/share/zelvora/ZVPh/imp3.jpg /usr/share/zelvora/Program/AAZV5prog.txt /usr/share/zelvora/User/ \
  /usr/share/applications/zelvora.desktop /usr/share/icons/hicolor/scalable/apps/zelvora.svg \
  /usr/share/icons/hicolor/48x48/apps/zelvora.png /usr/share/man/man1/zelvora.1.gz \
  /usr/share/man/man1/zelvora-library.1.gz /usr/share/man/man1/zelvora-export.1.gz \
  /usr/share/doc/zelvora/copyright /usr/share/doc/zelvora/changelog.gz \
  /usr/share/lintian/overrides/zelvora; do
  grep -qxF "$f" "$work/files" || fail "the package lacks $f"
done
for tool in zelvora-pictures zelvora-synth zelvora-tone; do
  ! grep -q "/$tool" "$work/files" || fail "the package holds the development tool $tool"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for d in libqt6widgets6 libqt6gui6 libqt6core6 libasound2 libsndfile1 qt6-qpa-plugins libc6; do
  grep -q "\b$d\b" <<<"$depends" || fail "the package does not depend on $d"
done
[ "$(dpkg-deb -f "$deb" Package)" = zelvora ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh installs it)"
status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
[ $status = 0 ] || fail "lintian found errors in the package (exit status $status)"
echo "debian package: ok ($(du -h "$deb" | cut -f1)), lintian: no error"
