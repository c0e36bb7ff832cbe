#pragma once

namespace kvt {

// Access level: the only switch between the three kinds of user.
enum TSoftLevel : int {
    slUser = 0,
    slRoot = 1,
    slCalb = 2,
};

} // namespace kvt
