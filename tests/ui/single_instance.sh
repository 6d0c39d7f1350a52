#!/usr/bin/env bash
# Two starts of the window at the same moment: one runs, the other hands over to it and ends.
# A later start does the same. Usage: single_instance.sh PATH_TO_ORVANE_CONFIG
set -u
app=$1
work=$(mktemp -d)
export TMPDIR=$work XDG_RUNTIME_DIR=$work XDG_DATA_HOME=$work QT_QPA_PLATFORM=offscreen
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$app" --simulate >"$work/a.log" 2>&1 & pids+=($!)
"$app" --simulate >"$work/b.log" 2>&1 & pids+=($!)

# Within ten seconds exactly one of them must have ended, with status 0.
ended=""
for _ in $(seq 100); do
  for p in "${pids[@]}"; do
    if ! kill -0 "$p" 2>/dev/null; then ended=$p; fi
  done
  [ -n "$ended" ] && break
  sleep 0.1
done
if [ -z "$ended" ]; then
  echo "FAIL: both starts are still running"; exit 1
fi
wait "$ended"; status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the second start ended with status $status"; cat "$work"/*.log; exit 1; }
running=0
for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && running=$((running + 1)); done
[ "$running" -eq 1 ] || { echo "FAIL: $running instances run"; exit 1; }

# A start while one runs ends at once, having asked the running one to show itself.
timeout 10 "$app" --simulate >"$work/c.log" 2>&1; status=$?
[ "$status" -eq 0 ] || { echo "FAIL: a later start ended with status $status"; cat "$work/c.log"; exit 1; }
echo "one instance runs"
