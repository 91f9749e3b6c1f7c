# The cross-key page, opened from the door register, shows what is stored when the operator comes back to it from
# another program: while he was away another installation wrote the door's cross keys, the next time the door's
# location. The page's printout, which holds the door's texts and the slots as the page shows them, is then the
# printout of the page opened afresh, and it holds what was written.

# Two change keys with Key IDs, and the door "D1" cross-keyed to the first of them.
desk_sql "UPDATE Patterns SET Label = printf('%-12s', 'XK' || Serial) WHERE SystemNumber = 1 AND Serial IN (1, 2)
          AND NOT Master;
          INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, DoorLocation, SystemNumber, Crosskeyed)
          VALUES (1, 'D1', 'Store room', 'Fourth floor', 1, 1);
          INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1) VALUES (1, 1, printf('%-12s', 'XK1'))"

desk_start_another_program
desk_start_program
desk_logon NO
desk_key ctrl+F6
desk_wait_active 'Corvanta II - Doors'

PAGE='Cross Keyed Doors'
# open_the_page: the door's label typed in the register and the door's page opened with View Cross-Key Page.
open_the_page() {
    desk_key ctrl+a
    desk_type D1
    desk_key Tab
    desk_click_control 'Corvanta II - Doors' 2640 3360 1815 375
    desk_wait_active "$PAGE"
}
# print_the_page NAME: the page's printout, as text.
print_the_page() {
    desk_click_control "$PAGE" 5040 5520 975 375
    desk_print_into "$DESK_DIR/$1.pdf"
    desk_wait_active "$PAGE"
    pdftotext -layout "$DESK_DIR/$1.pdf" -
}

# written_elsewhere WHAT SQL: another installation writes WHAT while the operator is in another program; the page he
# comes back to prints as the page opened afresh, whose printout is then in $fresh.
written_elsewhere() {
    desk_key alt+Tab
    desk_wait_active 'Another Program'
    desk_sql "$2"
    desk_key alt+Tab
    desk_wait_active "$PAGE"
    local came_back name=${1//[^a-z]/-}
    came_back=$(print_the_page "$name-coming-back")
    desk_key alt+d
    desk_wait_active 'Corvanta II - Doors'
    open_the_page
    fresh=$(print_the_page "$name-afresh")
    [ "$came_back" == "$fresh" ] || desk_fail "after $1 written elsewhere the page prints coming back (<) not as it
prints opened afresh (>):
$(diff <(echo "$came_back") <(echo "$fresh"))"
}

open_the_page
written_elsewhere 'a cross key' "UPDATE CrossKeyed SET KeyID2 = printf('%-12s', 'XK2') WHERE DoorID = 1"
grep -q XK2 <<<"$fresh" || desk_fail "the printout lacks the new cross key: $fresh"
written_elsewhere "the door's location" "UPDATE Doors SET DoorLocation = 'Sixth floor' WHERE DoorID = 1"
grep -q 'D1 Sixth floor' <<<"$fresh" || desk_fail "the printout lacks the door's new location: $fresh"
