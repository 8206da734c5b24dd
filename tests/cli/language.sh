#!/usr/bin/env bash
# quorvane-cli's language: --language, else the settings file's "Language", else the system's locale
# (Spanish for es_*, English for others, the texts as written for the C locale); the listings keep
# the decimal point whatever the language.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
src="$3"
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"
unset LANGUAGE LC_MESSAGES

english='quorvane-cli: unknown command "bogus" (see quorvane-cli --help)'
spanish='quorvane-cli: orden desconocida "bogus" (vea quorvane-cli --help)'

# settings|environment|arguments before the command|the message
while IFS='|' read -r setting environment options want; do
  if [ -n "$setting" ]; then printf '[Quorvane]\r\nLanguage=%s\r\n' "$setting" >"$XDG_CONFIG_HOME/KORVO.ini"
  else rm -f "$XDG_CONFIG_HOME/KORVO.ini"; fi
  # shellcheck disable=SC2086 # the environment and the options are words
  env -u LC_ALL -u LANG $environment "$cli" $options bogus >out.txt 2>err.txt; rc=$?
  what="setting \"$setting\", $environment, $options"
  [ $rc -eq 1 ] || fail "$what: exit $rc"
  case "$want" in
    es) expected="$spanish" ;;
    *) expected="$english" ;;
  esac
  [ "$(cat err.txt)" = "$expected" ] || fail "$what: \"$(cat err.txt)\", not the $want text"
done <<'CASES'
|LC_ALL=C||written
|LANG=C.UTF-8||written
|LANG=es_ES.UTF-8||es
|LANG=es_MX||es
|LANG=en_GB.UTF-8||en
|LANG=de_DE.UTF-8||en
|LANG=es_ES.UTF-8 LC_MESSAGES=en_US.UTF-8||en
|LANG=en_US.UTF-8 LC_ALL=es_AR.UTF-8||es
es|LC_ALL=C||es
en|LANG=es_ES.UTF-8||en
|LC_ALL=C|--language es|es
|LC_ALL=C|--language=es|es
es|LC_ALL=C|--language en|en
CASES

# After the command too; a language without a translation is refused with the choices.
rm -f "$XDG_CONFIG_HOME/KORVO.ini"
LC_ALL=C "$cli" show --language es missing.kpz >out.txt 2>err.txt
[ "$(cat err.txt)" = "quorvane-cli: missing.kpz: No such file or directory" ] || fail "show: $(cat err.txt)"
cp "$src/examples/cocina.kpz" job.kpz
LC_ALL=C "$cli" optimize job.kpz --target 101 --language es >out.txt 2>err.txt
grep -qF 'el aprovechamiento objetivo "101" no es un porcentaje entero de 1 a 100' err.txt ||
  fail "optimize --language es: $(cat err.txt)"
LC_ALL=C "$cli" --language de show job.kpz >out.txt 2>err.txt; rc=$?
[ $rc -eq 1 ] && grep -qF "{en,es}" err.txt || fail "--language de: exit $rc, $(cat err.txt)"
LC_ALL=C "$cli" --language es --help >help.txt 2>err.txt || fail "--language es --help: $(cat err.txt)"
grep -q "^Uso: quorvane-cli \[OPCIONES\] ORDEN" help.txt || fail "the Spanish help: $(head -3 help.txt)"

# The listing on standard output keeps its words and the point of its numbers.
LC_ALL=C "$cli" --language es optimize job.kpz >out.txt 2>err.txt || fail "optimize: $(cat err.txt)"
grep -qE '^Yield: +[0-9]+\.[0-9]{2} %$' out.txt || fail "optimize in Spanish: $(grep Yield out.txt)"
LC_ALL=C "$cli" --language es export job.kpz --cuts cuts.csv >out.txt 2>err.txt || fail "export: $(cat err.txt)"
LC_ALL=C "$cli" export job.kpz --cuts cuts-c.csv >out.txt 2>err.txt || fail "export: $(cat err.txt)"
cmp -s cuts.csv cuts-c.csv || fail "the cut list CSV differs in Spanish"
echo "ok"
