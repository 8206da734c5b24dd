#!/usr/bin/env bash
# quorvane-cli's command line: --help and --version on every command, one "quorvane-cli: " line and
# exit 1 for a command line that does not parse, the exit codes and options of the help listed in the
# manual page, and nothing on standard error when a command succeeds.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
src="$3"
man="$src/docs/man/quorvane-cli.1.in"
version="$(sed -n 's/^project(Quorvane VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")"
[ -n "$version" ] || fail "no project version in CMakeLists.txt"

for command in "" show optimize print; do
  what="quorvane-cli${command:+ $command}"
  # shellcheck disable=SC2086 # the empty command is no argument
  out="$("$cli" $command --version 2>err.txt)"; rc=$?
  [ $rc -eq 0 ] || fail "$what --version: exit $rc"
  [ "$out" = "quorvane-cli $version" ] || fail "$what --version: \"$out\""
  [ ! -s err.txt ] || fail "$what --version wrote to stderr: $(cat err.txt)"

  for flag in --help -h; do
    # shellcheck disable=SC2086
    "$cli" $command $flag >help.txt 2>err.txt; rc=$?
    [ $rc -eq 0 ] || fail "$what $flag: exit $rc"
    [ ! -s err.txt ] || fail "$what $flag wrote to stderr: $(cat err.txt)"
    grep -q "^Usage: $what " help.txt || fail "$what $flag: no usage line: $(head -3 help.txt)"
  done
  grep -q -- "--version" help.txt || fail "$what --help does not list --version"

  # The exit codes the help lists are those of the command, and the manual page explains each.
  codes="$(sed -n '/^Exit status:/,/^$/s/^  \([0-9]\)  .*/\1/p' help.txt | tr '\n' ' ')"
  case "$command" in
    "" | optimize) [ "$codes" = "0 1 3 " ] || fail "$what --help lists the exit codes \"$codes\"" ;;
    *) [ "$codes" = "0 1 " ] || fail "$what --help lists the exit codes \"$codes\"" ;;
  esac
  for code in $codes; do
    sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$man" | grep -qx "\.B $code" ||
      fail "the manual page does not explain exit code $code"
  done
  # Every option of the help is in the manual page.
  for option in $(grep -oE -- '--[a-z]+' help.txt | sort -u); do
    grep -qF -- "${option//-/\\-}" "$man" || fail "the manual page does not name $option of $what"
  done
  for command_name in show optimize print; do
    [ -n "$command" ] || grep -qE "^  $command_name  " help.txt || fail "quorvane-cli --help does not list $command_name"
  done
done
grep -qF -- "--target PERCENT" <("$cli" optimize --help) || fail "optimize --help does not show --target PERCENT"
for option in "--pdf OUT.pdf" --pieces --labels; do
  grep -qF -- "$option" <("$cli" print --help) || fail "print --help does not show $option"
done

# Without a command: the help on stderr, exit 1.
"$cli" >out.txt 2>err.txt; rc=$?
[ $rc -eq 1 ] || fail "no command: exit $rc"
[ ! -s out.txt ] || fail "no command wrote to stdout"
grep -q "^Usage: quorvane-cli " err.txt || fail "no command: no usage on stderr: $(cat err.txt)"

# A command line that does not parse: one line on stderr, nothing on stdout, exit 1.
cp "$src/examples/cocina.kpz" job.kpz
while IFS='|' read -r args want; do
  # shellcheck disable=SC2086 # the cases are words
  "$cli" $args >out.txt 2>err.txt; rc=$?
  [ $rc -eq 1 ] || fail "\"$args\": exit $rc"
  [ ! -s out.txt ] || fail "\"$args\" wrote to stdout: $(cat out.txt)"
  [ "$(wc -l <err.txt)" -eq 1 ] || fail "\"$args\": not one line: $(cat err.txt)"
  grep -q "^quorvane-cli: " err.txt || fail "\"$args\": $(cat err.txt)"
  grep -qF -- "$want" err.txt || fail "\"$args\": \"$want\" not in: $(cat err.txt)"
done <<'CASES'
bogus job.kpz|unknown command "bogus"
--bogus|--bogus
show|show: JOB.kpz is required
show job.kpz other.kpz|other.kpz
show --bogus job.kpz|--bogus
optimize|optimize: JOB.kpz is required
optimize job.kpz --target|--target
optimize job.kpz --level 3|--level
print job.kpz|print: --pdf is required
print --pdf out.pdf|JOB.kpz is required
CASES
[ ! -e out.pdf ] || fail "a refused print wrote a PDF"
cmp -s job.kpz "$src/examples/cocina.kpz" || fail "a refused command changed the job"

# Commands that succeed write nothing on stderr: print neither, although Qt, which draws its pages,
# finds no runtime folder (or one with the wrong permissions).
"$cli" optimize job.kpz >/dev/null 2>err.txt || fail "optimize: exit $?"
[ ! -s err.txt ] || fail "optimize wrote to stderr: $(cat err.txt)"
"$cli" show job.kpz >/dev/null 2>err.txt || fail "show: exit $?"
[ ! -s err.txt ] || fail "show wrote to stderr: $(cat err.txt)"
if "$cli" print 2>&1 | grep -q "this build has no printing"; then
  echo "ok (print skipped: built without the desktop program)"
  exit 0
fi
mkdir -m 755 runtime
for runtime in unset "$work/runtime"; do
  if [ "$runtime" = unset ]; then
    env -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM "$cli" print job.kpz --pdf job.pdf --pieces >out.txt 2>err.txt
  else
    env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" "$cli" print job.kpz --pdf job.pdf --pieces >out.txt 2>err.txt
  fi
  rc=$?
  [ $rc -eq 0 ] || fail "print (runtime folder $runtime): exit $rc: $(cat err.txt)"
  [ ! -s err.txt ] || fail "print (runtime folder $runtime) wrote to stderr: $(cat err.txt)"
  grep -q "^job.pdf: [0-9]* pages$" out.txt || fail "print: $(cat out.txt)"
done
# Its errors still do.
"$cli" print job.kpz --pdf missing/job.pdf >out.txt 2>err.txt; rc=$?
[ $rc -eq 1 ] || fail "print into a missing folder: exit $rc"
grep -q "^quorvane-cli: .*missing/job.pdf" err.txt || fail "print into a missing folder: $(cat err.txt)"
echo "ok"
