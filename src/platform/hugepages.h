#pragma once

#include <QByteArray>
#include <cstddef>

// Asks the system to back the whole 2 MiB pages within [data, data + bytes) with huge pages,
// before they are first written. On these machines the first touch of a 4 KiB page costs
// more than filling it, so a buffer of many megabytes (a long recording, a cell of 100 MB)
// is filled many times faster in 2 MiB pages. Does nothing where the system has none.
void adviseHugePages(void* data, std::size_t bytes);

// Grows the room of `buffer` to at least `bytes`, the new memory advised as above before the
// bytes it holds are copied in: a reallocation would copy them into fresh 4 KiB pages, the
// cost that the advice is there to spare.
void reserveInHugePages(QByteArray& buffer, qsizetype bytes);

// For a short run that fills tens of megabytes at once (a picture from the command line):
// every later block of memory, on any thread, comes from the process's heap, which grows by
// `bytes` now, in huge pages where the system has them, and freed blocks stay there for the
// next. In 4 KiB pages, the 30 MB that a usual recording and its picture take cost more than
// reading and drawing them. Not for the window: a long run would keep its peak memory.
void useHugePageHeap(std::size_t bytes);
