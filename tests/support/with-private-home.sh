#!/bin/sh
# Runs a command with HOME pointed at a fresh folder that goes when it ends, so what the command
# keeps in a home (pdehost's Preferences folder, a pane's address list) is never the user's own.
home=$(mktemp -d "${TMPDIR:-/tmp}/nuv-home-XXXXXX") || exit 125
HOME="$home" "$@"
status=$?
rm -rf "$home"
exit $status
