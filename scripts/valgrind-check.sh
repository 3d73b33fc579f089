#!/usr/bin/env bash
# Memcheck over the calculator tests and one demo export of the program, in
# the default build (valgrind cannot run a sanitizer build): reads of
# uninitialised memory, which AddressSanitizer does not see, fail the run.
# Leaks are left to LeakSanitizer. Everything runs in a folder of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
cmake --preset default >/dev/null
cmake --build "$build" -j "$(nproc)" --target test_calc QV72toWZ56 qvdialoganswers qvfixtureservers

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
memcheck=(valgrind --quiet --error-exitcode=99 --leak-check=no --track-origins=yes)

echo "valgrind: calculator tests"
"${memcheck[@]}" "$build/test_calc" --gtest_brief=1

echo "valgrind: one demo export (launch mode 2, business 000101)"
mkdir -p "$work"/{data,settings,config,share,cache,home}
mkdir -m 700 "$work/runtime"
cp -r "$build/fixture-servers/DEMO" "$work/data/"
status=0
env HOME="$work/home" QV_DATA_ROOT="$work/data" QV_SETTINGS_ROOT="$work/settings" \
  XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share" \
  XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$PWD/$build/testplugins" \
  QT_QPA_GENERIC_PLUGINS=qvdialoganswers QV_DIALOG_ANSWERS='CDQV9010=Return;CDPJouken=Return' \
  QV_DIALOG_LOG="$work/dialogs.log" \
  "${memcheck[@]}" --log-file="$work/valgrind.log" \
  "$build/QV72toWZ56" "1,1025,2,$work/export.xml,1,0,000101" >"$work/program.log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || [ ! -s "$work/export.xml" ]; then
  echo "the export under valgrind failed (exit $status)"
  cat "$work/valgrind.log" "$work/program.log"
  [ -f "$work/dialogs.log" ] && cat "$work/dialogs.log"
  exit 1
fi
echo "valgrind: no errors"
