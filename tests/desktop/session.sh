# Sourced by run.sh: a desktop of the case's own (a virtual X display with the Openbox window manager), the program
# started on a fresh program folder in it, and the operator's moves (keys, clicks, window activations) with waits on
# what the screen shows. Every wait polls with a deadline; nothing waits a fixed time for the program.
#
# The case reads what the screen holds through the windows' titles and the active window, and what was stored through
# SQLite. Everything started here ends when the case ends, whether it passes or fails.

# Seconds a wait gives the program before the case fails: a loaded machine (a sanitizer build beside other work) may
# take many seconds to show a window.
DESK_WAIT=${DESK_WAIT:-60}
# The main window's title with the company data the program folder holds.
DESK_MAIN='Corvanta II for Probe Locks'
DESK_PIDS=()
DESK_DIR=""
DESK_DISPLAY=""
DESK_MAIN_ID=""

desk_fail() {
    echo "FAILED: $*" >&2
    desk_report >&2
    exit 1
}

# What the screen shows and what the program said, for a failure.
desk_report() {
    echo "windows on screen:"
    desk_titles | sed 's/^/    /'
    echo "active: $(desk_active)"
    if [ -n "$DESK_DIR" ] && [ -s "$DESK_DIR/program.log" ]; then
        echo "the program's output:"
        sed 's/^/    /' "$DESK_DIR/program.log"
    fi
}

