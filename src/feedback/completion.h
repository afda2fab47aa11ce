// What happens when the puzzle is solved, and the records.
#pragma once

// The board has no crossings after a release: stop the clock, check the
// record, show the message, celebrate.
void CELEBRAT();

// "Reset Records".
void RESETREC();

// "Show Records".
void SHOWRECO();
