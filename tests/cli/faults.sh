#!/usr/bin/env bash
# quorvane-cli optimize when things go wrong: a read-only folder, a full disk, the process killed at
# any moment. The quote and layout files are always the complete old or the complete new version,
# every failure is one clear line and a non-zero exit, and no temporary files pile up.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
src="$3"
job="$src/examples/biblioteca.kpz"

# The files of an undisturbed run, to compare with.
mkdir clean && cp "$job" clean/job.kpz
(cd clean && "$cli" optimize job.kpz >/dev/null) || fail "clean run: exit $?"
old_quote="$(md5sum <"$job")"
new_quote="$(md5sum <clean/job.kpz)"
new_layouts="$(md5sum <clean/job.OPT)"
# The prepared job: preparation rewrites the quote file (the piece total counted) before the run adds
# its totals behind it.
prepared_quote="$( (head -c 5877 clean/job.kpz; tail -c +5878 "$job") | md5sum)"

# check DIR RC ERRFILE: the invariants after one run that may have failed.
check() {
  local dir="$1" rc="$2" err="$3" q
  [ "$(stat -c %s "$dir/job.kpz")" -eq 5899 ] || fail "$dir: quote file is not one whole record"
  q="$(md5sum <"$dir/job.kpz")"
  if [ "$rc" -eq 0 ]; then
    [ "$q" = "$new_quote" ] || fail "$dir: exit 0 but the quote file is not the new one"
    [ "$(md5sum <"$dir/job.OPT")" = "$new_layouts" ] || fail "$dir: exit 0 but the layout file is not the new one"
  else
    if [ -n "$err" ]; then
      [ "$(wc -l <"$err")" -eq 1 ] || fail "$dir: exit $rc with more than one line: $(cat "$err")"
      grep -q '^quorvane-cli: ' "$err" || fail "$dir: exit $rc without a message: $(cat "$err")"
    fi
    [ "$q" = "$old_quote" ] || [ "$q" = "$prepared_quote" ] || [ "$q" = "$new_quote" ] ||
      fail "$dir: the quote file is neither the old, the prepared nor the new job"
    if [ -e "$dir/job.OPT" ]; then
      [ "$(md5sum <"$dir/job.OPT")" = "$new_layouts" ] || fail "$dir: the layout file is incomplete"
    fi
  fi
}

# At most one temporary file per target is ever left, and the next run takes it over.
no_temporaries() {
  local left
  left="$(cd "$1" && ls -A | grep -E '^\..*\.tmp$' || true)"
  [ -z "$left" ] || fail "$1: temporary files left: $left"
}

# 1. A folder in which nothing can be written. Root writes everywhere, so root runs the command as
#    nobody in a folder nobody may write to.
mkdir ro && cp "$job" ro/job.kpz && chmod 755 ro && chmod 644 ro/job.kpz
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod 555 ro
  as_user=()
fi
(cd ro && "${as_user[@]}" "$cli" optimize job.kpz >/dev/null 2>../ro.err); rc=$?
chmod 755 ro
[ $rc -eq 1 ] || fail "read-only folder: exit $rc"
grep -q "job.kpz: Permission denied" ro.err || fail "read-only folder: $(cat ro.err)"
check ro $rc ro.err
[ ! -e ro/job.OPT ] || fail "read-only folder: a layout file appeared"

# 2. A full disk, with every amount of room from none to enough: a small tmpfs where this user may
#    mount one, otherwise a limit on the size of the files the process writes.
run_full() {  # run_full DIR ROOM_KB
  local dir="$1" room="$2"
  if [ -n "$mnt" ]; then
    rm -rf "${mnt:?}"/* "$mnt"/.[!.]* 2>/dev/null
    cp "$job" "$mnt/job.kpz"
    dd if=/dev/zero of="$mnt/filler" bs=1k status=none 2>/dev/null
    rm -f "$mnt/filler"
    dd if=/dev/zero of="$mnt/filler" bs=1k count=$(( $(df -k --output=avail "$mnt" | tail -1) - room )) status=none 2>/dev/null
    (cd "$mnt" && "$cli" optimize job.kpz >/dev/null 2>"$work/full.err"); rc=$?
    rm -f "$mnt/filler"
    rm -rf "$dir" && mkdir "$dir" && cp -a "$mnt"/. "$dir"/
  else
    rm -rf "$dir" && mkdir "$dir" && cp "$job" "$dir/job.kpz"
    # The messages go through a pipe: the limit would hold for a file on standard error too.
    (cd "$dir" && trap '' XFSZ && ulimit -f "$room" && exec "$cli" optimize job.kpz 2>&1 >/dev/null) | cat >"$work/full.err"
    rc=${PIPESTATUS[0]}
  fi
}
mnt=""
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/mnt" && mount -t tmpfs -o size=256k tmpfs "$work/mnt" 2>/dev/null; then
  mnt="$work/mnt"
  trap 'umount "$work/mnt" 2>/dev/null' EXIT
fi
failures=0
for room in 0 4 8 12 16 24 32 64; do
  run_full "full$room" "$room"
  if [ $rc -ne 0 ]; then
    failures=$((failures + 1))
    grep -qE "No space left on device|File too large" "$work/full.err" || fail "full disk ($room KiB): $(cat "$work/full.err")"
  fi
  check "full$room" $rc "$work/full.err"
  no_temporaries "full$room"
done
[ $failures -gt 0 ] || fail "the full disk never made a run fail"

# 3. Killed at random moments, many times.
mkdir killed && cp "$job" killed/job.kpz
for i in $(seq 1 60); do
  (cd killed && exec "$cli" optimize job.kpz >/dev/null 2>&1) &
  pid=$!
  sleep "0.0$(printf %02d $((RANDOM % 40)))"  # 0 to 39 ms: a run takes about 20 ms
  kill -9 $pid 2>/dev/null
  wait $pid 2>/dev/null; rc=$?
  check killed $rc ""
  # The kill may leave the temporary file of the write it interrupted, never more than one per file.
  left="$(cd killed && ls -A | grep -cE '^\..*\.tmp$')"
  [ "$left" -le 2 ] || fail "killed runs left $left temporary files"
  # Start again from the old job now and then, so that kills meet every stage of the run.
  [ $((i % 3)) -eq 0 ] && cp "$job" killed/job.kpz && rm -f killed/job.OPT
done
(cd killed && "$cli" optimize job.kpz >/dev/null) || fail "a run after the kills failed"
check killed 0 ""
no_temporaries killed
echo "ok"
