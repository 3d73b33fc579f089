#pragma once
// Operating-system services the program asks for by their Windows names.
// OLE and window ghosting have no meaning here: the calls do nothing, so the
// start-up and shutdown read in their fixed order.
#include <cstddef>
#include <string>

namespace platform {

// Answers 0 (success).
int OleInitialize();
void OleUninitialize();
// The ghosting switch of the window system; there is none here: false.
bool DisableProcessWindowsGhosting();

// Blocks of kMappedApart bytes and more are mapped apart, so they go back to
// the system as soon as they are freed. Left alone, the C library raises that
// limit each time such a block is freed, and the memory of a closed data set
// then stays in the threads' pools. Called once at start-up.
inline constexpr std::size_t kMappedApart = 128 * 1024;
void SetUpMemoryPools();

// Gives memory the program has freed back to the system. The C library keeps
// freed memory in a pool per thread, so after a large data set is closed the
// process would otherwise hold its peak until it ends.
void ReturnFreedMemory();

// This computer's name, at most 15 characters (the host name, cut).
std::string GetComputerName();

}  // namespace platform
