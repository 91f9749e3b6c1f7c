# The pinning chart of the key selected in the main window shows what is stored when the operator comes back to it
# from another program: while he was away another installation wrote the lock brand's pin lengths, the next time the
# key's description. The chart's printout, the picture of the chart as shown, is then the printout of the chart opened
# afresh, and no longer the one from before the write.

# pin_lengths DIGIT: the brand's twenty lengths, all different, as the assignments of an UPDATE: ".DI0" for the bottom
# pin of depth I, and the top pins one higher in their first digit.
pin_lengths() {
    local i sets=()
    for i in 0 1 2 3 4 5 6 7 8 9; do
        sets+=("Bottom$i = '.$1${i}0'" "Top$i = '.$(($1 + 1))${i}0'")
    done
    local IFS=,
    echo "${sets[*]}"
}
desk_sql "INSERT INTO Manufacturer (Name) VALUES ('Acme'); UPDATE Manufacturer SET $(pin_lengths 1)"

desk_start_another_program
desk_start_program
desk_logon NO

CHART='Corvanta II - Pinning Pattern'
# print_the_chart NAME: the chart's printout, as the picture of its page.
print_the_chart() {
    desk_key alt+p
    desk_print_into "$DESK_DIR/$1.pdf"
    desk_wait_active "$CHART"
    pdftoppm -r 60 -png -singlefile "$DESK_DIR/$1.pdf" "$DESK_DIR/$1"
}

# written_elsewhere WHAT SQL: another installation writes WHAT while the operator is in another program; the chart
# he comes back to prints as the chart opened afresh, which prints otherwise than the chart shown before ($shown).
written_elsewhere() {
    local name=${1//[^a-z]/-}
    desk_key alt+Tab
    desk_wait_active 'Another Program'
    desk_sql "$2"
    desk_key alt+Tab
    desk_wait_active "$CHART"
    print_the_chart "$name-coming-back"
    desk_key alt+o
    desk_wait_active "$DESK_MAIN"
    desk_key alt+p
    desk_wait_active "$CHART"
    print_the_chart "$name-afresh"
    cmp -s "$DESK_DIR/$name-afresh.png" "$DESK_DIR/$shown.png" &&
        desk_fail "the chart opened afresh after $1 written elsewhere prints as before"
    cmp -s "$DESK_DIR/$name-coming-back.png" "$DESK_DIR/$name-afresh.png" ||
        desk_fail "after $1 written elsewhere the chart prints coming back not as it prints opened afresh"
    shown="$name-afresh"
}

desk_key alt+p
desk_wait_active "$CHART"
print_the_chart before
shown=before
written_elsewhere "the brand's pin lengths" "UPDATE Manufacturer SET $(pin_lengths 5)"
written_elsewhere "the key's description" "UPDATE Patterns SET Description = 'Plant room'
                                            WHERE SystemNumber = 1 AND PageNumber = 1 AND Position = 0"
