#pragma once

// The toolkit's painting code and the C library use the wide (256- and 512-bit) vector
// registers and may return with their upper halves still in use. On some processors every
// plain SSE instruction that follows then waits to merge its result into the full register,
// and a long stretch of double arithmetic runs several times slower. Call this before such a
// stretch: it clears the upper halves where the processor has them, in one instruction.
void clearUpperVectorHalves();
