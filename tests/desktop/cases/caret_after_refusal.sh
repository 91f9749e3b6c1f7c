# A refusal's message answered with OK leaves the operator where he was typing: the next letter lands at the caret.
# A character a Key ID cannot hold (a slash), typed in the main window; a report longer than its field, stored from a grid's cell.

desk_start_program
desk_logon NO
desk_sql "INSERT INTO LostKeys (Date, Time, KeyID, UnitID, UserName, SystemNumber)
          VALUES ('2024-01-05 00:00:00', '1899-12-30 10:00:00', 'K1', '1', 'SMITH JOHN', 1)"

desk_type A1Z
desk_key Left
desk_type /
desk_wait_message
desk_key Return
desk_wait_active "$DESK_MAIN"
desk_type Q
desk_key ctrl+F6
desk_wait_active 'Corvanta II - Doors'
desk_wait_sql "SELECT TRIM(KeyID) FROM AllKeys WHERE PageNumber = 1 AND Position = 0" A1QZ
desk_key Escape
desk_wait_active "$DESK_MAIN"

# The Report cell, the seventh: 51 characters where 50 fit, the caret before the last two.
desk_key shift+F3
desk_wait_active 'Lost Keys Recorded'
desk_key Right Right Right Right Right Right
desk_type "$(printf 'x%.0s' $(seq 47))ABCD"
desk_key Left Left alt+u
desk_wait_message
desk_key Return
desk_wait_active 'Lost Keys Recorded'
desk_key BackSpace Return alt+u
desk_wait_sql "SELECT Report FROM LostKeys" "$(printf 'x%.0s' $(seq 47))ACD"
