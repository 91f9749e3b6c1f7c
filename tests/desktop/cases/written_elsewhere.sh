# What another installation writes reaches the window in use when the operator comes back to it: the company's new
# name, saved by other software while the operator is in another program, is the main window's title once he is back.

desk_start_another_program
desk_start_program
desk_logon NO
desk_wait_active "$DESK_MAIN"

desk_key alt+Tab
desk_wait_active 'Another Program'
desk_sql "UPDATE CompanyInfo SET CompanyName = 'Probe Two'"
desk_key alt+Tab
desk_wait_active 'Corvanta II for Probe Two'
