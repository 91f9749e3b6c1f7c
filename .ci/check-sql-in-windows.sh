#!/usr/bin/env bash
# SQL lives in the stores: a window (src/*/Frm*, the navigator) holds no SQL text. Fails naming each line
# whose string literal carries an SQL keyword.
set -euo pipefail
cd "$(dirname "$0")/.."
keywords='SELECT|INSERT|UPDATE|DELETE|REPLACE INTO|CREATE|DROP|ALTER|ATTACH|DETACH|PRAGMA|BEGIN|COMMIT|ROLLBACK|SAVEPOINT|VACUUM|WHERE|ORDER BY|GROUP BY'
windows=$(git ls-files -- 'src/*/Frm*.cpp' 'src/*/Frm*.h' 'src/navigation/*.cpp' 'src/navigation/*.h')
# A literal is matched from its opening quote, so a keyword in a comment or a name does not count.
if found=$(grep -nE "\"([^\"\\\\]|\\\\.)*\\b($keywords)\\b" $windows); then
    echo "$found" >&2
    echo "The lines above hold SQL in a window: move it into the store of its subsystem." >&2
    exit 1
fi
