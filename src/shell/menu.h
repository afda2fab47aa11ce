// The popup menu, its check marks and the shortcuts.
#pragma once

void CREATECO();
void SETMENUS();
void BUILDACC();
