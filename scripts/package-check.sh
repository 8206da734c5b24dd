#!/usr/bin/env bash
# Builds the Debian package from the release build (build/release, or the build folder given) and
# checks it: the files it installs, its control fields, the desktop entry, the AppStream description
# and the file type as installed, the installed program finding its samples, and lintian where it is
# installed. The release build is RelWithDebInfo: CPack strips the binaries, so its package is the
# one a Release build would give, and the check reuses what the tests already built.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/release}"
started=$(date +%s%N)
fail() { echo "package check: $*" >&2; exit 1; }

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target quorvane quorvane-cli quorvane_compressed_docs >/dev/null
rm -f "$build"/quorvane_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; fail "cpack failed"; }
debs=("$build"/quorvane_*.deb)
deb="${debs[0]}"
[ -f "$deb" ] || fail "cpack made no package"
version="$(sed -n 's/^project(Quorvane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
[ "$(basename "$deb")" = "quorvane_${version}_$(dpkg --print-architecture).deb" ] || fail "package name $(basename "$deb")"

# Exactly these files, nothing else (no test or benchmark programs, nothing outside /usr).
share=./usr/share
expected=(
  ./usr/bin/quorvane ./usr/bin/quorvane-cli
  $share/applications/org.quorvane.Quorvane.desktop
  $share/metainfo/org.quorvane.Quorvane.metainfo.xml
  $share/mime/packages/quorvane.xml
  $share/icons/hicolor/scalable/apps/quorvane.svg $share/icons/hicolor/256x256/apps/quorvane.png
  $share/man/man1/quorvane.1.gz $share/man/man1/quorvane-cli.1.gz
  $share/doc/quorvane/copyright $share/doc/quorvane/changelog.gz
)
for f in "$root"/examples/*; do expected+=("$share/quorvane/examples/$(basename "$f")"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort) ||
  fail "the package's files differ from the expected ones (< expected, > in the package)"

# The control fields; the dependencies are those dpkg-shlibdeps found.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorvane ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
for name in Maintainer Section Priority Description; do [ -n "$(field "$name")" ] || fail "no $name field"; done
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] || fail "the description has no long text"
for lib in libqt6widgets6 libqt6network6 libqt6gui6 libc6; do
  field Depends | grep -q "\b$lib\b" || fail "Depends does not name $lib: $(field Depends)"
done

# The files as installed.
tree="$(mktemp -d)"
program=""
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  rm -rf "$tree"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$tree"
for exe in quorvane quorvane-cli; do
  ! readelf -S "$tree/usr/bin/$exe" | grep -q '\.debug_' || fail "$exe is not stripped"
done
desktop="$tree/usr/share/applications/org.quorvane.Quorvane.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused the desktop entry"
grep -qx 'Exec=quorvane %f' "$desktop" || fail "the desktop entry does not start quorvane with the file"
grep -qx 'MimeType=application/x-quorvane-job;' "$desktop" || fail "the desktop entry does not take quote files"
appstreamcli validate --no-net "$tree/usr/share/metainfo/org.quorvane.Quorvane.metainfo.xml" >"$tree/appstream.log" 2>&1 ||
  { cat "$tree/appstream.log" >&2; fail "appstreamcli refused the description"; }
grep -q "<release version=\"$version\"" "$tree/usr/share/metainfo/org.quorvane.Quorvane.metainfo.xml" ||
  fail "the description does not list version $version"
# The file type, through the database the desktop reads: *.kpz in any case.
update-mime-database "$tree/usr/share/mime" >"$tree/mime.log" 2>&1 ||
  { cat "$tree/mime.log" >&2; fail "update-mime-database refused the file type"; }
grep -qx '50:application/x-quorvane-job:\*\.kpz' "$tree/usr/share/mime/globs2" ||
  fail "the file type's glob: $(grep quorvane "$tree/usr/share/mime/globs2" || true)"
[ "$(od -An -tu1 -j16 -N8 "$tree/usr/share/icons/hicolor/256x256/apps/quorvane.png" | tr -s ' ')" = " 0 0 1 0 0 0 1 0" ] ||
  fail "the 256x256 icon is not 256 x 256"

# The installed programs: their version, and the desktop program filling a new data folder from the
# samples installed beside it (a sample only the installed folder has shows where they came from).
[ "$("$tree/usr/bin/quorvane-cli" --version)" = "quorvane-cli $version" ] || fail "quorvane-cli --version"
[ "$("$tree/usr/bin/quorvane" --version)" = "quorvane $version" ] || fail "quorvane --version"
# The translations are inside the programs.
LC_ALL=C "$tree/usr/bin/quorvane-cli" --language es --help | grep -q '^Uso: quorvane-cli ' ||
  fail "the installed quorvane-cli has no Spanish"
grep -qx 'Comment\[es\]=.*' "$desktop" || fail "the desktop entry has no Spanish comment"
grep -q '<summary xml:lang="es">' "$tree/usr/share/metainfo/org.quorvane.Quorvane.metainfo.xml" ||
  fail "the description has no Spanish summary"
zcat "$tree/usr/share/man/man1/quorvane-cli.1.gz" | grep -q '^\.SH EXIT STATUS' || fail "the manual page has no exit status"
cp "$tree/usr/share/quorvane/examples/cocina.kpz" "$tree/usr/share/quorvane/examples/installed.kpz"
mkdir -m 700 "$tree/run"
QT_QPA_PLATFORM=offscreen QUORVANE_DATA="$tree/data" XDG_CONFIG_HOME="$tree/config" XDG_RUNTIME_DIR="$tree/run" \
  "$tree/usr/bin/quorvane" &
program=$!
for _ in $(seq 100); do [ -e "$tree/data/prueba.kpz" ] && break; sleep 0.05; done
[ -e "$tree/data/installed.kpz" ] || fail "the installed program did not take its samples from share/quorvane/examples"
kill "$program" && wait "$program" 2>/dev/null || true
program=""

# lintian, where it is installed: its errors fail the check (each is a break of Debian policy that
# users of the package would meet, and the package has none); its warnings are shown.
if command -v lintian >/dev/null; then
  rc=0
  report="$(lintian --fail-on error "$deb" 2>&1)" || rc=$?
  grep -v "running with root privileges" <<<"$report" || true
  [ $rc -eq 0 ] || fail "lintian reports errors"
else
  echo "package check: lintian is not installed; skipped (apt-get install lintian)"
fi

size=$(stat -c %s "$deb")
elapsed=$((($(date +%s%N) - started) / 1000000))
echo "package check: $(basename "$deb") ok, $((size / 1024)) KiB, $((elapsed / 1000)).$(printf %03d $((elapsed % 1000)))s"
