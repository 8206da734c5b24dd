# Shared by the batch-command checks: `source "$(dirname "$0")/common.bash" "$@"` sets cli and work,
# makes the scratch folder and enters it.
cli="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

fail() { echo "FAIL: $*"; exit 1; }

# patch FILE OFFSET BYTES...: writes bytes (hex) at an offset.
patch() {
  local file="$1" offset="$2"
  shift 2
  local s=""
  for b in "$@"; do s+="\\x$b"; done
  printf "$s" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}
