# The question about typing not stored stands over the window it names: the main window in front, the operator opens
# another key system while the company data window behind it holds a slogan half typed. The company data window comes
# in front of the main window and the question over it; Cancel leaves the operator in it, the next letter at the caret.

desk_start_program
desk_logon NO
desk_key ctrl+F1
desk_wait_active 'Corvanta II - Your Company Info'
# The slogan, the third box.
desk_key Tab Tab
desk_type '555 12'
desk_key Left
desk_key alt+Tab
desk_wait_active "$DESK_MAIN"
desk_wait_stacked "$DESK_MAIN" 'Corvanta II - Your Company Info'

desk_key ctrl+o
desk_wait_active 'Save Changes to Record'
desk_wait_stacked 'Save Changes to Record' 'Corvanta II - Your Company Info' "$DESK_MAIN"
desk_key Escape
desk_wait_active 'Corvanta II - Your Company Info'
desk_type X
desk_key alt+s
desk_wait_sql "SELECT CompanySlogan FROM CompanyInfo" '555 1X2'
