# The inactivity warning, cancelled by a mouse move over it, leaves the window in use as the operator left it: in
# front, active, its typing kept with the caret where it stood, so that the next letter goes on with the typing. The
# main window, hidden behind the window in use, comes back on screen behind it.

desk_start_program CORVANTA_IDLE_TICK_MS=1000
desk_logon YES
desk_sql "INSERT INTO LostKeys (Date, Time, KeyID, UnitID, UserName, SystemNumber)
          VALUES ('2024-01-05 00:00:00', '1899-12-30 10:00:00', 'K1', '1', 'SMITH JOHN', 1)"
# A Key ID half typed in the main window: the letter after the warning must not land here.
desk_type A101

# Waits for the warning with nothing touched, moves the mouse over it until it goes, and waits for the window in use
# to be active again and the main window on screen.
cancel_the_warning() {
    desk_x mousemove 0 0
    desk_wait_active 'System Inactivity Detected'
    # Over the warning's own surface, beside its texts and its button. The window manager may still be placing the
    # warning as the first move comes, so the mouse moves again while it stays.
    desk_poll "$DESK_WAIT" move_over_the_warning || desk_fail "the warning stays"
    desk_wait_window "$DESK_MAIN" >/dev/null
    desk_wait_active "$1"
}
move_over_the_warning() {
    local warning
    warning=$(desk_x search --onlyvisible --name '^System Inactivity Detected$' | tail -1)
    [ -z "$warning" ] && return 0
    desk_x mousemove --window "$warning" 6 200 mousemove --window "$warning" 8 210
    desk_poll 3 desk_none 'System Inactivity Detected'
}

# Over a grid: Lost Keys, the UserName cell open with the caret inside its text.
desk_key shift+F3
desk_wait_active 'Lost Keys Recorded'
desk_key Right Right Right Right
desk_type 'Ann Lost'
desk_type K
desk_key Left
cancel_the_warning 'Lost Keys Recorded'
desk_type M
desk_key Return alt+u
desk_wait_sql "SELECT UserName FROM LostKeys" 'Ann LostMK'

# Over a question: Close asks about the typing; the question stays in front and takes the next key.
desk_key Home Right Right Right Right
desk_type 'Bo Lost'
desk_key Escape
desk_wait_active 'Save Changes to Record'
cancel_the_warning 'Save Changes to Record'
desk_key y
desk_wait_sql "SELECT UserName FROM LostKeys" 'Bo Lost'
desk_wait_active "$DESK_MAIN"

# Over the door register: a door's location typed, the caret inside it.
desk_key ctrl+F6
desk_wait_active 'Corvanta II - Doors'
desk_type D1
desk_key Tab
desk_type Hall
desk_key Left
cancel_the_warning 'Corvanta II - Doors'
desk_type X
desk_key alt+s
desk_wait_sql "SELECT DoorLabel || '/' || DoorLocation FROM Doors" 'D1/HalXl'
