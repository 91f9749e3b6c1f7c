#pragma once

// The hourglass shown while a handler works: set for the lifetime of the object.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Back to the normal pointer at once, whatever hourglasses are still set; for the steps that set the
// pointer to the default before the work that showed the hourglass has ended.
void restoreNormalCursor();
