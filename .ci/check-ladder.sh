#!/usr/bin/env bash
# The libraries form a ladder: platform, common, the eight subsystems in their order, then navigation and
# the program. A source may include headers of its own rung and those below it, and never another
# subsystem's window (windows open one another through navigation). The include path of each library
# already hides the rungs above it; this also names the reach in the source and catches a window of a
# subsystem below, which the include path lets through.
set -euo pipefail
cd "$(dirname "$0")/.."
rungs=(platform common shell keysystem mainwindow doors keyusers charts maps lists navigation app)
subsystems=" shell keysystem mainwindow doors keyusers charts maps lists "
status=0
for i in "${!rungs[@]}"; do
    own=${rungs[$i]}
    [ -d "src/$own" ] || continue
    while IFS=: read -r file line target; do
        folder=${target%%/*}
        for j in "${!rungs[@]}"; do
            [ "${rungs[$j]}" = "$folder" ] || continue
            if [ "$j" -gt "$i" ]; then
                echo "$file:$line: $own includes $target, a rung above it" >&2
                status=1
            elif [ "$folder" != "$own" ] && [[ $subsystems == *" $own "* && $subsystems == *" $folder "* ]] &&
                [[ ${target#*/} == Frm* ]]; then
                echo "$file:$line: $own includes $target, another subsystem's window" >&2
                status=1
            fi
        done
    done < <(grep -rnoE '^#include "[a-z]+/[^"]+"' "src/$own" | sed -E 's/#include "([^"]+)"/\1/')
done
[ "$status" -eq 0 ] || echo "Headers above reach up the ladder: open windows through navigation." >&2
exit "$status"
