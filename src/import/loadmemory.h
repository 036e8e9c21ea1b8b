#pragma once

// Touches the memory that the first load of a usual recording (99,999 rows) takes, for the
// main window made next: its reader and record store take it over. Fresh memory costs more
// than the reading itself, so this runs while the splash stands, where it goes unseen.
void prepareLoadMemory();