desk_stop() {
    local i
    for ((i = ${#DESK_PIDS[@]} - 1; i >= 0; i--)); do
        kill "${DESK_PIDS[i]}" 2>/dev/null || true
    done
    for i in "${DESK_PIDS[@]}"; do
        wait "$i" 2>/dev/null || true
    done
    DESK_PIDS=()
    [ -n "$DESK_DIR" ] && rm -rf "$DESK_DIR"
}

# desk_poll SECONDS COMMAND...: runs the command until it succeeds; false when the deadline passes first.
desk_poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

desk_x() { DISPLAY=$DESK_DISPLAY xdotool "$@"; }

# Starts the display and the window manager, each waited for until it is ready.
desk_start_desktop() {
    local tool
    for tool in Xvfb openbox xdotool sqlite3 pdftotext pdftoppm; do
        command -v $tool >/dev/null || {
            echo "$tool is missing: ./test installs it (apt-get install xvfb openbox xdotool sqlite3 poppler-utils)" >&2
            exit 1
        }
    done
    DESK_DIR=$(mktemp -d "${TMPDIR:-/tmp}/corvanta-desktop.XXXXXX")
    trap desk_stop EXIT
    trap 'exit 1' INT TERM
    # The server picks a free display itself, under its own lock, and names it once it takes connections: cases
    # running side by side each get one of their own.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$DESK_DIR/display" >"$DESK_DIR/xvfb.log" 2>&1 &
    DESK_PIDS+=($!)
    desk_poll 30 grep -qs . "$DESK_DIR/display" || desk_fail "the X server did not start: $(cat "$DESK_DIR/xvfb.log")"
    DESK_DISPLAY=:$(tr -d '[:space:]' <"$DESK_DIR/display")
    mkdir -p "$DESK_DIR/home/config" "$DESK_DIR/runtime"
    chmod 700 "$DESK_DIR/runtime"
    XDG_CONFIG_HOME=$DESK_DIR/home/config DISPLAY=$DESK_DISPLAY \
        openbox --sm-disable --startup "touch $DESK_DIR/wm-ready" >"$DESK_DIR/openbox.log" 2>&1 &
    DESK_PIDS+=($!)
    desk_poll 30 test -e "$DESK_DIR/wm-ready" || desk_fail "the window manager did not start"
}

# desk_start_program [VAR=VALUE...]: the program on the case's program folder, its environment added to. The print
# server it is pointed at is none, so that whatever this machine has installed, a printout goes into a PDF file as
# where no printer is.
desk_start_program() {
    env QT_QPA_PLATFORM=xcb DISPLAY="$DESK_DISPLAY" XDG_RUNTIME_DIR="$DESK_DIR/runtime" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        CUPS_SERVER=/dev/null/no-print-server XDG_DATA_HOME="$DESK_DIR/home" XDG_CONFIG_HOME="$DESK_DIR/home/config" \
        "$@" "$CORVANTA_PROGRAM" \
        >>"$DESK_DIR/program.log" 2>&1 &
    DESK_PIDS+=($!)
}

# Another program's window, "Another Program", to switch to.
desk_start_another_program() {
    env QT_QPA_PLATFORM=xcb DISPLAY="$DESK_DISPLAY" XDG_RUNTIME_DIR="$DESK_DIR/runtime" "$CORVANTA_ANOTHER_PROGRAM" \
        >>"$DESK_DIR/another.log" 2>&1 &
    DESK_PIDS+=($!)
    desk_wait_window 'Another Program' >/dev/null
}

# The key-system file of the program folder; desk_sql SQL: its answer, as the sqlite3 program prints it.
desk_key_file() { echo "$DESK_DIR/home/CorvantaII/KeySystem.cv2"; }
desk_sql() { sqlite3 -cmd '.timeout 5000' "$(desk_key_file)" "$1"; }

# desk_wait_sql SQL EXPECTED: waits until the query answers EXPECTED.
desk_wait_sql() {
    desk_poll "$DESK_WAIT" desk_sql_is "$1" "$2" ||
        desk_fail "'$1' answers '$(desk_sql "$1")', not '$2'"
}
desk_sql_is() { [ "$(desk_sql "$1" 2>/dev/null)" == "$2" ]; }

# The titles of the windows on screen, one a line.
desk_titles() { desk_x search --onlyvisible --name '' getwindowname %@ 2>/dev/null | sort -u; }
desk_active() {
    local id
    id=$(desk_x getactivewindow 2>/dev/null) && desk_x getwindowname "$id" 2>/dev/null
}

# desk_wait_window TITLE: waits until a window whose whole title is TITLE (an extended regex) is on screen; its id.
desk_wait_window() {
    desk_poll "$DESK_WAIT" desk_has_window "$1" || desk_fail "no window '$1' on screen"
    desk_x search --onlyvisible --name "^($1)\$" | tail -1
}
desk_has_window() { desk_x search --onlyvisible --name "^($1)\$" >/dev/null 2>&1; }
desk_wait_gone() {
    desk_poll "$DESK_WAIT" desk_none "$1" || desk_fail "the window '$1' is still on screen"
}
desk_none() { ! desk_has_window "$1"; }

# desk_wait_stacked TITLE...: waits until the windows with these whole titles are on screen one over the other in this
# order, the first on top. The X server lists a parent's windows from the bottom of the stack up.
desk_wait_stacked() {
    desk_poll "$DESK_WAIT" desk_is_stacked "$@" ||
        desk_fail "the windows are not stacked as '$*' (the top last): $(desk_x search --onlyvisible --name '' \
            getwindowname %@ 2>/dev/null | tr '\n' '|')"
}
desk_is_stacked() {
    local listed="" title id name
    for id in $(desk_x search --onlyvisible --name '' 2>/dev/null); do
        name=$(desk_x getwindowname "$id" 2>/dev/null) || continue
        for title in "$@"; do
            [ "$name" == "$title" ] && listed="$name|$listed"
        done
    done
    local wanted
    wanted=$(printf '%s|' "$@")
    [ "$listed" == "$wanted" ]
}

# desk_wait_active TITLE: waits until the active window's title is TITLE (an extended regex).
desk_wait_active() {
    desk_poll "$DESK_WAIT" desk_is_active "$1" || desk_fail "the active window is '$(desk_active)', not '$1'"
}
desk_is_active() { [[ "$(desk_active)" =~ ^($1)$ ]]; }

# desk_wait_message: waits until a message of the program is the active window: a window titled with the program's
# name or as the main window is, other than the main window.
desk_wait_message() {
    desk_poll "$DESK_WAIT" desk_is_message || desk_fail "no message is active; the active window is '$(desk_active)'"
}
desk_is_message() {
    desk_is_active "Corvanta II|$DESK_MAIN" && [ "$(desk_x getactivewindow 2>/dev/null)" != "$DESK_MAIN_ID" ]
}

# Keys go where the window system sends them: to the active window's focus.
desk_key() { desk_x key --delay 40 "$@"; }
desk_type() { desk_x type --delay 40 -- "$1"; }

# desk_click_title TITLE: a click on the window's title bar, as the operator brings a window forward.
desk_click_title() {
    local id x y width
    id=$(desk_wait_window "$1")
    width=$(desk_x getwindowgeometry --shell "$id" | sed -n 's/^WIDTH=//p')
    # Where the window's inside begins on the screen (the position the window manager's frame reports is not it).
    desk_x mousemove --sync --window "$id" 0 0
    eval "$(desk_x getmouselocation --shell | grep -E '^[XY]=' | tr 'XY' 'xy')"
    # The frame's title bar lies just above the window's inside; its middle holds the title, away from its buttons.
    desk_x mousemove --sync $((x + width / 2)) $((y - 8)) click 1
}

# desk_click_control TITLE LEFT TOP WIDTH HEIGHT: a click in the middle of a control of the window TITLE, given by
# its place in the window as the window lays it out, in twips (15 to a pixel).
desk_click_control() {
    local id
    id=$(desk_wait_window "$1")
    desk_x mousemove --sync --window "$id" $((($2 + $4 / 2) / 15)) $((($3 + $5 / 2) / 15)) click 1
}

# desk_print_into FILE: the printout that is beginning goes into the PDF file FILE, named in the dialog that asks for
# it; waits until the file is written whole (it is written aside and then renamed).
desk_print_into() {
    desk_wait_active 'Save the Printout as a PDF File'
    desk_key ctrl+a
    desk_type "$1"
    desk_key Return
    desk_poll "$DESK_WAIT" test -s "$1" || desk_fail "the printout did not come into $1"
}

# desk_logon YES|NO: the administrator logs on, answers the question of the inactivity log-off and opens "North"
# in the chooser; the main window is active.
desk_logon() {
    desk_wait_active 'Corvanta II +Log On'
    desk_type Administrator
    desk_key Tab
    desk_type tulipbox
    desk_key Return
    desk_wait_active 'Auto Logoff Feature'
    if [ "$1" == YES ]; then desk_key y; else desk_key n; fi
    desk_wait_active 'Corvanta II - Open File'
    desk_key Return
    desk_wait_active "$DESK_MAIN"
    DESK_MAIN_ID=$(desk_x getactivewindow)
}
