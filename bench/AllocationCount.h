// Heap allocations made so far by this benchmark binary (its global operator new is replaced).
#pragma once

long AllocationCount();
