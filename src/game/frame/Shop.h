#pragma once

namespace snack {

// The two restaurants.
enum class Shop { Donut, Burger };

}  // namespace snack
