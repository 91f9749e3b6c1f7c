# Typing left half-way in the main window's Key ID and in a grid's open cell, the caret inside the text (or after it),
# while the operator goes to another window and comes back: Alt+Tab to another program and back, a click on another
# program's title bar and then on the window's own, the help (F1) and a click on the window's title bar. The typing is
# still there and the next letter lands at the caret.

desk_start_another_program
desk_start_program
desk_logon NO
desk_sql "INSERT INTO LostKeys (Date, Time, KeyID, UnitID, UserName, SystemNumber)
          VALUES ('2024-01-05 00:00:00', '1899-12-30 10:00:00', 'K1', '1', 'SMITH JOHN', 1)"

# leave_and_come_back WAY WINDOW: the operator goes elsewhere by WAY and comes back to WINDOW, active again.
leave_and_come_back() {
    case $1 in
    alt-tab)
        desk_key alt+Tab
        desk_wait_active 'Another Program'
        desk_key alt+Tab
        ;;
    title-bar)
        desk_click_title 'Another Program'
        desk_wait_active 'Another Program'
        desk_click_title "$2"
        ;;
    help)
        desk_key F1
        desk_wait_active 'Corvanta II Help'
        desk_click_title "$2"
        ;;
    esac
    desk_wait_active "$2"
}

# The Key ID of the main window's first key: stored as the main window is left for the door register, after a
# question when the key had an ID already.
n=0
for way in alt-tab title-bar help; do
    n=$((n + 1))
    desk_key ctrl+a
    desk_type "A${n}Z"
    desk_key Left
    leave_and_come_back $way "$DESK_MAIN"
    desk_type Q
    desk_key ctrl+F6
    desk_wait_active 'Corvanta II - Doors|Save Changes to Record'
    if desk_is_active 'Save Changes to Record'; then
        desk_key y
        desk_wait_active 'Corvanta II - Doors'
    fi
    desk_wait_sql "SELECT TRIM(KeyID) FROM AllKeys WHERE PageNumber = 1 AND Position = 0" "A${n}QZ"
    desk_key Escape
    desk_wait_active "$DESK_MAIN"
done

# Alt+Tab goes back to the window in use before: the help goes, so that it is the other program.
desk_click_title 'Corvanta II Help'
desk_wait_active 'Corvanta II Help'
desk_key Escape
desk_wait_gone 'Corvanta II Help'
desk_wait_active "$DESK_MAIN"

# The UserName cell of Lost Keys, open with the caret inside its text; with the help, after its text as well.
desk_key shift+F3
desk_wait_active 'Lost Keys Recorded'
for place in "alt-tab Left" "title-bar Left" "help Left" "help End"; do
    read -r way caret <<<"$place"
    n=$((n + 1))
    desk_key Home Right Right Right Right
    desk_type "Ann $n"
    desk_type K
    desk_key $caret
    leave_and_come_back $way 'Lost Keys Recorded'
    desk_type M
    desk_key Return alt+u
    if [ "$caret" == Left ]; then expected="Ann ${n}MK"; else expected="Ann ${n}KM"; fi
    desk_wait_sql "SELECT UserName FROM LostKeys" "$expected"
done
