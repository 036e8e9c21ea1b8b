#pragma once

#include <QtGlobal>
#include <cstddef>

// The sizes the CSV reader plans its buffers by.

// The rows of a usual recording (99,999 rows of up to 60 bytes), which the buffers take at
// once; room reserved and never written costs nothing.
inline constexpr qsizetype UsualCsvTextBytes = qsizetype(6) << 20;
inline constexpr std::size_t UsualCsvRows = 100'000;

// A buffer that a load made larger than this is given back when the reader closes; a usual
// one is kept for the next load, since fresh memory is what a large load pays for most.
inline constexpr std::size_t KeptCsvBufferBytes = std::size_t(32) << 20;

// As many rows as the file has.
inline constexpr int AllCsvRows = 0x7fffffff;
