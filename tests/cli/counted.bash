# Shared by the batch-command checks that go on after a failed check and count the failures:
# `source "$(dirname "$0")/counted.bash" "$@"` sets cli, work and src, makes the scratch folder with
# its own settings folder, and gives fail (counted in `failures`) and expect_in.
set -u
cli=$1
work=$2
src=$3
rm -rf "$work"
mkdir -p "$work/cfg"
export XDG_CONFIG_HOME="$work/cfg"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

expect_in() {  # file text
  grep -qF -- "$2" "$1" || fail "\"$2\" not in $(basename "$1"): $(head -c 600 "$1")"
}
