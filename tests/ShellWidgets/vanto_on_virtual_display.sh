#!/usr/bin/env bash
# Starts the Vanto program on a virtual X display and checks that its main window comes
# up with the program's title; then ends the program.
#   vanto_on_virtual_display.sh PATH_TO_VANTO EXPECTED_TITLE
set -euo pipefail
vanto=$1
title=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" & pid=$!
  for _ in $(seq 100); do
    if xwininfo -root -tree | grep -q "\"$2\""; then
      kill "$pid"; wait "$pid" 2>/dev/null || true
      echo "main window \"$2\" is up"
      exit 0
    fi
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
  echo "no window titled \"$2\" appeared" >&2
  exit 1
' _ "$vanto" "$title"
