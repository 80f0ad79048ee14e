// Rewarded advertisements shown and rewards paid in this process, for the run summary.
#pragma once

struct ReklamSayaci {
    static inline int gosterilen = 0;
    static inline int odullenen = 0;
};
