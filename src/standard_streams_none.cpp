// The standard streams where descriptors are not POSIX ones (Windows, the
// web page): nothing to hold.
#include "standard_streams.h"

void holdClosedStandardStreams() {}
