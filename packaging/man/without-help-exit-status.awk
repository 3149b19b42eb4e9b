# Drops the help's "Exit status (...)" subsection from a manual page: the page's own EXIT STATUS
# section holds the table.
/^\.SS "Exit status \(/ { skip = 1; next }
skip && /^\.S[HS] / { skip = 0 }
!skip
