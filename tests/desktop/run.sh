#!/usr/bin/env bash
# Runs one desktop case: run.sh CASE-SCRIPT, with CORVANTA_PROGRAM (the built program), CORVANTA_MAKE_FOLDER (the
# helper that makes its program folder) and CORVANTA_ANOTHER_PROGRAM (another program's window) in the environment,
# as CTest gives them. The case gets a desktop of its own and a program folder with the key system "North"; it starts
# the program itself, with what its environment needs.
set -euo pipefail
source "$(dirname "$0")/session.sh"
desk_start_desktop
"$CORVANTA_MAKE_FOLDER" "$DESK_DIR/home" >/dev/null || desk_fail "the program folder could not be made"
source "$1"
echo "passed"
