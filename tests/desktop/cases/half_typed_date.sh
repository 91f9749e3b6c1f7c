# A date half typed in a grid's cell stays as typed while the operator is in another program and another installation
# writes the grid's table: back in the grid, the rest of the date goes on after it. And a date that is none is not
# stored without a word: the update says so, and the operator is back in the cell with the caret where it stood.

desk_start_another_program
desk_start_program
desk_logon NO
desk_sql "INSERT INTO ReturnKey (Date, Time, KeyID, UnitID, UserName, SystemNumber)
          VALUES ('2024-01-05 00:00:00', '1899-12-30 10:00:00', 'K1', '1', 'SMITH JOHN', 1)"
desk_key shift+F2
desk_wait_active 'Returned Keys Recorded'

# The Date cell, the grid's first, is the current one: typing opens it.
desk_type '5 Dec 20'
desk_key alt+Tab
desk_wait_active 'Another Program'
desk_sql "INSERT INTO ReturnKey (Date, Time, KeyID, UnitID, UserName, SystemNumber)
          VALUES ('2024-02-01 00:00:00', '1899-12-30 11:00:00', 'K2', '2', 'LEE ANN', 1)"
desk_key alt+Tab
desk_wait_active 'Returned Keys Recorded'
desk_type 26
desk_key Return alt+u
desk_wait_sql "SELECT Date FROM ReturnKey WHERE UserName = 'SMITH JOHN'" '2026-12-05 00:00:00'

# A misspelt month: the update refuses it with a message.
desk_key Home
desk_type '9 Dex 2026'
desk_key Left Left Left Left Left alt+u
desk_wait_message
desk_key Return
desk_wait_active 'Returned Keys Recorded'
desk_key BackSpace
desk_type c
desk_key Return alt+u
desk_wait_sql "SELECT Date FROM ReturnKey WHERE UserName = 'SMITH JOHN'" '2026-12-09 00:00:00'
