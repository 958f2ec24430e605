#!/usr/bin/env bash
# Builds the Debian package of the build and checks its name, its dependencies and that it
# holds the program, the tools, the data, the desktop entry, the icons and the manual pages.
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
for f in /usr/bin/zelvora /usr/bin/zelvora-library /usr/bin/zelvora-export /usr/bin/zelvora-pictures \
  /usr/bin/zelvora-synth /usr/bin/zelvora-tone \
  /usr/share/zelvora/ZVdat/AAZV5q.zvp /usr/share/zelvora/ZVdat/AAZV5w.zvd /usr/share/zelvora/ZVdat/AAZV5i.zvd \
  /usr/share/zelvora/ZVPh/imp3.jpg /usr/share/zelvora/Program/AAZV5prog.txt /usr/share/zelvora/User/ \
  /usr/share/applications/zelvora.desktop /usr/share/icons/hicolor/scalable/apps/zelvora.svg \
  /usr/share/icons/hicolor/48x48/apps/zelvora.png /usr/share/man/man1/zelvora.1; do
  grep -qxF "$f" "$work/files" || fail "the package lacks $f"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for d in libqt6widgets6 libqt6gui6 libqt6core6 libasound2 libsndfile1 qt6-qpa-plugins libc6; do
  grep -q "\b$d\b" <<<"$depends" || fail "the package does not depend on $d"
done
[ "$(dpkg-deb -f "$deb" Package)" = zelvora ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
echo "debian package: ok ($(du -h "$deb" | cut -f1))"
