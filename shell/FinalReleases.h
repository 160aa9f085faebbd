// What the process lets go of after its event loop has ended, in this order: the cached sounds and
// cursors (the cached pictures go with the process), the windows that the accessors hold, the
// menu bar's, and last the file types.
#pragma once

void FinalReleases();
