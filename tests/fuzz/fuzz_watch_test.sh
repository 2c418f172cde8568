#!/usr/bin/env bash
# The fuzz runner's watchdog: a target that runs its inputs ends as it ends; a target stalled on
# one input is ended by the watchdog, which keeps that input and says so.
#   fuzz_watch_test.sh WATCH PROBE
set -uo pipefail
watch=$1 probe=$2
work="$(mktemp -d "${TMPDIR:-/tmp}/pellora-fuzz-watch.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/ran" "$work/stalled"
"$watch" probe "$work/ran" 2 600 "$work/ran.log" -- "$probe" one two three 2>"$work/ran.err"
rc=$?
[ "$rc" = 0 ] || fail "a target that ran its inputs: exit $rc, $(cat "$work/ran.err")"
[ -z "$(ls -A "$work/ran")" ] || fail "a target that ran its inputs left an artifact"

PELLORA_FUZZ_STALL_INPUT="the slow one" "$watch" probe "$work/stalled" 2 600 "$work/stalled.log" \
    -- "$probe" one "the slow one" three 2>"$work/stalled.err"
rc=$?
[ "$rc" = 3 ] || fail "a stalled target: exit $rc, $(cat "$work/stalled.err")"
kept=("$work/stalled"/slow-*)
[ -f "${kept[0]}" ] || fail "no slow input kept: $(ls -A "$work/stalled")"
[ "$(cat "${kept[0]}")" = "the slow one" ] || fail "kept $(od -c "${kept[0]}" | head -3)"
grep -q "^fuzz probe: SLOW INPUT" "$work/stalled.err" || fail "no clear line: $(cat "$work/stalled.err")"
grep -q "SLOW INPUT" "$work/stalled.log" || fail "the log does not say it"
pid="$(sed -n 's/.*ended process \([0-9]*\).*/\1/p' "$work/stalled.err")"
[ -n "$pid" ] || fail "the line names no process"
if kill -0 "$pid" 2>/dev/null; then fail "process $pid still runs"; fi
echo "fuzz watch: a finished target ends as it ends; a stalled one is ended, its input kept"
