#!/usr/bin/env bash
# The desktop program as a menu or a file manager starts it: --version and --help without a display;
# a first start makes and seeds the data folder and becomes the running program; a later start hands
# its file to the running program and ends; starts at the same moment leave one running program.
# Usage: program.sh QUORVANE WORKDIR SOURCEDIR
set -u
app="$1"
work="$2"
src="$3"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
started=()
# The sockets' folder: a short path of its own (a socket's path is limited to about 100 characters).
runtime="$(mktemp -d)"
stop_all() {
  for p in "${started[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap stop_all EXIT
fail() { echo "FAIL: $*"; exit 1; }
# until SECONDS COMMAND...: waits for a condition, false when it does not come.
until_true() {
  local tries=$(($1 * 20))
  shift
  while [ $tries -gt 0 ]; do
    "$@" && return 0
    sleep 0.05
    tries=$((tries - 1))
  done
  return 1
}
running() { kill -0 "$1" 2>/dev/null; }
last_job_is() { grep -qxF "1=$1" config/KORVO.ini 2>/dev/null; }
recent_has() { grep -qE "^[1-5]=$1\$" config/KORVO.ini 2>/dev/null; }

version="$(sed -n 's/^project(Quorvane VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")"
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" --version 2>err.txt)"; rc=$?
[ $rc -eq 0 ] || fail "--version: exit $rc: $(cat err.txt)"
[ "$out" = "quorvane $version" ] || fail "--version: \"$out\""
[ ! -s err.txt ] || fail "--version wrote to stderr: $(cat err.txt)"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" --help >help.txt 2>err.txt || fail "--help: exit $?"
grep -q "\[FILE.kpz\]" help.txt || fail "--help: $(cat help.txt)"
# The help in the language of the settings file, else of the system; as written under the C locale.
mkdir -p lang && printf '[Quorvane]\nLanguage=es\n' >lang/KORVO.ini
while IFS='|' read -r environment want; do
  # shellcheck disable=SC2086 # the environment is words
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANG $environment \
    "$app" --help >help.txt 2>err.txt || fail "--help with $environment: exit $?"
  grep -qF "$want" help.txt || fail "--help with $environment: no \"$want\": $(head -3 help.txt)"
done <<CASES
LC_ALL=C XDG_CONFIG_HOME=$work/none|Cutting plans for rectangular pieces.
LANG=es_ES.UTF-8 XDG_CONFIG_HOME=$work/none|Planes de corte para piezas rectangulares.
LC_ALL=C XDG_CONFIG_HOME=$work/lang|El archivo de cotización que se abre.
CASES
[ ! -e none ] || fail "--help made the settings folder"

export QT_QPA_PLATFORM=offscreen QUORVANE_DATA="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$runtime"
chmod 700 "$runtime"
for f in cocina mesaluz placard biblioteca; do cp "$src/examples/$f.kpz" "$work/$f.kpz"; done
cp "$src/examples/cocina.kpz" "$work/armario.kpz"

# The first start: the data folder is made from the samples; the program listens for later starts.
"$app" &
first=$!
started+=("$first")
until_true 10 test -e data/prueba.kpz || fail "the data folder was not seeded"
until_true 10 sh -c 'ls "$1" | grep -q "^quorvane-"' sh "$runtime" || fail "the program does not listen"
for f in "$src"/examples/*.kpz "$src"/examples/*.db; do
  cmp -s "$f" "data/$(basename "$f")" || fail "data/$(basename "$f") is not the sample"
done
cmp -s "$src/examples/cocina.kpz" data/prueba.kpz || fail "the start-up job is not the kitchen sample"
[ ! -e data/README.md ] || fail "the samples' notes were copied"

# A later start, with a file named relative to where it starts: handed over, and it ends at once.
timeout 10 "$app" mesaluz.kpz; rc=$?
[ $rc -eq 0 ] || fail "the later start: exit $rc"
until_true 10 last_job_is "$work/mesaluz.kpz" || fail "the running program did not open the file: $(tr '\n' ' ' <config/KORVO.ini)"
running "$first" || fail "the running program ended"
# A file of the data folder is named as the program names the files it works in.
timeout 10 "$app" "$work/data/biblioteca.kpz" || fail "the later start: exit $?"
until_true 10 last_job_is biblioteca.kpz || fail "the data folder's file: $(tr '\n' ' ' <config/KORVO.ini)"

# The program is killed: the next starts, all at once, find its socket dead; one of them becomes the
# running program and the others hand their files to it.
kill -9 "$first"
wait "$first" 2>/dev/null
pids=()
for f in cocina placard armario; do
  "$app" "$work/$f.kpz" &
  pids+=($!)
  started+=($!)
done
until_true 10 recent_has "$work/cocina.kpz" || fail "cocina.kpz was not opened: $(tr '\n' ' ' <config/KORVO.ini)"
until_true 10 recent_has "$work/placard.kpz" || fail "placard.kpz was not opened: $(tr '\n' ' ' <config/KORVO.ini)"
until_true 10 recent_has "$work/armario.kpz" || fail "armario.kpz was not opened: $(tr '\n' ' ' <config/KORVO.ini)"
# The starts that handed their files over end by themselves (give them a moment on a busy machine).
alive_count() {
  alive=0
  for p in "${pids[@]}"; do running "$p" && alive=$((alive + 1)); done
  [ $alive -eq 1 ]
}
until_true 10 alive_count || fail "$alive programs run after starting at once"
echo "ok"
