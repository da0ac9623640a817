#pragma once

namespace snack {

// The cores this process may run on (its CPU affinity, so a game started
// with taskset on two cores makes two workers, not one per core of the
// machine); at least 1.
int UsableCores();

}  // namespace snack
