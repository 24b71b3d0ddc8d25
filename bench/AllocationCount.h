// Heap allocations made so far by this benchmark binary (its global operator new is replaced,
// in AllocationCount.cpp).
#pragma once

long AllocationCount();
