#pragma once
#include <vector>

/// Registers a function run before every test case (process-wide state back to a known start).
void RegisterTestReset(void (*reset)());
