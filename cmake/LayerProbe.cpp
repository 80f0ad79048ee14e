// Compiled by the layer checks with the include folders of one layer: including a header of a
// layer above must fail, because that layer's folder is on none of its include roots.
#include YORUNGE_PROBE_HEADER
